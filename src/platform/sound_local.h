#pragma once
// What the sound layer's own files share; only platform/sound_*.cpp include it.
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/packsound.h"
#include "platform/sound.h"
#include "platform/sound_capture.h"
#include "platform/sound_mixer.h"

// A file streamed into a ring that the mixer plays in a loop.
struct MusicStream {
  std::FILE* file = nullptr;
  bool adpcm = false;
  int channels = 2;
  AdpcmStream decoder;             // ADPCM: the running state across chunks
  uint32_t data_offset = 0;        // the file byte where position 0 is
  uint32_t end = 0;                // stream position where the data ends
  uint32_t loop_start = 0;         // stream position the loop restarts at
  bool loops = false;
  uint32_t position = 0;           // stream position of the next read
  std::shared_ptr<MixData> ring;   // written under the mixer's lock
  uint32_t ring_frames = 0;
  uint32_t chunk_frames = 0;
  uint64_t written = 0;            // frames put into the ring since the start
  bool ended = false;              // no more data: the ring drains
  std::vector<uint8_t> packed;     // one chunk of file bytes
  std::vector<int16_t> scratch;    // one decoded chunk
  ~MusicStream() {
    if (file != nullptr) std::fclose(file);
  }
};

// One channel record; zero when free.
struct SndChannel {
  uint8_t pan = kCentrePan;        // 1..255, 128 centre
  uint8_t volume = 0;              // 0..127
  uint16_t freq = 0;               // playback rate of the source (Hz; u16 like the record)
  uint32_t rate = 0;               // the same, unclipped
  uint16_t flags = 0;              // SoundFlags
  int source_channels = 1;
  // The source as given (16-bit PCM), kept to convert again at a new rate.
  std::shared_ptr<const std::vector<int16_t>> source;
  uint32_t loop_start = 0, loop_length = 0;  // source frames
  std::unique_ptr<MusicStream> stream;
  // A pushed ring (SndStartPushed): stereo frames the caller writes under
  // the mixer's lock while the mixer loops over them.
  std::shared_ptr<MixData> pushed;
};

// The layer's state (per process, between SndInit and SndStop; reset by
// SndStop). `lock` guards everything but `mixer` and the atomics.
struct SoundLayer {
  std::mutex lock;
  std::unique_ptr<SoundDevice> device;
  Mixer mixer;
  SoundCapture capture;
  std::array<SndChannel, kSoundChannels> channel;
  std::atomic<bool> ready{false};
  std::atomic<bool> update_blocked{false};  // SndPause(0) until resumed
  std::atomic<int> stereo_mode{kStereoPlain};
  int rate = kDeviceRate;
};

SoundLayer& Sound();

// Converts `frames` frames of `channels`-channel samples from `from_rate` to
// `to_rate` (libsamplerate's linear converter: cheap, and the same output
// on every run, so captures stay comparable). Equal rates copy.
std::vector<int16_t> ConvertRate(const int16_t* samples, uint32_t frames, int channels,
                                 int from_rate, int to_rate);
// A source frame position at `from_rate` counted at `to_rate`.
uint32_t ScaleFrames(uint64_t frames, int from_rate, int to_rate);

// Streams (sound_stream.cpp). Opens and fills the ring, then starts the
// mixer channel: false when refused (printed). Called with the lock held.
bool StartStream(int ch, SndChannel& c, const char* file, uint32_t loop_start,
                 uint32_t loop_length, uint16_t flags, int rate);
// One update of a playing stream: refills what the mixer has consumed.
void FeedStream(int ch, SndChannel& c);
