// The sound commands (EFFECT, EFFECTVOLUME, WAITWHILEEFFECT, MUSIC) played
// through the real frame loop on the headless sound device: what the sound
// log of the last frame holds, and the variables the lines after a wait set.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/frames_fixture.h"
#include "game/sound/sound_game.h"
#include "platform/limits.h"
#include "platform/options.h"
#include "platform/sound.h"
#include "toolkit/packsound_encode.h"

namespace {

using frames_test::Expected;
using frames_test::Is;

// A sound of `frames` frames at the effects' rate.
Bytes PackedTone(size_t frames) {
  std::vector<int16_t> samples(frames, 0);
  for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(i % 64 < 32 ? 4000 : -4000);
  return PackSound(kPackAdpcmMono, samples, std::nullopt);
}

// A channel and what the log names.
using Logged = std::pair<int, std::string>;

struct SoundCase {
  const char* name;
  const char* lines;  // INIT's
  int frames;
  std::vector<Logged> logged;  // the whole log, in order
  std::vector<Expected> expected;
};

// Cases print as their names.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundLines : public frames_test::ScriptFrames, public testing::WithParamInterface<SoundCase> {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    StartSound();
  }
  // The headless sound device and the scene's sounds; music is on.
  void StartSound() {
    Options().sound_present = SndInit(MakeHeadlessSoundDevice(), kDeviceRate) == 0 ? 1 : 0;
    ASSERT_TRUE(SoundPresent());
    ApplySoundOptions();
    music_ = true;
    // BEEP lasts a tenth of a second, LONG five seconds.
    scene_files_ = {{"BEEP.PSD", PackedTone(2205)},
                    {"LONG.PSD", PackedTone(5 * 22050)},
                    {"SC009.SSD", frames_test::Scrambled("BEEP.SND LONG.SND\n")}};
    const std::vector<int16_t> music(2 * 4096, 1000);
    for (const char* piece : {"ONE-22.PMS", "TWO-22.PMS"})
      session_test::WriteAll(root_ / "MUSIC" / piece, PackSound(kPackAdpcmStereo, music, 0));
  }
  void TearDown() override {
    ScriptFrames::TearDown();
    SndStop();
    ResetGameSound();
    Options().sound_present = 0;
  }
};

TEST_P(SoundLines, PlayWhatTheLogShows) {
  const SoundCase& k = GetParam();
  const frames_test::Played run = Play(std::string("[INIT]\n") + k.lines + "\n", k.frames);
  std::vector<Logged> logged;
  for (const nlohmann::json& e : run.dump["sound_log"]) logged.emplace_back(e["channel"], e["name"]);
  EXPECT_EQ(logged, k.logged);
  frames_test::ExpectVariables(run.dump, k.expected);
}

const SoundCase kSoundCases[] = {
    // Channels 1 and 3 ask for the first free canal on the left, 2 and 4 on
    // the right; 11 to 14 for canal 1 to 4 itself.
    {"EffectOnTheLeft", "EFFECT BEEP.SND 3 40 40", 10, {{1, "BEEP.SND"}}, {}},
    {"EffectOnTheRight", "EFFECT BEEP.SND 4 40 40", 10, {{2, "BEEP.SND"}}, {}},
    {"EffectOnTheLeftWhileItsFirstCanalPlays", "EFFECT LONG.SND 1 40 40\nEFFECT BEEP.SND 1 40 40", 10,
     {{1, "LONG.SND"}, {3, "BEEP.SND"}}, {}},
    {"EffectOnAFixedCanal", "EFFECT BEEP.SND 13 40 40", 10, {{3, "BEEP.SND"}}, {}},
    {"EffectOnChannelZeroPlaysOnOneAndTwo", "EFFECT BEEP.SND 0 40 40", 10, {{1, "BEEP.SND"}, {2, "BEEP.SND"}}, {}},
    {"WaitWhileEffectHoldsWhileItPlays", "EFFECT LONG.SND 1 40 40\nWAITWHILEEFFECT LONG.SND\nLET A 1", 60,
     {{1, "LONG.SND"}}, {Is("A", 0)}},
    {"WaitWhileEffectEndsWithIt", "EFFECT BEEP.SND 1 40 40\nWAITWHILEEFFECT BEEP.SND\nLET A 1", 60,
     {{1, "BEEP.SND"}}, {Is("A", 1)}},
    {"EffectVolumeZeroStopsIt", "EFFECT LONG.SND 1 40 40\nEFFECTVOLUME LONG.SND 0 0\nWAITWHILEEFFECT LONG.SND\nLET A 1",
     60, {{1, "LONG.SND"}}, {Is("A", 1)}},
    {"Music", "MUSIC ONE-11.PMS 0 0", 10, {{kMusicChannel, "ONE-22.PMS"}}, {}},
    {"MusicOfThePiecePlayingDoesNothing", "MUSIC ONE-11.PMS 0 0\nMUSIC ONE-11.PMS 0 0", 10,
     {{kMusicChannel, "ONE-22.PMS"}}, {}},
    {"MusicAfterAFade", "MUSIC ONE-11.PMS 0 0\nMUSIC TWO-11.PMS 4 0\nLET A 1", 200,
     {{kMusicChannel, "ONE-22.PMS"}, {kMusicChannel, "TWO-22.PMS"}}, {Is("A", 1)}},
};
INSTANTIATE_TEST_SUITE_P(Played, SoundLines, testing::ValuesIn(kSoundCases), frames_test::CaseName());

// A new session (a new game in the same run of the program) starts with no
// music: its MUSIC line starts the piece even when the session before ended
// with the same piece playing.
TEST_F(SoundLines, NewSessionStartsTheLastPieceAgain) {
  Play("[INIT]\nMUSIC ONE-11.PMS 0 0\n", 10);
  TearDown();
  ScriptFrames::SetUp();
  StartSound();
  const frames_test::Played again = Play("[INIT]\nMUSIC ONE-11.PMS 0 0\n", 10);
  ASSERT_EQ(again.dump["sound_log"].size(), 1u);
  EXPECT_EQ(again.dump["sound_log"][0]["name"], "ONE-22.PMS");
}

}  // namespace
