#pragma once
// The sound layer: seven channels over one software mixer. Channel 0 stands
// for the output; channels 1..4 carry effects and speech, 4..6 may stream
// files, and 5 and 6 carry music. Every source is copied (and brought to the
// device's rate) when it starts, so a channel never reads memory its caller
// frees. A channel number outside 1..6 is refused by every call.
//
// Without a device (none opened, or --no-sound) SndInit returns 1 and every
// call is harmless: play calls return 1, questions answer 0.
//
// Threads: the game calls from the main thread; SndUpdate runs on the timer
// slot kSoundUpdateSlot every kSoundUpdateMs; the device renders on its own
// thread. One lock guards the channel records; the mixer has its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/limits.h"
#include "platform/sound_device.h"

// Channel flags: the format bits given at the start, the state bits the
// layer keeps in the channel's flags word.
enum SoundFlags : uint16_t {
  kSndMono = 0x0001,
  kSndStereo = 0x0002,
  kSndAdpcm = 0x0004,          // the file stream is IMA ADPCM packed
  kSnd16Bit = 0x0010,          // always set by the layer
  kSndPlaying = 0x0040,
  kSndPaused = 0x0080,
  kSndSourceEnded = 0x0100,    // the memory source has ended
  kSndFileEnded = 0x0200,      // the file stream has ended
  kSndFreqControl = 0x0400,
  kSndPanControl = 0x0800,
  kSndVolumeControl = 0x1000,
};
inline constexpr uint16_t kEffectFlags = 0x1811;  // mono, 16-bit, pan and volume control
inline constexpr uint16_t kMusicFlags = 0x1016;   // stereo, ADPCM, 16-bit, volume control

// ---- Volume and pan (hundredths of a decibel, and the mixer's gains) ----
// 1600 × log10(v / 127) for v 1..127 (more counts as 127), -10000 for 0 or less.
int VolumeMillibels(int volume);
// 1600 × log10(p / 127) below 128 (0 counts as 1), 0 at 128,
// -1600 × log10((256 - p) / 127) above (more than 255 counts as 255).
int PanMillibels(int pan);
// The gain of an attenuation in the mixer's fixed point (kGainOne = 0 dB);
// -10000 and below is silence.
int32_t MillibelsToGain(int millibels);
// The left and right gains of a channel at `volume` and `pan` (a pan toward
// one side attenuates the other).
void ChannelGains(int volume, int pan, int32_t* left, int32_t* right);

// ---- The channel layer ----
// Opens `device` at `rate` and starts the update: 0, or 1 when there is no
// device (null) or it cannot open (the reason is printed); then the game
// runs silent.
int SndInit(std::unique_ptr<SoundDevice> device, int rate);
// Stops the update, frees every channel, closes the capture and the device.
void SndStop();
// True between a successful SndInit and SndStop.
bool SoundPresent();
// Captures every frame the mixer produces into a WAV file until SndStop;
// false (with the reason printed) when the file cannot be made or sound is off.
bool SndStartCapture(const std::string& path);

// 0: pauses every channel and blocks the update; 1 or 2: resumes them (a
// channel paused on its own stays paused) and unblocks. Set-style: pausing
// twice needs one resume.
void SndPause(int mode);
// Starts `length` bytes of 16-bit PCM at `data` (mono or stereo as `flags`
// say) at `rate` on channel 1..6, looping from byte `loopStart` for
// `loopLength` bytes after the first pass (0: once): 0, or 1 when refused.
int SndPlayBuffer(int ch, const uint8_t* data, uint32_t length, uint32_t loopStart,
                  uint32_t loopLength, uint16_t flags, int rate, int volume, int pan);
// Plays a sample record (checked first) at 22050 Hz with kEffectFlags,
// volume × 2, pan 255 on channels 2 and 4 and 0 on the others.
int SndPlayEffect(int ch, std::span<const uint8_t> sample, int volume);
// Streams the music file `file` (a data name, read as a plain host file) on
// channel 4..6: stereo IMA ADPCM with kSndAdpcm (the header's loop), else
// 16-bit PCM at the device's rate looping as the arguments say: 0, or 1.
int SndPlayStream(int ch, const char* file, uint32_t loopStart, uint32_t loopLength,
                  uint16_t flags, int rate, int volume);
// A pushed ring: channel 4..6 loops over `ring_bytes` of 16-bit stereo at
// `rate` (the device's; another is refused), silent until the caller writes
// into it with SndPushRing ahead of the play position (SndGetPos: the byte
// offset in the ring). Other sources are copied when they start; this one is
// the ring a streaming caller keeps filling. 0, or 1 when refused.
int SndStartPushed(int ch, uint32_t ring_bytes, int rate, int volume);
// Copies `count` bytes of 16-bit stereo at `data` into the pushed ring at
// byte `at`, wrapping at the ring's end (a count beyond the ring keeps its
// last ring's worth). 0, or 1 when the channel holds no pushed ring.
int SndPushRing(int ch, uint32_t at, const uint8_t* data, uint32_t count);
// Stops the channel and frees its source and file.
void SndFree(int ch);
// 1 until the channel's last sample is in the output (paused counts as playing).
int SndIsPlaying(int ch);
// Volume 0..127 (more counts as 127); SndSetVolume2 passes v × 2.
void SndSetVolume(int ch, int v);
void SndSetVolume2(int ch, int v);
void SndSetPan(int ch, int p);
// The source's playback rate in Hz (1000..192000); memory sources only.
void SndSetFreq(int ch, int f);
// The play position, as a byte offset into the source.
void SndSetPos(int ch, uint32_t pos);
uint32_t SndGetPos(int ch);
// A paused channel plays again, a playing one is paused.
void SndTogglePause(int ch);
// Set-style pause of one channel.
void SndPauseChannel(int ch, bool paused);
// The update: frees channels that have ended and feeds the file streams.
void SndUpdate();
// Sets the reverse-stereo bit of the stereo mode (set-style, not a toggle).
void SndReverseStereo(bool on);
// Sets the pseudo-surround bit.
void SndSetSurround(bool on);
// The stereo mode: kStereoSurround | kStereoReverse bits.
int SndStereoMode();
// The channel's flags word (0 when free).
uint16_t SndChannelFlags(int ch);
// The channel's volume (0..127) and pan (1..255); 0 when free.
int SndChannelVolume(int ch);
int SndChannelPan(int ch);
