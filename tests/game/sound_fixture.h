#pragma once
// The game's own sound layer on the headless device, for tests that judge
// what the game played: the device is pulled by a clock the test moves, the
// effects are sample records made in memory, and what played is read from
// the game's sound log and the channels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/limits.h"
#include "platform/options.h"
#include "platform/sound.h"
#include "platform/sound_device.h"
#include "platform/sound_formats.h"
#include "game/sound/sound_game.h"
#include "scene/lexer.h"
#include "scene/scene.h"

namespace sound_fixture {

inline uint64_t& ClockNs() {
  static uint64_t ns = 0;
  return ns;
}
inline uint64_t Now() { return ClockNs(); }

// Starts the layer at time 0 with every volume of the options at 64, so a
// channel's volume is four times the volume a script asks for (at most 127).
inline void StartHeadlessSound() {
  ClockNs() = 0;
  ASSERT_EQ(SndInit(MakeHeadlessSoundDevice(&Now), kDeviceRate), 0);
  Options().effects_volume = Options().talk_volume = Options().music_volume = kMaxEffectVolume;
  ResetGameSound();
  ApplySoundOptions();
}
inline void StopHeadlessSound() {
  SndStop();
  ResetGameSound();
  const OptionsBlock defaults = DefaultOptions();
  Options().effects_volume = defaults.effects_volume;
  Options().talk_volume = defaults.talk_volume;
  Options().music_volume = defaults.music_volume;
}

// Moves the device's clock on by `ms` in 5 ms ticks, with the layer's update
// every 50 ms as the timer slot runs it: sounds end as their samples are used.
inline void AdvanceSound(int ms) {
  for (int t = 0; t < ms; t += 5) {
    ClockNs() += 5'000'000;
    if (ClockNs() % 50'000'000 == 0) SndUpdate();
  }
}

// `ms` milliseconds of a tone at 22050 Hz.
inline std::vector<int16_t> Tone(int ms) {
  std::vector<int16_t> s(static_cast<size_t>(ms) * kSampleRate / 1000);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
  return s;
}

// Appends an effect of `ms` milliseconds (0: a loop for good) to the
// scene's table; returns its index.
inline int AddEffect(const char* name, int ms) {
  SceneTables& s = Scene();
  SoundEffect& e = s.sound[static_cast<size_t>(s.sound_count)];
  CopyText(e.name, name);
  const std::vector<int16_t> tone = Tone(ms > 0 ? ms : 100);
  e.sample = MakeSampleRecord(tone, 0, ms > 0 ? 0 : static_cast<uint32_t>(tone.size()));
  return s.sound_count++;
}

// The sound log as "NAME channel volume", oldest first.
inline std::vector<std::string> Played() {
  std::vector<std::string> out;
  for (const SoundLogEntry& e : SoundLog())
    out.push_back(e.name + " " + std::to_string(e.channel) + " " + std::to_string(e.volume));
  return out;
}

}  // namespace sound_fixture
