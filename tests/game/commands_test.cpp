// Commands on scene state: screen, scene change, elements, sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/pointing.h"
#include "graphics/sprite.h"
#include "platform/bytes.h"
#include "graphics/surface.h"
#include "script_fixture.h"
#include "sound_fixture.h"

using namespace script_test;

namespace {

using Commands = ScriptTest;

// Runs macro M of `script` for `frames` frames.
void RunM(const std::string& script, int frames) {
  ScriptTest::Load(script);
  ActiveMacro("M");
  ScriptTest::Frames(frames);
}

struct ScrollCase {
  const char* line;
  int scroll_x, x1, x2;
};

class ScrollCommand : public Commands, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollCommand, ClampsAndRounds) {
  Play().scroll_x1 = -1, Play().scroll_x2 = -1;
  Scene().scroll_x = -1;
  RunM(std::string("[M] ") + GetParam().line, 1);
  EXPECT_EQ(Scene().scroll_x, GetParam().scroll_x);
  EXPECT_EQ(Play().scroll_x1, GetParam().x1);
  EXPECT_EQ(Play().scroll_x2, GetParam().x2);
}

INSTANTIATE_TEST_SUITE_P(Screen, ScrollCommand,
                         testing::Values(ScrollCase{"SETSHIFTX 377", 376, -1, -1}, ScrollCase{"SETSHIFTX 10", 8, -1, -1},
                                         ScrollCase{"SETSHIFTX -5", 0, -1, -1}, ScrollCase{"SETSCROLLX2 500", -1, -1, 376},
                                         ScrollCase{"SETSCROLLX2 -7", -1, -1, 0}, ScrollCase{"SETSCROLLX1 -4", -1, 0, -1},
                                         ScrollCase{"SETSCROLLX1 1002", -1, 1000, -1}));

TEST_F(Commands, AreasByNameAndOccurrence) {
  SceneTables& s = Scene();
  CopyText(s.area[0].name, "DOOR"), CopyText(s.area[1].name, "DOOR");
  s.area[1].occurrence = 1, s.last_area = 1;
  ResetAreaSwitches();
  RunM("[M] SETAREA DOOR 1 0 SETSPECAREA DOOR 0 1 IGNOREAREA DOOR 1 SETAREA NONE 9 0", 4);
  EXPECT_TRUE(AreaSwitch(0, kAreaEnabled));
  EXPECT_FALSE(AreaSwitch(1, kAreaEnabled));
  EXPECT_TRUE(AreaSwitch(0, kAreaSpecial));
  EXPECT_TRUE(AreaSwitch(1, kAreaIgnored));
  EXPECT_TRUE(Traces("area 9 is not in the scene"));
}

struct SceneNameCase {
  const char* name;
  const char* file;
};

TEST(SceneFileName, CutAtTheFirstDotAfterTheFirstCharacter) {
  const SceneNameCase cases[] = {{"SC002.XYZ", "SC002.CCG"}, {"SC002", "SC002.CCG"}, {"SC1.A.B", "SC1.CCG"},
                                 {".X.Y", ".X.CCG"}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJK.CCG"}};
  for (const SceneNameCase& k : cases) {
    char out[kSceneNameSize];
    SceneFileName(k.name, out);
    EXPECT_STREQ(out, k.file) << k.name;
  }
}

TEST_F(Commands, GotoSceneRequestsTheSceneAndForgetsTheRestoredGame) {
  ScriptSession().restored_game = 1;
  RunM("[M] GOTOSCENE sc004.ccg", 1);
  const ScriptRequests& r = ScriptSession().requests;
  EXPECT_TRUE(r.scene_change);
  EXPECT_STREQ(r.next_scene, "sc004.CCG");
  EXPECT_FALSE(ScriptSession().restored_game);
}

TEST_F(Commands, ExitsAndEndingAreRequests) {
  RunM("[M] RUNAVX OUTRO.AVX X SAVEABLE 0 EXITTODOS", 3);
  const ScriptRequests& r = ScriptSession().requests;
  EXPECT_TRUE(r.ending);
  EXPECT_STREQ(r.movie, "OUTRO.AVX");
  EXPECT_TRUE(r.exit_game);
  EXPECT_TRUE(r.stop_music_first);
  EXPECT_FALSE(ScriptSession().saveable);
}

TEST_F(Commands, GameOverChoices) {
  AddVariable("LAST");
  CopyText(Scene().scene_name, "SC050.CCG");
  RunM("[M] GAMEOVER", 1);
  EXPECT_TRUE(ScriptSession().requests.game_over_menu);
  ApplyGameOverChoice(1);
  EXPECT_STREQ(ScriptSession().requests.next_scene, "SC050.CCG");
  ApplyGameOverChoice(4);
  EXPECT_STREQ(ScriptSession().requests.next_scene, "SC075.CCG");
  EXPECT_EQ(Var("LAST"), 71);
}

// Elements on a real sprite list over an in-memory surface.
class ElementCommands : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    LockWorkSurface();
    ClearSprites();
    SetSpriteBackground(nullptr);
    for (int i = 0; i < 2; ++i) {
      Element& e = Scene().element[static_cast<size_t>(i)];
      CopyText(e.name, i ? "TABLE" : "DOOR");
      e.current_sprite = static_cast<int16_t>(AddSprite(picture_.data(), 10 + i, 16.0f, 0, 0, 1016, 480, 0));
    }
    Scene().element_count = 2;
    AddSprite(picture_.data(), 1999, 16.0f, 0, 0, 1016, 480, 0);  // the frame and pointer sprites on top
    AddSprite(picture_.data(), 2000, 16.0f, 0, 0, 1016, 480, 0);
  }
  void TearDown() override {
    ClearSprites();
    UnlockWorkSurface();
    Commands::TearDown();
  }
  static const SpriteRecord* Sprite(int element) {
    return SpriteAt(FindSprite(Scene().element[static_cast<size_t>(element)].current_sprite));
  }
  std::vector<uint16_t> picture_ = {4, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
};

TEST_F(ElementCommands, ShowMoveHide) {
  Var("A") = 40;
  RunM("[M] SHOWE DOOR SETPOSITIONE DOOR *A 30 MOVEE DOOR 2 3 MOVEEP TABLE 5 5", 4);
  EXPECT_TRUE(Sprite(0)->visible);
  EXPECT_EQ(Sprite(0)->x, 42);
  EXPECT_EQ(Sprite(0)->y, 33);
  EXPECT_EQ(Scene().element[1].x, 5);
  EXPECT_EQ(Sprite(1)->x, 0);  // MOVEEP leaves the sprite
  RunM("[M] HIDEE DOOR", 1);
  EXPECT_FALSE(Sprite(0)->visible);
}

TEST_F(ElementCommands, PinnedElementKeepsItsSpriteUnlessForced) {
  Scene().element[0].has_anima = 1;
  RunM("[M] SETPOSITIONE DOOR 40 30", 1);
  EXPECT_EQ(Sprite(0)->x, 0);
  RunM("[M] SETPOSITIONE DOOR 0 500", 1);
  EXPECT_EQ(Sprite(0)->y, 500);
}

TEST_F(ElementCommands, EOverEPutsTheFirstInFront) {
  RunM("[M] EOVERE DOOR TABLE", 1);
  EXPECT_GT(FindSprite(Scene().element[0].current_sprite), FindSprite(Scene().element[1].current_sprite));
  RunM("[M] EOVERE DOOR NONE", 1);  // an unknown element: reported, nothing moves
  EXPECT_TRUE(Traces("element -1 is not in the scene"));
}

TEST_F(ElementCommands, BrightnessScalesThePaletteFieldByField) {
  Element& e = Scene().element[0];
  e.type = 8;
  e.image.assign(kImage8HeaderBytes + 4, 0);
  auto put = [&e](int k, uint16_t c) { StoreLe16(e.image.data() + 4 + 2 * k, c); };
  auto get = [&e](int k) { return LoadLe16(e.image.data() + 4 + 2 * k); };
  put(1, (10 << 11) | (20 << 5) | 4);
  put(2, (31 << 11) | (63 << 5) | 31);
  RunM("[M] BRIGHTNESSE DOOR 0.5", 1);
  EXPECT_EQ(get(0), 0);  // transparent stays
  EXPECT_EQ(get(1), (5 << 11) | (10 << 5) | 2);
  RunM("[M] BRIGHTNESSE DOOR 4.0", 1);
  EXPECT_EQ(get(1), (20 << 11) | (40 << 5) | 8);
  EXPECT_EQ(get(2), (31 << 11) | (63 << 5) | 31);  // each field at most its maximum
  RunM("[M] BRIGHTNESSE DOOR 0.0", 1);
  EXPECT_EQ(get(1), (1 << 11) | (1 << 5) | 1);  // and at least 1
}

// The sound commands played by the game's sound layer on the headless
// device: KNOCK.SND lasts 200 ms, BELL.SND loops.
class SoundCommands : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    sound_fixture::StartHeadlessSound();
    sound_fixture::AddEffect("KNOCK.SND", 200);
    sound_fixture::AddEffect("BELL.SND", 0);
  }
  void TearDown() override {
    sound_fixture::StopHeadlessSound();
    Commands::TearDown();
  }
};

// Channel 0 is canals 1 and 2; a volume v sounds at 4 v with the options at
// 64. An unknown effect or a channel outside 1..4 plays nothing.
TEST_F(SoundCommands, EffectsPlayOnTheirChannelsAtTheirVolumes) {
  RunM("[M] EFFECT BELL.SND 0 0 20 EFFECT KNOCK.SND 3 0 10 EFFECT NONE.SND 1 0 5 EFFECT KNOCK.SND 9 0 5", 4);
  EXPECT_EQ(sound_fixture::Played(), (std::vector<std::string>{"BELL.SND 1 80", "BELL.SND 2 80", "KNOCK.SND 3 40"}));
  EXPECT_TRUE(Traces("sound effect -1"));
  EXPECT_TRUE(Traces("channel 9"));
}

// EFFECTVOLUME reaches every canal its effect plays on, on EFFECT's scale and
// under the options' effect volume, which still applies after it.
TEST_F(SoundCommands, EffectVolumeStopsOrChangesEveryCanalOfItsEffect) {
  RunM("[M] EFFECT BELL.SND 0 0 20 EFFECT KNOCK.SND 3 0 10 EFFECTVOLUME KNOCK.SND 0 0 EFFECTVOLUME BELL.SND 0 15", 4);
  EXPECT_EQ(SndIsPlaying(3), 0);
  EXPECT_EQ(SndChannelVolume(1), 60);
  EXPECT_EQ(SndChannelVolume(2), 60);
  Options().effects_volume = 32;
  ApplySoundOptions();
  EXPECT_EQ(SndChannelVolume(1), 30);
  RunM("[M] EFFECTVOLUME BELL.SND 0 0", 1);
  EXPECT_EQ(SndIsPlaying(1), 0);
  EXPECT_EQ(SndIsPlaying(2), 0);  // both halves of the stereo effect
}

// WAITWHILEEFFECT holds its macro while the effect sounds: until its samples
// have played, or until another macro stops a looping one.
TEST_F(SoundCommands, WaitWhileEffectWaitsWhileItsEffectSounds) {
  RunM("[M] EFFECT KNOCK.SND 1 0 10 WAITWHILEEFFECT KNOCK.SND INC A", 3);
  EXPECT_EQ(Var("A"), 0);
  sound_fixture::AdvanceSound(150);
  Frames(2);
  EXPECT_EQ(Var("A"), 0);
  sound_fixture::AdvanceSound(100);
  Frames(2);
  EXPECT_EQ(Var("A"), 1);
  RunM("[M] EFFECT BELL.SND 1 0 10 WAITWHILEEFFECT BELL.SND INC B [N] EFFECTVOLUME BELL.SND 0 0", 3);
  sound_fixture::AdvanceSound(1000);
  Frames(2);
  EXPECT_EQ(Var("B"), 0);
  ActiveMacro("N");
  Frames(3);
  EXPECT_EQ(Var("B"), 1);
}

// With the music off, MUSIC only keeps the name (for the save game and for
// when the music comes back) and goes on at once; EXTRA 10 stops the music
// and forgets it.
TEST_F(SoundCommands, MusicOffKeepsTheNameOnly) {
  RunM("[M] MUSIC TR05-22.PMS 8 0 INC A", 2);
  EXPECT_EQ(Var("A"), 1);
  EXPECT_EQ(MusicName(), "TR05-22.PMS");
  EXPECT_EQ(SndIsPlaying(kMusicChannel), 0);
  RunM("[M] EXTRA 10", 1);
  EXPECT_EQ(MusicName(), "");
}

}  // namespace
