// The scene loop and the frame loop: timed macros, frame limits, scene
// changes (also to a scene missing from the installation).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/timer.h"
#include "shell/game_clock.h"
#include "shell/session_fixture.h"
#include "shell/session_loop.h"

namespace {

std::vector<std::string> activated;
void Record(const char* name) { activated.push_back(name); }

void AddMacro(const char* name) {
  SceneTables& s = Scene();
  std::snprintf(s.macro[static_cast<size_t>(s.macro_count++)].name, kMacroNameSize, "%s", name);
}

TEST(TimedMacros, CountdownActivatesCo60Co30Co10) {
  Scene() = *std::make_unique<SceneTables>();
  for (const char* n : {"CO60", "CO30", "CO10"}) AddMacro(n);
  InstallSceneLoopHooks({&Record});
  activated.clear();
  GameClock().general_countdown = -1;
  RunTimedMacros();
  EXPECT_EQ(activated, (std::vector<std::string>{"CO60", "CO30", "CO10"}));  // 3000 is both
  activated.clear();
  for (int16_t v : {2999, 2000, 1500, 1200, 601}) {
    GameClock().general_countdown = v;
    RunTimedMacros();
  }
  EXPECT_EQ(activated, (std::vector<std::string>{"CO30", "CO10", "CO10"}));
  InstallSceneLoopHooks({});
}

std::string next_scene;
long change_at = -1;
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
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
    ResetSceneLoop();
    SceneLoopHooks hooks;
    hooks.run_macro_lines = &ChangeWhenDue;
    InstallSceneLoopHooks(hooks);
    ASSERT_EQ(StartSession(Setup()), "");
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
  EXPECT_GE(TimerTicks(), 11u * 2);  // every frame but the last waits two ticks or more
}

TEST_F(SceneLoopTest, SceneChangeBringsUpTheNextScene) {
  next_scene = "SC003";
  change_at = 3;
  SceneLoop().frame_limit = 10;
  maintest();
  EXPECT_STREQ(Scene().scene_name, "SC003.CCG");
  EXPECT_EQ(SceneLoop().frame_counter, 10u);  // the frame that asked for the change is not counted
}

TEST_F(SceneLoopTest, MissingSceneIsReportedAndPlayGoesOn) {
  next_scene = "SC050";
  change_at = 2;
  SceneLoop().frame_limit = 6;
  testing::internal::CaptureStderr();
  maintest();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ACTION\\SC050.PHK: not found"), std::string::npos);
  EXPECT_STREQ(Scene().scene_name, "SC001.CCG");
  EXPECT_EQ(SceneLoop().frame_counter, 6u);
}

}  // namespace
