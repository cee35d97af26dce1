// Scripts played through the real frame loop: a few lines compiled into a
// small scene of the test installation, the engine's own wiring, the virtual
// clock, and the player's input as a journal replayed by the message loop.
// Each run is judged by the state dump of its last frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/frames_fixture.h"

namespace {

using frames_test::Played;
using frames_test::ScriptFrames;

// ACTIVEMACROAT counts frames once each: the macro runs in the frame its
// count is reached. INIT schedules in frame 1, the count starts in frame 2.
struct Scheduled {
  const char* name;
  int count, frames;
  int fired;
};

class ScheduledMacro : public ScriptFrames, public testing::WithParamInterface<Scheduled> {};

TEST_P(ScheduledMacro, RunsWhenItsFramesHavePassed) {
  const Scheduled& k = GetParam();
  const std::string script = "[INIT]\nACTIVEMACROAT LATER " + std::to_string(k.count) + "\n[LATER]\nLET FIRED 1\n";
  const Played run = Play(script, k.frames);
  EXPECT_EQ(run.dump["variables"]["FIRED"], k.fired);
}

const Scheduled kScheduled[] = {
    {"HundredNotYetAfterHundredFrames", 100, 100, 0},
    {"HundredInFrameHundredAndOne", 100, 101, 1},
    {"HundredNotAtHalfTime", 100, 60, 0},
    {"OneInFrameTwo", 1, 2, 1},
    {"ZeroAtTheNextFrame", 0, 2, 1},
    {"NegativeAtTheNextFrame", -5, 2, 1},
};
INSTANTIATE_TEST_SUITE_P(Frames, ScheduledMacro, testing::ValuesIn(kScheduled),
                         [](const auto& info) { return std::string(info.param.name); });

// A macro whose last line is WALKTO RUSK leaves the hero standing where he
// is when it ends: a walk it did not wait for stops there.
struct LastWalk {
  const char* name;
  const char* walk;  // the macro's last line ("-" waits for the walk)
  int x_min, x_max;  // where he stands at the end
};

class WalkAsLastLine : public ScriptFrames, public testing::WithParamInterface<LastWalk> {};

TEST_P(WalkAsLastLine, LeavesTheHeroStanding) {
  const LastWalk& k = GetParam();
  const Played run =
      Play(std::string("[INIT]\nSETPERSONDATA RUSK 2 3.0 470 8\nSETPOSITION RUSK 100 400\n") + k.walk + "\n", 300);
  const nlohmann::json& hero = run.dump["hero"];
  EXPECT_EQ(hero["walking"], false);
  EXPECT_GE(hero["x"].get<int>(), k.x_min);
  EXPECT_LE(hero["x"].get<int>(), k.x_max);
  EXPECT_EQ(hero["y"], 400);
}

const LastWalk kLastWalks[] = {
    {"NotWaitedForStopsAtOnce", "WALKTO RUSK 500 400 x", 100, 120},
    {"WaitedForEndsAtItsTarget", "WALKTO RUSK 500 400 -", 500, 500},
};
INSTANTIATE_TEST_SUITE_P(Hero, WalkAsLastLine, testing::ValuesIn(kLastWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's click in the scene stops an out macro: its destructor runs
// and the hero walks at the plain step delay again, whatever the macro set.
TEST_F(ScriptFrames, AClickStopsAnOutMacroAndItsStepDelay) {
  const Played run = Play(
      "[INIT]\nSETPOSITION RUSK 100 400\nACTIVEMACRO SLOW\n"
      "[SLOW]\nUNLOCK\nOUTMACRO\nSETPERSONDATA RUSK 40 3.0 470 8\nWALKTO RUSK 600 400 -\n"
      "[~SLOW]\nLET STOPPED 1\n",
      150, "500 mouse 300 300\n600 down left\n650 up left\n5000 mouse 300 300\n");  // the last keeps the journal on
  EXPECT_EQ(run.dump["variables"]["STOPPED"], 1);
  EXPECT_EQ(run.step_delay, kOutMacroStepDelay);
}

// PAUSE stops the other macros and holds its own until the player presses
// Enter (either Enter key); other keys do not end it.
struct PauseKeys {
  const char* name;
  const char* key;  // its name in a journal
  int after;        // the line after PAUSE ran
};

class Pause : public ScriptFrames, public testing::WithParamInterface<PauseKeys> {};

TEST_P(Pause, EndsOnEnter) {
  const PauseKeys& k = GetParam();
  const std::string keys = std::string("300 key ") + k.key + " down\n350 key " + k.key + " up\n5000 mouse 300 300\n";
  const Played run =
      Play("[INIT]\nACTIVEMACRO OTHER\nPAUSE\nLET AFTER 1\n[OTHER]\nDONOTHING 50\nLET FIRED 1\n", 150, keys);
  EXPECT_EQ(run.dump["variables"]["AFTER"], k.after);
  EXPECT_EQ(run.dump["variables"]["FIRED"], 0);  // stopped by the pause
}

const PauseKeys kPauseKeys[] = {
    {"Return", "Return", 1},
    {"KeypadEnter", "Keypad Enter", 1},
    {"Space", "Space", 0},
    {"Escape", "Escape", 0},
};
INSTANTIATE_TEST_SUITE_P(Keys, Pause, testing::ValuesIn(kPauseKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// What a script asks for ends or changes the scene on the frame it runs (a
// frame that ends the scene is not counted); a scene missing from the
// installation is reported and play goes on; game over plays the scene again.
struct Request {
  const char* name;
  const char* lines;     // run by INIT from its first frame
  const char* scene;     // where the session is at its end
  long frames;           // frames counted at the end (of 20)
  bool quit;             // the session was asked to end
  const char* ended;     // the ending's movie
  const char* reported;  // on standard error
};

class ScriptRequests : public ScriptFrames, public testing::WithParamInterface<Request> {};

TEST_P(ScriptRequests, EndOrChangeTheScene) {
  const Request& r = GetParam();
  Start(std::string("[INIT]\n") + r.lines + "\n", 20);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  PlayScenes();
  testing::internal::GetCapturedStdout();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(Scene().scene_name, r.scene);
  EXPECT_EQ(static_cast<long>(SceneLoop().frame_counter), r.frames);
  EXPECT_EQ(SceneLoop().quit, r.quit);
  EXPECT_EQ(SceneLoop().ended, r.ended);
  if (*r.reported) {
    EXPECT_NE(errors.find(r.reported), std::string::npos) << errors;
  }
  EXPECT_EQ(ScriptSession().requests.exit_game, 0);
  EXPECT_EQ(ScriptSession().requests.game_over_menu, 0);
}

const Request kRequests[] = {
    {"ExitGame", "EXITGAME", "SC009.CCG", 0, true, "", ""},
    {"GotoScene", "GOTOSCENE SC003", "SC003.CCG", 20, true, "", ""},
    {"MissingScene", "GOTOSCENE SC050", "SC009.CCG", 20, true, "", "ACTION\\SC050.PHK: not found"},
    {"Ending", "RUNAVX OUTRO.AVX -", "SC009.CCG", 0, false, "OUTRO.AVX", ""},
    {"GameOver", "IF FIRED 0\nLET FIRED 1\nGAMEOVER\nENDIF", "SC009.CCG", 20, true, "", ""},
    {"GameOverAtEveryStartStillEnds", "GAMEOVER", "SC009.CCG", 20, true, "", ""},
};
INSTANTIATE_TEST_SUITE_P(Played, ScriptRequests, testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
