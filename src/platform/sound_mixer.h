#pragma once
// The software mixer: channels 1..6 summed into 16-bit stereo frames at the
// device's rate. Each channel plays one source (samples already at the
// device's rate, mono or stereo), with a loop, a gain per side and its own
// pause; the sum is kept in 32 bits and saturated to 16 bits.
//
// Threads: Render runs on the device's thread (SDL) or on the thread that
// catches the headless device up; every other call comes from the game or
// the update slot. One mutex guards the channels; Render never allocates
// and never frees: a channel that ends only says so, and its source is let
// go by Stop, which the sound layer calls off the audio thread.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/limits.h"

// Samples at the device's rate, interleaved by `channels` (1 or 2).
struct MixData {
  std::vector<int16_t> samples;
  int channels = 1;
  uint32_t Frames() const { return uint32_t(samples.size() / size_t(channels)); }
};

// The stereo mode bits; they act on stereo sources only.
enum StereoMode : int {
  kStereoPlain = 0,
  kStereoSurround = 1,  // pseudo surround: the left side inverted
  kStereoReverse = 2,   // left and right swapped
};

// One frame through `mode` (1: L = -L; 2: swap; 3: L = R, R = -L). The
// negation saturates: -32768 becomes 32767.
void ApplyStereoMode(int mode, int16_t& left, int16_t& right);

// How a channel starts.
struct MixStart {
  std::shared_ptr<const MixData> data;
  uint32_t loop_start = 0;   // frames
  uint32_t loop_length = 0;  // frames; 0 plays once
  int32_t gain_left = kGainOne;
  int32_t gain_right = kGainOne;
  bool paused = false;
  // The channel ends once this many frames have played (streams: the end of
  // the track in a ring that loops).
  uint64_t stop_after = std::numeric_limits<uint64_t>::max();
};

class Mixer {
 public:
  // Sums every playing channel into `frames` interleaved stereo frames.
  void Render(int16_t* out, int frames);

  // Channel numbers outside 1..6 are refused (false, or nothing happens).
  bool Start(int ch, MixStart start);
  // Frees the channel and lets its source go.
  void Stop(int ch);
  void SetGains(int ch, int32_t left, int32_t right);
  void SetPaused(int ch, bool paused);
  void SetStopAfter(int ch, uint64_t frames);
  // Moves the read position (frames, limited to the source).
  void SetPosition(int ch, uint32_t frame);
  void SetStereoMode(int mode);
  // While held every channel stands still and the output is silence.
  void SetHeld(bool held);

  // Started and not yet ended (a paused channel still plays).
  bool IsPlaying(int ch) const;
  bool IsPaused(int ch) const;
  // Started, then ended by itself: the sound layer frees it.
  bool HasEnded(int ch) const;
  // The next frame to read, and the frames played since the start.
  uint32_t Position(int ch) const;
  uint64_t Played(int ch) const;

  // Runs `fn` with the channels locked (a stream writing into its ring).
  template <class F>
  void WithLock(F&& fn) {
    std::lock_guard<std::mutex> hold(mutex_);
    fn();
  }

 private:
  struct Channel {
    std::shared_ptr<const MixData> data;  // null: free
    uint32_t frames = 0;
    uint32_t loop_start = 0, loop_length = 0;
    uint32_t position = 0;
    uint64_t played = 0;
    uint64_t stop_after = 0;
    int32_t gain_left = 0, gain_right = 0;
    bool paused = false;
    bool ended = false;
    bool looped = false;  // past the data's end once: the loop region repeats
  };

  void MixChannel(Channel& c, int32_t* acc, int frames);

  mutable std::mutex mutex_;
  // Channel 0 stands for the output and never plays a source.
  std::array<Channel, kSoundChannels> channel_{};
  int stereo_mode_ = kStereoPlain;
  bool held_ = false;
  std::array<int32_t, 2 * kMixBlockFrames> acc_{};  // the 32-bit sums of one block
};
