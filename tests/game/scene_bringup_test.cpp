// The game's scene start (InitScene): the scene's files read in their order
// through the real loaders, and the game's own steps of a scene start: the
// hero at the centre, the pointer off the screen, the previous scene's
// effects stopped, a loaded game's music restored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/figures/hero.h"
#include "game/session/game_clock.h"
#include "game/session/scene_bringup.h"
#include "game/session/session.h"
#include "game/session_fixture.h"
#include "game/sound/sound_game.h"
#include "graphics/sprite.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/sound_device.h"
#include "platform/sound_formats.h"
#include "scene/scene_test_util.h"

using namespace scene_test;

namespace {

// A looping effect on each of the four effect channels.
void PlayEffectsOnEveryChannel() {
  const std::vector<int16_t> samples(2000, 1000);
  const std::vector<uint8_t> looping = MakeSampleRecord(samples, 0, 4000);
  for (int ch = 1; ch <= 4; ++ch) ASSERT_EQ(SndPlayEffect(ch, looping, 20), 0) << ch;
}

bool AnyEffectChannelPlays() {
  for (int ch = 1; ch <= 4; ++ch)
    if (SndIsPlaying(ch)) return true;
  return false;
}

class SceneStart : public testing::Test {
 protected:
  void SetUp() override {
    FreshScene();
    ResetHero();
    ResetGameClock();
    ASSERT_EQ(SndInit(MakeHeadlessSoundDevice(), kDeviceRate), 0);
  }
  void TearDown() override {
    SndStop();
    EndScene();
  }
};

TEST_F(SceneStart, ReadsTheScenesFilesAndStartsItsGameState) {
  std::string vars = "POSX 0";
  MemoryArchivePut(Archive::Resource, "VARIABLE.ALL", Bytes(vars.begin(), vars.end()));
  LoadVariables();
  MemoryArchivePut(Archive::Scene, "A.BM", Bytes(4, 0));
  MemoryArchivePutText(Archive::Scene, "SC005B.CCG", "[grafiki] BG+ 40 A.BM 16 0 0 1 0 0 0 10 0 10 10 0 10");
  // Each later file names what the ones before it defined: the macros last.
  MemoryArchivePutText(Archive::Scene, "SC005B.MCC", "[INIT] SETPOSITION ANNA *POSX 1 SHOWE A.BM TALK JOE 7 0 -");
  MemoryArchivePutText(Archive::Scene, "SC005B.PCS", "[ANNA] 1 0 2 1 0");
  MemoryArchivePutText(Archive::Scene, "SC005B.DCN", "7 Hi 0 S");
  MemoryArchivePutText(Archive::Scene, "SC005B.ACI", "[A.BM] 1");
  Hero().x = 100, Hero().y = 400;  // where the previous scene left him
  Scene().scroll_x = 40;
  GameClock().busy = true;
  PlayEffectsOnEveryChannel();
  char name[] = "sc005b.cxg";
  InitScene(name);
  EXPECT_STREQ(name, "SC005B.CCG");  // upper-cased, the description's extension
  const SceneTables& s = Scene();
  EXPECT_STREQ(s.scene_name, "SC005B.CCG");
  ASSERT_EQ(s.element_count, 1);
  EXPECT_EQ(s.element[0].convex, 1);
  EXPECT_EQ(SpriteCount(), 1);  // the element's sprite
  EXPECT_STREQ(s.companion[kCompanionMacros], "SC005B.MCC");
  EXPECT_EQ(s.scene_number, 5);
  EXPECT_EQ(s.anima_count, 1);
  EXPECT_EQ(DescribeAll(s), "c2 n1:ANNA n2:POSX p1:0 p2:1 p3:0 p4:0 p5:1 | c42 n1:A.BM p1:0 | c11 n1:JOE p1:0 p2:0 p3:-1 m:-");
  // The game's part: the hero at the centre, the view at the left end, the
  // busy pointer off, nothing of the previous scene still sounding.
  EXPECT_FLOAT_EQ(Hero().x, 320.0f);
  EXPECT_FLOAT_EQ(Hero().y, 240.0f);
  EXPECT_EQ(s.scroll_x, 0);
  EXPECT_FALSE(GameClock().busy);
  EXPECT_FALSE(AnyEffectChannelPlays());
}

TEST_F(SceneStart, AMissingCompanionLeavesItsTableEmpty) {
  MemoryArchivePut(Archive::Scene, "A.BM", Bytes(4, 0));
  MemoryArchivePutText(Archive::Scene, "SC001.CCG", "[grafiki] A.BM");
  char name[] = "SC001.CCG";
  InitScene(name);
  EXPECT_EQ(Scene().macro_count, 0);
  EXPECT_EQ(Scene().person_count, 0);
  EXPECT_EQ(Scene().scene_number, 1);
}

// A session started on the small installation changes scene: what the
// previous scene left (the hero's place, its effects, the pointer) does not
// carry over, and the music of a game just loaded comes back once.
class SceneChange : public session_test::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    SelectClock(ClockKind::Virtual);  // no sound ends while the test looks at it
    ASSERT_EQ(SndInit(MakeHeadlessSoundDevice(), kDeviceRate), 0);
    ResetGameSound();
  }
  void TearDown() override {
    SndStop();
    ResetGameSound();
    Installation::TearDown();
  }
};

TEST_F(SceneChange, ThePreviousScenesStateDoesNotCarryOver) {
  SessionSetup setup = InstallationSetup();
  setup.music = true;
  ASSERT_EQ(StartSession(setup), "");
  EXPECT_EQ(Scene().scene_number, 1);
  // The scene's knock on every canal, each canal held for effects.
  const int knock = FindEffect("KNOCK.SND");
  ASSERT_GE(knock, 0);
  for (int canal = 1; canal <= 4; ++canal) {
    PlayEffect(canal + 10, knock, 64, 0);
    ASSERT_EQ(EffectOnCanal(canal), knock) << canal;
  }
  Hero().x = 500, Hero().y = 300;
  const int pointer = FindSprite(Session().pointer_sprite);
  ASSERT_GE(pointer, 0);
  MoveSprite(Session().pointer_sprite, 200, 200);
  SetLoadedGameMusic("TR05-22.PMS");

  SetSceneName("SC003");
  ASSERT_EQ(ChangeScene(), "");
  EXPECT_EQ(Scene().scene_number, 3);
  EXPECT_FALSE(AnyEffectChannelPlays());
  for (int canal = 1; canal <= 4; ++canal) EXPECT_EQ(EffectOnCanal(canal), -1) << canal;
  bool free_canal = false;
  EXPECT_EQ(ChkCanal(1, 0, &free_canal), 1);  // no reservation of the old scene holds it
  EXPECT_TRUE(free_canal);
  EXPECT_FLOAT_EQ(Hero().x, 320.0f);
  EXPECT_FLOAT_EQ(Hero().y, 240.0f);
  EXPECT_EQ(SpriteAt(FindSprite(Session().pointer_sprite))->y, 500);
  EXPECT_EQ(MusicName(), "TR05-22.PMS");

  // No game loaded since: the music stays as the scripts left it.
  StopMusic(0);
  SetSceneName("SC001");
  ASSERT_EQ(ChangeScene(), "");
  EXPECT_EQ(MusicName(), "");
}

}  // namespace
