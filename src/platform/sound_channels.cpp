// The channel layer: start-up, the play calls and the channel settings.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/modal_pause.h"
#include "platform/shutdown.h"
#include "platform/sound_formats.h"
#include "platform/sound_local.h"
#include "platform/timer.h"

SoundLayer& Sound() {
  static SoundLayer layer;
  return layer;
}

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

bool IsPlayChannel(int ch) { return ch >= kFirstPlayChannel && ch <= kLastPlayChannel; }

// The device's pull: the mixer's frames, and the same frames to the capture.
void RenderForDevice(int16_t* out, int frames, void* user) {
  SoundLayer& s = *static_cast<SoundLayer*>(user);
  s.mixer.Render(out, frames);
  s.capture.Append(out, frames);
}

// Brings the headless device up to the present, so that what follows
// happens at the tick it is asked for.
void CatchUp(SoundLayer& s) {
  if (s.device) s.device->CatchUp();
}

void ApplyGains(SoundLayer& s, int ch) {
  int32_t left = 0, right = 0;
  ChannelGains(s.channel[ch].volume, s.channel[ch].pan, &left, &right);
  s.mixer.SetGains(ch, left, right);
}

void FreeChannel(SoundLayer& s, int ch) {
  s.mixer.Stop(ch);
  s.channel[ch] = SndChannel{};  // closes a stream's file
}

// Starts the mixer from the record's source at its rate, at source frame `from`.
bool StartFromSource(SoundLayer& s, int ch, uint32_t from) {
  SndChannel& c = s.channel[ch];
  const uint32_t frames = uint32_t(c.source->size() / size_t(c.source_channels));
  auto data = std::make_shared<MixData>();
  data->channels = c.source_channels;
  data->samples = ConvertRate(c.source->data(), frames, c.source_channels, int(c.rate), s.rate);
  if (data->samples.empty()) return false;
  MixStart start;
  start.loop_start = ScaleFrames(c.loop_start, int(c.rate), s.rate);
  start.loop_length = ScaleFrames(c.loop_length, int(c.rate), s.rate);
  start.paused = (c.flags & kSndPaused) != 0;
  ChannelGains(c.volume, c.pan, &start.gain_left, &start.gain_right);
  start.data = std::move(data);
  if (!s.mixer.Start(ch, std::move(start))) return false;
  if (from != 0) s.mixer.SetPosition(ch, ScaleFrames(from, int(c.rate), s.rate));
  return true;
}

void PauseForBox() { SndPause(0); }
void ResumeAfterBox() { SndPause(1); }

}  // namespace

bool SoundPresent() { return Sound().ready.load(); }

int SndInit(std::unique_ptr<SoundDevice> device, int rate) {
  SndStop();
  SoundLayer& s = Sound();
  if (!device) {
    std::fprintf(stderr, "rusk: sound is off\n");
    return 1;
  }
  if (rate < kMinRate || rate > kMaxRate || !device->Open(rate, RenderForDevice, &s)) {
    std::fprintf(stderr, "rusk: no sound device (%s); playing without sound\n",
                 device->Error().empty() ? "bad rate" : device->Error().c_str());
    return 1;
  }
  {
    std::lock_guard<std::mutex> hold(s.lock);
    s.device = std::move(device);
    s.rate = rate;
    s.channel = {};
    s.channel[0].flags = kSndStereo | kSnd16Bit | kSndPlaying;
  }
  s.mixer.SetStereoMode(s.stereo_mode.load());
  s.mixer.SetHeld(false);
  s.update_blocked = false;
  s.ready = true;
  if (TimersRunning() && AddTimer(kSoundUpdateSlot, kSoundUpdateMs, SndUpdate, kTimerPeriodic) != 0)
    std::fprintf(stderr, "rusk: the sound update could not start\n");
  SetStopRoutine(StopStep::Sound, SndStop);
  SetModalPauseRoutines(ModalPauseStep::Sound, PauseForBox, ResumeAfterBox);
  return 0;
}

void SndStop() {
  SoundLayer& s = Sound();
  if (!s.ready.exchange(false)) return;
  // The update may be waiting for the lock: remove it before taking the lock.
  if (TimersRunning()) RemoveTimer(kSoundUpdateSlot);
  SetModalPauseRoutines(ModalPauseStep::Sound, nullptr, nullptr);
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  s.device->Close();
  for (int ch = kFirstPlayChannel; ch <= kLastPlayChannel; ++ch) FreeChannel(s, ch);
  s.channel[0] = SndChannel{};
  if (s.capture.IsOpen() && !s.capture.Close())
    std::fprintf(stderr, "rusk: audio capture: %s\n", s.capture.Error().c_str());
  s.device.reset();
  s.mixer.SetHeld(false);
}

bool SndStartCapture(const std::string& path) {
  SoundLayer& s = Sound();
  if (!s.ready) {
    std::fprintf(stderr, "rusk: no audio capture without sound\n");
    return false;
  }
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.capture.Open(path, s.rate, s.device->RendersInLine())) {
    std::fprintf(stderr, "rusk: audio capture: %s\n", s.capture.Error().c_str());
    return false;
  }
  return true;
}

void SndPause(int mode) {
  SoundLayer& s = Sound();
  if (!s.ready) return;
  CatchUp(s);
  const bool pause = mode == 0;
  s.mixer.SetHeld(pause);
  s.update_blocked = pause;
}

int SndPlayBuffer(int ch, const uint8_t* data, uint32_t length, uint32_t loopStart,
                  uint32_t loopLength, uint16_t flags, int rate, int volume, int pan) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch) || data == nullptr || length == 0) return 1;
  if (rate < kMinRate || rate > kMaxRate) return 1;
  const int channels = (flags & kSndStereo) ? 2 : 1;
  const uint32_t frame_bytes = 2u * uint32_t(channels);
  const uint32_t frames = length / frame_bytes;
  if (frames == 0) return 1;
  auto source = std::make_shared<std::vector<int16_t>>(size_t(frames) * size_t(channels));
  std::memcpy(source->data(), data, source->size() * sizeof(int16_t));  // little-endian hosts
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  FreeChannel(s, ch);
  SndChannel& c = s.channel[ch];
  c.pan = uint8_t(std::clamp(pan, 1, 255));
  c.volume = uint8_t(std::clamp(volume, 0, kMaxChannelVolume));
  c.rate = uint32_t(rate);
  c.freq = uint16_t(std::min(rate, 65535));
  c.flags = uint16_t((flags | kSnd16Bit | kSndPlaying) & ~(kSndPaused | kSndSourceEnded | kSndFileEnded));
  c.source_channels = channels;
  c.source = std::move(source);
  c.loop_start = std::min(loopStart / frame_bytes, frames);
  c.loop_length = std::min(loopLength / frame_bytes, frames - c.loop_start);
  if (!StartFromSource(s, ch, 0)) {
    FreeChannel(s, ch);
    return 1;
  }
  return 0;
}

int SndPlayEffect(int ch, std::span<const uint8_t> sample, int volume) {
  SampleRecord record;
  if (const char* why = ParseSampleRecord(sample.data(), sample.size(), &record)) {
    std::fprintf(stderr, "rusk: a sound effect is refused: %s\n", why);
    return 1;
  }
  const int pan = (ch == 2 || ch == 4) ? 255 : 0;
  return SndPlayBuffer(ch, record.data, record.data_length, record.loop_start, record.loop_length,
                       kEffectFlags, int(kSampleRate), volume * 2, pan);
}

int SndPlayStream(int ch, const char* file, uint32_t loopStart, uint32_t loopLength,
                  uint16_t flags, int rate, int volume) {
  SoundLayer& s = Sound();
  if (!s.ready || ch < kFirstStreamChannel || ch > kLastPlayChannel || file == nullptr) return 1;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  FreeChannel(s, ch);
  SndChannel& c = s.channel[ch];
  c.pan = 127;
  c.volume = uint8_t(std::clamp(volume, 0, kMaxChannelVolume));
  c.rate = uint32_t(rate);
  c.freq = uint16_t(std::min(rate, 65535));
  if (!StartStream(ch, c, file, loopStart, loopLength, flags, rate)) {
    FreeChannel(s, ch);
    return 1;
  }
  c.flags = uint16_t(flags | kSnd16Bit | kSndPlaying);
  ApplyGains(s, ch);
  return 0;
}

void SndFree(int ch) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch)) return;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  FreeChannel(s, ch);
}

int SndIsPlaying(int ch) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch)) return 0;
  CatchUp(s);
  return s.mixer.IsPlaying(ch) ? 1 : 0;
}

void SndSetVolume(int ch, int v) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch)) return;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  s.channel[ch].volume = uint8_t(std::clamp(v, 0, kMaxChannelVolume));
  ApplyGains(s, ch);
}

void SndSetVolume2(int ch, int v) { SndSetVolume(ch, v * 2); }

void SndSetPan(int ch, int p) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch)) return;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  s.channel[ch].pan = uint8_t(std::clamp(p, 1, 255));
  ApplyGains(s, ch);
}

void SndSetFreq(int ch, int f) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch) || f < kMinRate || f > kMaxRate) return;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  SndChannel& c = s.channel[ch];
  if (!c.source || !s.mixer.IsPlaying(ch) || uint32_t(f) == c.rate) return;
  const uint32_t at = ScaleFrames(s.mixer.Position(ch), s.rate, int(c.rate));
  if (s.mixer.IsPaused(ch)) c.flags |= kSndPaused;
  c.rate = uint32_t(f);
  c.freq = uint16_t(std::min(f, 65535));
  if (!StartFromSource(s, ch, at)) FreeChannel(s, ch);
}

void SndSetPos(int ch, uint32_t pos) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch)) return;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  const SndChannel& c = s.channel[ch];
  if (!c.source) return;
  const uint32_t frame = pos / (2u * uint32_t(c.source_channels));
  s.mixer.SetPosition(ch, ScaleFrames(frame, int(c.rate), s.rate));
}

uint32_t SndGetPos(int ch) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch)) return 0;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  const SndChannel& c = s.channel[ch];
  if (c.stream) return uint32_t(s.mixer.Played(ch) * 2u * uint32_t(c.stream->channels));
  if (c.pushed) return s.mixer.Position(ch) * 4u;
  if (!c.source) return 0;
  const uint32_t frame = ScaleFrames(s.mixer.Position(ch), s.rate, int(c.rate));
  return frame * 2u * uint32_t(c.source_channels);
}

void SndPauseChannel(int ch, bool paused) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch)) return;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  SndChannel& c = s.channel[ch];
  if (c.flags == 0) return;
  c.flags = uint16_t(paused ? c.flags | kSndPaused : c.flags & ~kSndPaused);
  s.mixer.SetPaused(ch, paused);
}

void SndTogglePause(int ch) {
  if (!IsPlayChannel(ch)) return;
  SndPauseChannel(ch, !Sound().mixer.IsPaused(ch));
}

void SndUpdate() {
  SoundLayer& s = Sound();
  if (!s.ready || s.update_blocked) return;
  CatchUp(s);
  {
    std::lock_guard<std::mutex> hold(s.lock);
    for (int ch = kFirstPlayChannel; ch <= kLastPlayChannel; ++ch) {
      SndChannel& c = s.channel[ch];
      if (c.flags == 0) continue;
      if (s.mixer.HasEnded(ch)) FreeChannel(s, ch);
      else if (c.stream) FeedStream(ch, c);
    }
  }
  s.capture.Flush();
}

void SndReverseStereo(bool on) {
  SoundLayer& s = Sound();
  const int mode = on ? (s.stereo_mode | kStereoReverse) : (s.stereo_mode & ~kStereoReverse);
  s.stereo_mode = mode;
  CatchUp(s);
  s.mixer.SetStereoMode(mode);
}

void SndSetSurround(bool on) {
  SoundLayer& s = Sound();
  const int mode = on ? (s.stereo_mode | kStereoSurround) : (s.stereo_mode & ~kStereoSurround);
  s.stereo_mode = mode;
  CatchUp(s);
  s.mixer.SetStereoMode(mode);
}

int SndStereoMode() { return Sound().stereo_mode.load(); }

uint16_t SndChannelFlags(int ch) {
  SoundLayer& s = Sound();
  if (ch < 0 || ch >= kSoundChannels) return 0;
  std::lock_guard<std::mutex> hold(s.lock);
  uint16_t flags = s.channel[ch].flags;
  if (ch != 0 && flags != 0 && s.mixer.HasEnded(ch)) flags |= kSndSourceEnded;
  return flags;
}

int SndChannelVolume(int ch) {
  SoundLayer& s = Sound();
  if (ch < 0 || ch >= kSoundChannels) return 0;
  std::lock_guard<std::mutex> hold(s.lock);
  return s.channel[ch].flags != 0 ? s.channel[ch].volume : 0;
}

int SndChannelPan(int ch) {
  SoundLayer& s = Sound();
  if (ch < 0 || ch >= kSoundChannels) return 0;
  std::lock_guard<std::mutex> hold(s.lock);
  return s.channel[ch].flags != 0 ? s.channel[ch].pan : 0;
}

int SndStartPushed(int ch, uint32_t ring_bytes, int rate, int volume) {
  SoundLayer& s = Sound();
  if (!s.ready || ch < kFirstStreamChannel || ch > kLastPlayChannel || rate != s.rate) return 1;
  const uint32_t frames = ring_bytes / 4;
  if (frames == 0) return 1;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  FreeChannel(s, ch);
  SndChannel& c = s.channel[ch];
  c.pan = kCentrePan;
  c.volume = uint8_t(std::clamp(volume, 0, kMaxChannelVolume));
  c.rate = uint32_t(rate);
  c.freq = uint16_t(std::min(rate, 65535));
  c.source_channels = 2;
  c.pushed = std::make_shared<MixData>();
  c.pushed->channels = 2;
  c.pushed->samples.assign(size_t(frames) * 2, 0);
  MixStart start;
  start.data = c.pushed;
  start.loop_length = frames;
  ChannelGains(c.volume, c.pan, &start.gain_left, &start.gain_right);
  if (!s.mixer.Start(ch, std::move(start))) {
    FreeChannel(s, ch);
    return 1;
  }
  c.flags = uint16_t(kSndStereo | kSnd16Bit | kSndPlaying | kSndVolumeControl);
  return 0;
}

int SndPushRing(int ch, uint32_t at, const uint8_t* data, uint32_t count) {
  SoundLayer& s = Sound();
  if (!s.ready || !IsPlayChannel(ch) || data == nullptr) return 1;
  CatchUp(s);
  std::lock_guard<std::mutex> hold(s.lock);
  const SndChannel& c = s.channel[ch];
  if (!c.pushed) return 1;
  std::vector<int16_t>& ring = c.pushed->samples;
  const size_t ring_bytes = ring.size() * 2;
  if (count > ring_bytes) data += count - ring_bytes, at += uint32_t(count - ring_bytes), count = uint32_t(ring_bytes);
  size_t pos = (at / 4 * 4) % ring_bytes;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(ring.data());
  s.mixer.WithLock([&] {
    const size_t first = std::min<size_t>(count, ring_bytes - pos);
    std::memcpy(bytes + pos, data, first);  // little-endian hosts, as SndPlayBuffer
    std::memcpy(bytes, data + first, count - first);
  });
  return 0;
}
