// The scene loop and the frame loop: timed macros, frame limits, the last
// frame, the pointer and the hero menu at scene start (what scripts ask of the
// loop is played in script_frames_test.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/script/interpreter.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "platform/timer.h"
#include "game/session/game_clock.h"
#include "game/session_fixture.h"
#include "game/session/session_loop.h"
#include "platform/input.h"

namespace {

void AddMacro(const char* name) {
  SceneTables& s = Scene();
  std::snprintf(s.macro[static_cast<size_t>(s.macro_count++)].name, kMacroNameSize, "%s", name);
}

// The macros RunTimedMacros made active, in the order of the table.
std::vector<std::string> Activated() {
  std::vector<std::string> out;
  for (int i = 0; i < Scene().macro_count; ++i)
    if (Interp().run[static_cast<size_t>(i)].active) out.push_back(Scene().macro[static_cast<size_t>(i)].name);
  ResetInterpreter();
  return out;
}

TEST(TimedMacros, CountdownActivatesCo60Co30Co10) {
  Scene() = *std::make_unique<SceneTables>();
  ResetInterpreter();
  for (const char* n : {"CO60", "CO30", "CO10"}) AddMacro(n);
  GameClock().general_countdown = -1;
  RunTimedMacros();
  EXPECT_EQ(Activated(), (std::vector<std::string>{"CO60", "CO30", "CO10"}));  // 3000 is both
  const std::pair<int16_t, std::vector<std::string>> cases[] = {
      {2999, {}}, {2000, {"CO30"}}, {1500, {"CO10"}}, {1200, {"CO10"}}, {601, {}}};
  for (const auto& [value, expected] : cases) {
    GameClock().general_countdown = value;
    RunTimedMacros();
    EXPECT_EQ(Activated(), expected) << value;
  }
}

class SceneLoopTest : public session_test::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
    ASSERT_EQ(InitInput(nullptr), 0);
    ASSERT_EQ(InitMouse(0, 0, 0, 0, 0, 0), 0);
    ResetSceneLoop();
    ASSERT_EQ(StartSession(InstallationSetup()), "");
  }
  void TearDown() override {
    StopInput();
    DoneTimers();
    Installation::TearDown();
  }
};

TEST_F(SceneLoopTest, FrameLimitEndsTheSession) {
  SceneLoop().frame_limit = 12;
  PlayScenes();
  EXPECT_EQ(SceneLoop().frame_counter, 12u);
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
  PlayScenes();
  EndSession();
  EXPECT_EQ(calls, 1);
  EXPECT_GT(sprites_at_stop, 2);  // more than the session's frame and pointer
  ASSERT_EQ(last.size(), pixels);
  EXPECT_TRUE(std::equal(last.begin(), last.end(), WorkSurfacePixels()));
}

TEST_F(SceneLoopTest, SceneStartPlacesThePointerAndReadsTheHeroMenu) {
  SetVariable("RUSKISMENU", 1);
  SceneLoop().frame_limit = 0;
  PlayScenes();
  EXPECT_EQ(MouseXPos(), 330 - Scene().scroll_x);
  EXPECT_EQ(MouseYPos(), 340);
  EXPECT_EQ(Session().hero_menu, GetVariable("RUSKISMENU") != 0);
  SetVariable("RUSKISMENU", 0);
  PlayScenes();
  EXPECT_FALSE(Session().hero_menu);
}

}  // namespace
