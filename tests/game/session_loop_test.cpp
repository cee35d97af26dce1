// The scene loop and the frame loop: timed macros, frame limits, scene
// changes (also to a scene missing from the installation).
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
#include "scene/scene_local.h"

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
      {2999, {}}, {2000, {"CO30", "CO10"}}, {1500, {"CO10"}}, {1200, {}}, {601, {}}};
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
    ResetSceneLoop();
    ASSERT_EQ(StartSession(Setup()), "");
  }
  void TearDown() override {
    DoneTimers();
    Installation::TearDown();
  }
  // The first scene plays `script` instead of its own macros.
  static void Play(const std::string& script) {
    scene_internal::CompileMacros(Scene(), {reinterpret_cast<const uint8_t*>(script.data()), script.size()},
                                  "T.MCC");
  }
};

TEST_F(SceneLoopTest, FrameLimitEndsTheSession) {
  SceneLoop().frame_limit = 12;
  maintest();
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
  maintest();
  EndSession();
  EXPECT_EQ(calls, 1);
  EXPECT_GT(sprites_at_stop, 2);  // more than the session's frame and pointer
  ASSERT_EQ(last.size(), pixels);
  EXPECT_TRUE(std::equal(last.begin(), last.end(), WorkSurfacePixels()));
}

TEST_F(SceneLoopTest, SceneStartPlacesThePointerAndReadsTheHeroMenu) {
  SetVariable("RUSKISMENU", 1);
  SceneLoop().frame_limit = 0;
  maintest();
  EXPECT_EQ(MouseXPos(), 330 - Scene().scroll_x);
  EXPECT_EQ(MouseYPos(), 340);
  EXPECT_EQ(Session().hero_menu, GetVariable("RUSKISMENU") != 0);
  SetVariable("RUSKISMENU", 0);
  maintest();
  EXPECT_FALSE(Session().hero_menu);
}

// What a script asks for ends or changes the scene on the frame it runs;
// a scene missing from the installation is reported and play goes on.
struct RequestCase {
  const char* name;
  const char* request;   // the line INIT runs after waiting two frames
  const char* scene;     // where the session is at its end
  long frames;           // frames counted at the end (of 20)
  bool quit;
  const char* ended;     // the ending's movie
  const char* reported;  // on standard error
};

class ScriptRequestTest : public SceneLoopTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(ScriptRequestTest, EndsOrChangesTheScene) {
  const RequestCase& c = GetParam();
  Play(std::string("[INIT]\nDONOTHING 2\n") + c.request + "\n");
  SceneLoop().frame_limit = 20;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  maintest();
  testing::internal::GetCapturedStdout();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(Scene().scene_name, c.scene);
  EXPECT_EQ(static_cast<long>(SceneLoop().frame_counter), c.frames);
  EXPECT_EQ(SceneLoop().quit, c.quit);
  EXPECT_EQ(SceneLoop().ended, c.ended);
  if (*c.reported) EXPECT_NE(errors.find(c.reported), std::string::npos) << errors;
  EXPECT_EQ(ScriptSession().requests.exit_game, 0);
  EXPECT_EQ(ScriptSession().requests.game_over_menu, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ScriptRequestTest,
    testing::Values(RequestCase{"ExitGame", "EXITGAME", "SC001.CCG", 2, true, "", ""},
                    RequestCase{"GotoScene", "GOTOSCENE SC003", "SC003.CCG", 20, true, "", ""},
                    RequestCase{"MissingScene", "GOTOSCENE SC050", "SC001.CCG", 20, true, "",
                                "ACTION\\SC050.PHK: not found"},
                    RequestCase{"Ending", "RUNAVX OUTRO.AVX -", "SC001.CCG", 2, false, "OUTRO.AVX", ""},
                    RequestCase{"GameOver", "GAMEOVER", "SC001.CCG", 20, true, "", ""}),
    [](const testing::TestParamInfo<RequestCase>& i) { return std::string(i.param.name); });

}  // namespace
