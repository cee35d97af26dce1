// The mixer's channels and its summing loop.
#include "platform/sound_mixer.h"

#include <algorithm>

#include "platform/crash.h"

namespace {

// Clamps a 32-bit sum to the 16-bit range, so two full-scale channels summing to 60000 give 32767
// and not a wrapped negative value.
int16_t Saturate(int32_t v) { return int16_t(std::clamp<int32_t>(v, -32768, 32767)); }

// -v within 16 bits: -32768 becomes 32767.
int16_t Negate(int16_t v) { return v == -32768 ? int16_t(32767) : int16_t(-v); }

// Channel 0 and numbers past kLastPlayChannel are refused by every public Mixer call that takes a
// channel.
bool IsPlayChannel(int ch) { return ch >= kFirstPlayChannel && ch <= kLastPlayChannel; }

// Each mono sample goes to both sides of the interleaved accumulator, scaled by a gain with 15
// fractional bits (the product is shifted right by 15).
void MixMono(const int16_t* s, int32_t* acc, uint32_t n, int32_t gl, int32_t gr) {
  for (uint32_t i = 0; i < n; ++i) {
    acc[2 * i] += (s[i] * gl) >> 15;
    acc[2 * i + 1] += (s[i] * gr) >> 15;
  }
}

// Plain mode takes a loop without the per-frame mode call; other modes change a copy of each
// frame, so the shared source data stays as it was.
void MixStereo(const int16_t* s, int32_t* acc, uint32_t n, int32_t gl, int32_t gr, int mode) {
  if (mode == kStereoPlain) {
    for (uint32_t i = 0; i < n; ++i) {
      acc[2 * i] += (s[2 * i] * gl) >> 15;
      acc[2 * i + 1] += (s[2 * i + 1] * gr) >> 15;
    }
    return;
  }
  for (uint32_t i = 0; i < n; ++i) {
    int16_t l = s[2 * i], r = s[2 * i + 1];
    ApplyStereoMode(mode, l, r);
    acc[2 * i] += (l * gl) >> 15;
    acc[2 * i + 1] += (r * gr) >> 15;
  }
}

}  // namespace

// Both sides are copied first so that the swap and the negation read the frame's original values;
// `mode & 3` ignores any higher bits.
void ApplyStereoMode(int mode, int16_t& left, int16_t& right) {
  const int16_t l = left, r = right;
  switch (mode & 3) {
    case kStereoSurround: left = Negate(l); break;
    case kStereoReverse: left = r, right = l; break;
    case kStereoSurround | kStereoReverse: left = r, right = Negate(l); break;
    default: break;
  }
}

void Mixer::Render(int16_t* out, int frames) {
  // A crash is being reported: the device plays silence until the process
  // ends (without the lock, which the crashed thread may hold).
  if (CrashUnderWay()) {
    std::fill_n(out, 2 * frames, int16_t{0});
    return;
  }
  std::lock_guard<std::mutex> hold(mutex_);
  while (frames > 0) {
    // Mixing in blocks lets the fixed acc_ array serve any request without allocating; for a block
    // size of 256, 600 frames would go as 256, 256 and 88.
    const int n = std::min(frames, kMixBlockFrames);
    std::fill_n(acc_.begin(), 2 * n, 0);
    // While held no channel is mixed, so the block stays silent and no position or played count
    // moves.
    if (!held_) {
      for (int ch = kFirstPlayChannel; ch <= kLastPlayChannel; ++ch) MixChannel(channel_[ch], acc_.data(), n);
    }
    for (int i = 0; i < 2 * n; ++i) out[i] = Saturate(acc_[i]);
    out += 2 * n;
    frames -= n;
  }
}

// Reads the source from its position: the whole data once, then the loop
// region for as long as it is asked. The channel ends with the render that
// reads its last frame, so it stops counting as playing as soon as that frame
// is in the output.
void Mixer::MixChannel(Channel& c, int32_t* acc, int frames) {
  // A paused channel returns here without advancing, so it resumes from the same frame.
  if (!c.data || c.paused || c.ended) return;
  const int16_t* samples = c.data->samples.data();
  const bool stereo = c.data->channels == 2;
  uint32_t done = 0;
  while (done < uint32_t(frames)) {
    // Before the first wrap the whole data plays, afterwards only the loop region. For 1000
    // frames, loop_start 200 and loop_length 300, frames 0..999 play once, then 200..499 repeat.
    const uint32_t end = c.looped ? c.loop_start + c.loop_length : c.frames;
    // The inner min yields 0 rather than an unsigned underflow when the position already lies past
    // `end`.
    uint64_t n = std::min<uint64_t>(uint32_t(frames) - done, end - std::min(end, c.position));
    n = std::min<uint64_t>(n, c.stop_after - c.played);
    if (stereo) MixStereo(samples + 2 * size_t(c.position), acc + 2 * done, uint32_t(n), c.gain_left, c.gain_right, stereo_mode_);
    else MixMono(samples + c.position, acc + 2 * done, uint32_t(n), c.gain_left, c.gain_right);
    done += uint32_t(n);
    c.position += uint32_t(n);
    c.played += n;
    // `played` never passes `stop_after`, since the read above is limited to their difference.
    if (c.played >= c.stop_after) break;
    if (c.position >= end) {
      // A one-shot channel stops at its data's end; the rest of the block stays silent.
      if (c.loop_length == 0) break;
      c.position = c.loop_start;
      c.looped = true;
    }
  }
  // Only the flag is set; the source is let go by Stop, outside the audio thread.
  if (c.played >= c.stop_after || (c.loop_length == 0 && c.position >= c.frames)) c.ended = true;
}

bool Mixer::Start(int ch, MixStart start) {
  if (!IsPlayChannel(ch) || !start.data) return false;
  Channel c;
  c.frames = start.data->Frames();
  // The loop region is clamped into the data: with 1000 frames, loop_start 900 and loop_length 500
  // become 900 and 100; loop_start 1200 becomes 1000 with length 0, so the channel plays once.
  c.loop_start = std::min(start.loop_start, c.frames);
  c.loop_length = std::min(start.loop_length, c.frames - c.loop_start);
  c.data = std::move(start.data);
  c.stop_after = start.stop_after;
  c.gain_left = start.gain_left, c.gain_right = start.gain_right;
  c.paused = start.paused;
  // Empty data or a zero `stop_after` ends the channel before its first render.
  c.ended = c.frames == 0 || c.stop_after == 0;
  std::shared_ptr<const MixData> old;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    old = std::move(channel_[ch].data);
    channel_[ch] = std::move(c);
  }
  // The replaced source may hold the last reference; it is released here, after the lock, so
  // Render never waits on a free.
  return true;  // `old` goes here, outside the lock
}

void Mixer::Stop(int ch) {
  if (!IsPlayChannel(ch)) return;
  // `old` is declared before the guard, so it is destroyed after the mutex is unlocked.
  std::shared_ptr<const MixData> old;
  std::lock_guard<std::mutex> hold(mutex_);
  old = std::move(channel_[ch].data);
  channel_[ch] = Channel{};
}

void Mixer::SetGains(int ch, int32_t left, int32_t right) {
  if (!IsPlayChannel(ch)) return;
  std::lock_guard<std::mutex> hold(mutex_);
  channel_[ch].gain_left = left, channel_[ch].gain_right = right;
}

void Mixer::SetPaused(int ch, bool paused) {
  if (!IsPlayChannel(ch)) return;
  std::lock_guard<std::mutex> hold(mutex_);
  channel_[ch].paused = paused;
}

void Mixer::SetStopAfter(int ch, uint64_t frames) {
  if (!IsPlayChannel(ch)) return;
  std::lock_guard<std::mutex> hold(mutex_);
  Channel& c = channel_[ch];
  c.stop_after = frames;
  // Lowering the limit below what has played ends the channel now; raising it does not clear
  // `ended`.
  if (c.data && c.played >= frames) c.ended = true;
}

void Mixer::SetPosition(int ch, uint32_t frame) {
  if (!IsPlayChannel(ch)) return;
  std::lock_guard<std::mutex> hold(mutex_);
  Channel& c = channel_[ch];
  c.position = std::min(frame, c.frames);
  // Clearing `looped` makes the data's end the read limit again, even for a position inside the
  // loop region.
  c.looped = false;
}

void Mixer::SetStereoMode(int mode) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Only the two mode bits are kept, matching ApplyStereoMode.
  stereo_mode_ = mode & 3;
}

void Mixer::SetHeld(bool held) {
  std::lock_guard<std::mutex> hold(mutex_);
  held_ = held;
}

bool Mixer::IsPlaying(int ch) const {
  if (!IsPlayChannel(ch)) return false;
  std::lock_guard<std::mutex> hold(mutex_);
  // A paused channel still counts as playing until it ends.
  return channel_[ch].data && !channel_[ch].ended;
}

bool Mixer::IsPaused(int ch) const {
  if (!IsPlayChannel(ch)) return false;
  std::lock_guard<std::mutex> hold(mutex_);
  return channel_[ch].data && channel_[ch].paused;
}

bool Mixer::HasEnded(int ch) const {
  if (!IsPlayChannel(ch)) return false;
  std::lock_guard<std::mutex> hold(mutex_);
  return channel_[ch].data && channel_[ch].ended;
}

uint32_t Mixer::Position(int ch) const {
  if (!IsPlayChannel(ch)) return 0;
  std::lock_guard<std::mutex> hold(mutex_);
  return channel_[ch].position;
}

uint64_t Mixer::Played(int ch) const {
  if (!IsPlayChannel(ch)) return 0;
  std::lock_guard<std::mutex> hold(mutex_);
  return channel_[ch].played;
}
