// The scene loop and the frame loop: timed macros, frame limits, scene
// changes (also to a scene missing from the installation).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/interpreter.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "platform/timer.h"
#include "shell/game_clock.h"
#include "shell/session_fixture.h"
#include "shell/session_loop.h"

namespace {

// Names handed to the activate hook by RunTimedMacros, in the order they fire.
std::vector<std::string> activated;
void Record(const char* name) { activated.push_back(name); }

void AddMacro(const char* name) {
  SceneTables& s = Scene();
  // macro_count is used as the index and then incremented; snprintf keeps the name within
  // kMacroNameSize, terminator included.
  std::snprintf(s.macro[static_cast<size_t>(s.macro_count++)].name, kMacroNameSize, "%s", name);
}

TEST(TimedMacros, CountdownActivatesCo60Co30Co10) {
  // Resets the scene tables to a value-initialised SceneTables, so no macros are left from other
  // tests.
  Scene() = *std::make_unique<SceneTables>();
  for (const char* n : {"CO60", "CO30", "CO10"}) AddMacro(n);
  InstallSceneLoopHooks({&Record});
  activated.clear();
  GameClock().general_countdown = -1;
  RunTimedMacros();
  EXPECT_EQ(activated, (std::vector<std::string>{"CO60", "CO30", "CO10"}));  // 3000 is both
  activated.clear();
  // Each value runs the timed macros once; the expected list shows that some steps fire nothing
  // and one macro may fire on two steps.
  for (int16_t v : {2999, 2000, 1500, 1200, 601}) {
    GameClock().general_countdown = v;
    RunTimedMacros();
  }
  EXPECT_EQ(activated, (std::vector<std::string>{"CO30", "CO10", "CO10"}));
  // Empty hooks stop RunTimedMacros from calling Record in later tests.
  InstallSceneLoopHooks({});
}

std::string next_scene;
long change_at = -1;
// Installed as the run_macro_lines hook, so it runs once per frame; at frame change_at it names
// the next scene and sets scene_change.
void ChangeWhenDue() {
  if (static_cast<long>(SceneLoop().frame_counter) == change_at) {
    SetSceneName(next_scene);
    SceneLoop().scene_change = true;
    change_at = -1;  // once
  }
}

class SceneLoopTest : public session_test::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    // The virtual clock is chosen before InitTimers, and the hooks are installed before
    // StartSession, which returns an empty string on success.
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
    ResetSceneLoop();
    SceneLoopHooks hooks;
    hooks.run_macro_lines = &ChangeWhenDue;
    InstallSceneLoopHooks(hooks);
    ASSERT_EQ(StartSession(InstallationSetup()), "");
  }
  void TearDown() override {
    InstallSceneLoopHooks({});
    DoneTimers();
    Installation::TearDown();
  }
};

TEST_F(SceneLoopTest, FrameLimitEndsTheSession) {
  SceneLoop().frame_limit = 12;
  maintest();
  EXPECT_EQ(SceneLoop().frame_counter, 12u);
  // With a limit of 12, eleven frames wait two ticks or more, so at least 22 ticks have passed.
  EXPECT_GE(TimerTicks(), 11u * 2);  // every frame but the last waits two ticks or more
}

// The run's last frame is reported with the scene still standing, and the
// teardown after it leaves the picture on the screen as it was.
TEST_F(SceneLoopTest, TheLastFrameIsReportedAndStaysOnTheScreen) {
  const size_t pixels = static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight;
  int calls = 0, sprites_at_stop = 0;
  std::vector<uint16_t> last;
  SceneLoop().frame_limit = 5;
  SceneLoop().on_stop = [&] {
    ++calls;
    sprites_at_stop = SpriteCount();
    last.assign(WorkSurfacePixels(), WorkSurfacePixels() + pixels);
  };
  maintest();
  EndSession();
  EXPECT_EQ(calls, 1);
  EXPECT_GT(sprites_at_stop, 2);  // more than the session's frame and pointer
  ASSERT_EQ(last.size(), pixels);
  // After EndSession the work surface still equals the copy taken in on_stop.
  EXPECT_TRUE(std::equal(last.begin(), last.end(), WorkSurfacePixels()));
}

int placed_x = -1, placed_y = -1;
void RecordPlace(int x, int y) { placed_x = x, placed_y = y; }

TEST_F(SceneLoopTest, SceneStartPlacesThePointerAndReadsTheHeroMenu) {
  SceneLoopHooks hooks;
  hooks.place_pointer = &RecordPlace;
  InstallSceneLoopHooks(hooks);
  SetVariable("RUSKISMENU", 1);
  // A frame limit of 0 still runs the scene start, where the pointer is placed and the hero menu
  // variable is read; the second maintest reads it again after it is cleared.
  SceneLoop().frame_limit = 0;
  maintest();
  EXPECT_EQ(placed_x, 330 - Scene().scroll_x);
  EXPECT_EQ(placed_y, 340);
  EXPECT_EQ(Session().hero_menu, GetVariable("RUSKISMENU") != 0);
  SetVariable("RUSKISMENU", 0);
  maintest();
  EXPECT_FALSE(Session().hero_menu);
}

TEST_F(SceneLoopTest, SceneChangeBringsUpTheNextScene) {
  next_scene = "SC003";
  change_at = 3;
  SceneLoop().frame_limit = 10;
  maintest();
  EXPECT_STREQ(Scene().scene_name, "SC003.CCG");
  // The change is asked for at frame 3 and the counter still ends at the limit of 10.
  EXPECT_EQ(SceneLoop().frame_counter, 10u);  // the frame that asked for the change is not counted
}

TEST_F(SceneLoopTest, MissingSceneIsReportedAndPlayGoesOn) {
  next_scene = "SC050";
  change_at = 2;
  SceneLoop().frame_limit = 6;
  testing::internal::CaptureStderr();
  maintest();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ACTION\\SC050.PHK: not found"), std::string::npos);
  // SC050 has no PHK in the installation, so stderr names the file and play continues in SC001.
  EXPECT_STREQ(Scene().scene_name, "SC001.CCG");
  EXPECT_EQ(SceneLoop().frame_counter, 6u);
}

}  // namespace

namespace {

// What the scripts ask for at a given frame (the interpreter's requests).
enum class Ask { Nothing, Exit, Ending, Scene, GameOver };
Ask ask = Ask::Nothing;
long ask_at = -1;
void AskWhenDue() {
  // The request flags are set only at frame ask_at, and ask_at is then cleared so they are set
  // once.
  if (static_cast<long>(SceneLoop().frame_counter) != ask_at) return;
  ask_at = -1;  // once
  ScriptRequests& r = ScriptSession().requests;
  switch (ask) {
    case Ask::Exit:
      r.exit_game = 1;
      r.scene_change = 1;  // EXITGAME asks for both
      break;
    case Ask::Ending:
      r.ending = 1;
      std::snprintf(r.movie, sizeof r.movie, "%s", "OUTRO.AVX");
      break;
    case Ask::Scene:
      r.scene_change = 1;
      std::snprintf(r.next_scene, sizeof r.next_scene, "%s", "SC003.CCG");
      break;
    case Ask::GameOver:
      r.game_over_menu = 1;
      break;
    case Ask::Nothing:
      break;
  }
}

class ScriptRequestTest : public SceneLoopTest {
 protected:
  void SetUp() override {
    SceneLoopTest::SetUp();
    // Requests left over from an earlier test are cleared, and AskWhenDue replaces ChangeWhenDue
    // as the per-frame hook.
    ScriptSession().requests = ScriptRequests{};
    SceneLoopHooks hooks;
    hooks.run_macro_lines = &AskWhenDue;
    InstallSceneLoopHooks(hooks);
    SceneLoop().frame_limit = 20;
  }
};

TEST_F(ScriptRequestTest, ExitGameEndsTheSessionWhereItIs) {
  ask = Ask::Exit, ask_at = 3;
  maintest();
  EXPECT_TRUE(SceneLoop().quit);
  EXPECT_EQ(SceneLoop().frame_counter, 3u);
  EXPECT_STREQ(Scene().scene_name, "SC001.CCG");
  // The loop clears exit_game once it has acted on it.
  EXPECT_EQ(ScriptSession().requests.exit_game, 0);
}

TEST_F(ScriptRequestTest, GotoSceneBringsUpItsScene) {
  ask = Ask::Scene, ask_at = 2;
  maintest();
  EXPECT_STREQ(Scene().scene_name, "SC003.CCG");
  EXPECT_EQ(SceneLoop().frame_counter, 20u);
}

TEST_F(ScriptRequestTest, TheEndingEndsTheSessionAndIsNamed) {
  ask = Ask::Ending, ask_at = 4;
  testing::internal::CaptureStdout();
  maintest();
  // The captured stdout is thrown away; capturing only keeps the ending's output out of the test
  // log.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(SceneLoop().ended, "OUTRO.AVX");
  EXPECT_EQ(SceneLoop().frame_counter, 4u);
}

TEST_F(ScriptRequestTest, GameOverPlaysThePresentSceneAgain) {
  ask = Ask::GameOver, ask_at = 5;
  maintest();
  EXPECT_STREQ(Scene().scene_name, "SC001.CCG");
  EXPECT_EQ(SceneLoop().frame_counter, 20u);
  // The game-over flag is cleared after the present scene is loaded again.
  EXPECT_EQ(ScriptSession().requests.game_over_menu, 0);
}

}  // namespace
