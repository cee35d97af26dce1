// The game's sound layer: canal choice, sides, effects, speech, music and
// the options.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/options.h"
#include "toolkit/packsound_encode.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/sound_formats.h"
#include "game/sound/sound_game.h"
#include "scene/scene.h"
#include "served_files.h"
#include "game/sound/sound_game_local.h"
#include "platform/sound_test_util.h"

namespace {

std::vector<int16_t> Tone(size_t count) {
  std::vector<int16_t> s(count);
  for (size_t i = 0; i < count; ++i) s[i] = int16_t(8000 * std::sin(i * 0.05));
  return s;
}

std::vector<std::vector<uint8_t>> g_effects;
std::map<std::string, std::vector<uint8_t>> g_scene, g_global;

// The scene's effect table as the scene loader fills it.
void FillSceneEffects() {
  SceneTables& s = Scene();
  s.sound_count = static_cast<int16_t>(g_effects.size());
  for (size_t i = 0; i < g_effects.size(); ++i) {
    std::snprintf(s.sound[i].name, sizeof s.sound[i].name, "E%d", static_cast<int>(i % 100));
    s.sound[i].sample = g_effects[i];
  }
}

// The scene's and the global archive.
std::optional<Bytes> Load(Archive archive, std::string_view name) {
  auto& table = archive == Archive::Global ? g_global : g_scene;
  const auto it = table.find(std::string(name));
  if (it == table.end()) return std::nullopt;
  return it->second;
}

class SoundGameTest : public sound_test::SoundLayerTest {
 protected:
  void SetUp() override {
    SoundLayerTest::SetUp();
    Options() = DefaultOptions();
    Options().effects_volume = Options().talk_volume = Options().music_volume = 64;
    g_effects = {MakeSampleRecord(Tone(400), 0, 0), MakeSampleRecord(Tone(800), 100, 400)};
    g_scene.clear(), g_global.clear();
    Scene() = *std::make_unique<SceneTables>();
    FillSceneEffects();
    ServeSceneFiles(&Load);
    ResetGameSound();
    ApplySoundOptions();
  }
  void TearDown() override {
    SndReverseStereo(false);
    SndSetSurround(false);
    ResetGameSound();
    SelectSceneFiles(nullptr);
    Options() = DefaultOptions();
    SoundLayerTest::TearDown();
  }
  // A looping sound on each canal listed (channels, as no reverse is on).
  void Busy(std::initializer_list<int> canals) {
    for (int c : canals) ASSERT_EQ(SndPlayEffect(c, g_effects[1], 10), 0);
  }
};

TEST_F(SoundGameTest, RevCSwapsSidesOnlyWithReverseStereo) {
  for (int c = 0; c <= 7; ++c) EXPECT_EQ(RevC(c), c);
  SndReverseStereo(true);
  const int want[] = {0, 2, 1, 4, 3, 6, 5, 0};
  for (int c = 0; c <= 7; ++c) EXPECT_EQ(RevC(c), want[c]) << c;
}

TEST_F(SoundGameTest, ChkCanalFollowsItsOrderOverPlayingReservedAndReplaceableCanals) {
  GameSound& g = Game();
  bool found = false;
  EXPECT_EQ(ChkCanal(1, 0, &found), 1);
  EXPECT_TRUE(found);
  EXPECT_EQ(ChkCanal(4, 0), 2);
  Busy({1});
  EXPECT_EQ(ChkCanal(1, 0), 3);
  g.reserved_effect[3] = true;
  EXPECT_EQ(ChkCanal(3, 0), 2);
  Busy({2, 3, 4});
  EXPECT_EQ(ChkCanal(3, 0, &found), 1);  // the request is reserved: the first that is not
  EXPECT_TRUE(found);
  g.reserved_effect[3] = false;
  EXPECT_EQ(ChkCanal(3, 0, &found), 3);  // none: the request stays
  EXPECT_FALSE(found);
  g.replaceable[4] = true;
  EXPECT_EQ(ChkCanal(1, 1, &found), 4);  // a replaceable canal is taken
  EXPECT_TRUE(g.replaceable[4]);
  EXPECT_EQ(ChkCanal(1, 0), 4);
  EXPECT_FALSE(g.replaceable[4]);        // kind_of 0 clears the mark
  g.reserved_speech[1] = true;
  EXPECT_EQ(ChkCanal(1, 0), 3);          // the request is kept for speech: the next in order
}

TEST_F(SoundGameTest, SpeechForABusyRightCanalGoesToTheOtherRightCanal) {
  Busy({2});
  EXPECT_EQ(ChkTalkCanal(2), 4);
  Busy({4});
  EXPECT_EQ(ChkTalkCanal(2), 2);  // both busy: the request stays
  EXPECT_EQ(ChkTalkCanal(3), 1);
  Game().reserved_effect[1] = true;
  EXPECT_EQ(ChkTalkCanal(1), 3);
}

TEST_F(SoundGameTest, WithReverseStereoCanalOneSoundsOnTheRight) {
  Options().reverse_stereo = 1;
  ApplySoundOptions();
  PlayEffect(1, 0, 32, 0);
  EXPECT_EQ(SndIsPlaying(2), 1);
  EXPECT_EQ(SndIsPlaying(1), 0);
  ASSERT_EQ(SoundLog().size(), 1u);
  EXPECT_EQ(SoundLog().back().channel, 2);
  EXPECT_EQ(SoundLog().back().pan, 255);
  EXPECT_EQ(SoundLog().back().volume, 127);
  Advance(5);
  const std::vector<int16_t> got = StopAndRead();
  int64_t left = 0, right = 0;
  for (size_t i = 0; i < got.size(); i += 2) left += std::abs(got[i]), right += std::abs(got[i + 1]);
  EXPECT_GT(right, 20 * left);
}

TEST_F(SoundGameTest, EffectVolumesFollowTheOptionsAndCanalsOutOfRangeAreRefused) {
  Options().effects_volume = 32;
  PlayEffect(2, 0, 16, 0);  // 16 × 2 = 32, × 32 / 64 = 16, × 2 on the channel
  EXPECT_EQ(SndChannelVolume(2), 32);
  PlayEffect(12, 0, 64, 0);  // 64 and more: nothing
  EXPECT_EQ(SndChannelVolume(4), 0);
  PlayEffect(14, 0, 30, 0);  // canal 4, reserved for effects
  EXPECT_TRUE(Game().reserved_effect[4]);
  EXPECT_EQ(SndIsPlaying(4), 1);
  Busy({1, 2, 3, 4});
  const size_t logged = SoundLog().size();
  for (int kanal : {7, 15, 40}) PlayEffect(kanal, 0, 10, 0);  // none free and out of 1..4
  PlayEffect(1, 0, 10, 1);                                   // kind_of 1 and nothing found
  EXPECT_EQ(SoundLog().size(), logged);
  PlayEffect(1, 99, 10, 0);                                  // no such effect
  EXPECT_EQ(SoundLog().size(), logged);
}

TEST_F(SoundGameTest, EachSpeechHasItsOwnBufferAndItsDuration) {
  g_scene["LINE1S22"] = PackSound(kPackAdpcmMono, Tone(22050), std::nullopt);
  g_global["LINE2S22"] = PackSound(kPackAdpcmMono, Tone(11024), std::nullopt);
  EXPECT_EQ(PlayEffect(1, "LINE1", 64, 0), 1);
  EXPECT_EQ(SpeechBytes(), 44100u);  // a second: 22050 16-bit samples
  EXPECT_TRUE(Game().reserved_speech[1]);
  EXPECT_EQ(Game().effect_on_canal[1], kSpeechOnCanal);
  EXPECT_EQ(PlayEffect(2, "LINE2", 64, 0), 0);    // up to 100: the scene archive only
  EXPECT_EQ(PlayEffect(2, "LINE2", 164, 0), 1);   // above: then the global one
  EXPECT_EQ(SpeechBytes(), 22048u);
  EXPECT_EQ(SndChannelVolume(2), 127);
  g_scene.clear(), g_global.clear();             // the archives' bytes go; the speech plays on
  Advance(400);
  EXPECT_EQ(SndIsPlaying(1), 1);
  EXPECT_EQ(SndIsPlaying(2), 1);
  Advance(200);
  EXPECT_EQ(SndIsPlaying(2), 0);
  EXPECT_EQ(PlayEffect(1, std::string(300, 'A').c_str(), 64, 0), 0);
  EXPECT_EQ(PlayEffect(3, "MISSING", 64, 0), 0);
  EXPECT_FALSE(Game().reserved_speech[3]);  // nothing to reserve it for
  g_global["GLOBAL.S16"] = MakeSampleRecord(Tone(100), 0, 0);
  EXPECT_EQ(PlayEffect(3, "GLOBAL.S16", 64, 1), 1);
  FreeSpeechCanals();  // the talk's end: its speech stops, the effect plays on
  EXPECT_FALSE(Game().reserved_speech[1]);
  EXPECT_FALSE(Game().reserved_speech[2]);
  EXPECT_EQ(SndIsPlaying(1), 0);
  EXPECT_EQ(SndIsPlaying(3), 1);
}

TEST_F(SoundGameTest, FreeCanalClearsMarksOfStoppedCanalsOnly) {
  GameSound& g = Game();
  Busy({2});
  g.reserved_effect = {false, true, true, false, false};
  g.replaceable = {false, false, true, true, false};
  FreeCanal();
  EXPECT_FALSE(g.reserved_effect[1]);
  EXPECT_TRUE(g.reserved_effect[2]);
  EXPECT_TRUE(g.replaceable[2]);
  EXPECT_FALSE(g.replaceable[3]);
}

TEST_F(SoundGameTest, GameWavesPauseAndResumeSetStyle) {
  Busy({1, 3});
  PauseGameWave();
  PauseGameWave();
  EXPECT_NE(SndChannelFlags(1) & kSndPaused, 0);
  PlayAfterStopWave();
  EXPECT_EQ(SndChannelFlags(1) & kSndPaused, 0);
  EXPECT_EQ(SndChannelFlags(3) & kSndPaused, 0);
}

class MusicTest : public SoundGameTest {
 protected:
  void SetUp() override {
    SoundGameTest::SetUp();
    std::filesystem::create_directories(folder_ / "MUSIC");
    SetDataRoots({folder_.string()});
    std::vector<int16_t> frames(2 * 4096, 1000);
    const std::vector<uint8_t> track = PackSound(kPackAdpcmStereo, frames, 0);
    std::ofstream(folder_ / "MUSIC" / "A.PMS", std::ios::binary)
        .write(reinterpret_cast<const char*>(track.data()), std::streamsize(track.size()));
  }
  void TearDown() override {
    SetDataRoots({});
    SoundGameTest::TearDown();
  }
};

TEST_F(MusicTest, MusicFadesInToTheOptionsVolumeAndStops) {
  Options().music_volume = 40;
  PlayMusic("MUSIC\\A.PMS", "TITLE", 0, 16);
  EXPECT_EQ(MusicName(), "TITLE");
  EXPECT_EQ(SndChannelVolume(kMusicChannel), 0);
  int steps = 0;
  while (MusicFadeStep()) ++steps;
  EXPECT_EQ(steps, 2);  // 16, 32, 40
  EXPECT_EQ(SndChannelVolume(kMusicChannel), 80);
  SetMusicFactor(0.5);
  while (MusicFadeStep()) {}
  EXPECT_EQ(SndChannelVolume(kMusicChannel), 40);
  StopMusic(0);
  EXPECT_EQ(SndIsPlaying(kMusicChannel), 0);
  EXPECT_EQ(MusicName(), "");
}

// The fade before a new piece goes to silence in exactly its own number of
// steps, evenly, whatever the fade-in's step was; it holds the silence until
// cleared, and a new piece starts from silence with its own fade-in.
TEST_F(MusicTest, FadeOutTakesItsOwnStepsAndHoldsTheSilence) {
  Options().music_volume = 40;
  for (int steps : {1, 4, 7}) {
    PlayMusic("MUSIC\\A.PMS", "A", 0, 64);
    while (MusicFadeStep()) {}
    ASSERT_EQ(SndChannelVolume(kMusicChannel), 80);  // twice the 0..64 scale
    StartMusicFadeOut(steps);
    std::vector<int> volumes;
    while (MusicFadeOutState() == MusicFadeOut::Fading) {
      ASSERT_TRUE(MusicFadeStep());
      volumes.push_back(SndChannelVolume(kMusicChannel) / 2);
    }
    ASSERT_EQ(volumes.size(), size_t(steps));
    for (int k = 1; k <= steps; ++k) EXPECT_EQ(volumes[size_t(k - 1)], 40 * (steps - k) / steps) << steps;
    EXPECT_EQ(MusicFadeOutState(), MusicFadeOut::Ended);
    SetMusicFactor(1.0);  // a ramp toward the target waits behind the ended fade
    EXPECT_FALSE(MusicFadeStep());
    EXPECT_EQ(SndChannelVolume(kMusicChannel), 0);
    ClearMusicFadeOut();
    PlayMusic("MUSIC\\A.PMS", "B", 0, 16);
    EXPECT_EQ(MusicFadeOutState(), MusicFadeOut::Idle);
    ASSERT_TRUE(MusicFadeStep());
    EXPECT_EQ(SndChannelVolume(kMusicChannel), 32);
    StopMusic(0);
  }
}

}  // namespace
