// The talk commands (TALK, HIDETALK, DIALOG, IFANSWER) played through the
// real frame loop: the player skips a text or picks an answer by clicks of
// the journal; judged by the variables the lines after the talk set and the
// text and menu the last frame shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/frames_fixture.h"
#include "game/talk/talk.h"

namespace {

using frames_test::Expected;
using frames_test::Is;

// Two talks and a dialogue of two answers (talks 200 and 201). Its menu
// rows stand at x 6, y 417 and 441, 25 high (narrow: the test installation
// has no fonts).
constexpr const char* kTalks =
    "10 Hello,_stranger. 2 T10.WAV\n"
    "20 Good_evening. 2 T20.WAV\n"
    "Q 200 2 Who_are_you? 1 Q1.WAV Goodbye. 1 Q2.WAV\n";

// A click at (x, y) half a second into the scene, the button held as a
// player holds it; the journal kept on to the end.
std::string ClickAt(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "500 mouse " + at + "\n600 down left\n800 up left\n9000 mouse " + at + "\n";
}

struct TalkCase {
  const char* name;
  const char* lines;  // INIT's
  int frames;
  std::string journal;
  std::vector<Expected> expected;
  bool text_shown;    // at the end
  const char* text;   // the text held ("": any)
  bool menu_open;
};

// Cases print as their names.
void PrintTo(const TalkCase& c, std::ostream* os) { *os << c.name; }

class TalkLines : public frames_test::ScriptFrames, public testing::WithParamInterface<TalkCase> {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    scene_files_ = {{"SC009.DCN", frames_test::Scrambled(kTalks)}};
    at_last_frame_ = [this] { talk_ = TalkState(); };
  }
  TalkStateData talk_;
};

TEST_P(TalkLines, SpeakAndAnswer) {
  const TalkCase& k = GetParam();
  const frames_test::Played run = Play(std::string("[INIT]\nSETPOSITION RUSK 300 400\n") + k.lines + "\n", k.frames,
                                       k.journal);
  frames_test::ExpectVariables(run.dump, k.expected);
  EXPECT_EQ(talk_.text_shown != 0, k.text_shown);
  if (*k.text) {
    EXPECT_STREQ(talk_.text, k.text);
  }
  EXPECT_EQ(talk_.menu_open != 0, k.menu_open);
}

const TalkCase kTalkCases[] = {
    // A waited talk lasts as long as its speech (without a sample: its text
    // length / 10 seconds), unless the player clicks.
    {"WaitedTalkHoldsItsMacro", "TALK RUSK 10 0 -\nLET A 1", 60, "", {Is("A", 0)}, true, "Hello, stranger.", false},
    {"WaitedTalkEndsWithItsSpeech", "TALK RUSK 10 0 -\nLET A 1", 300, "", {Is("A", 1)}, false, "", false},
    {"AClickEndsAWaitedTalk", "TALK RUSK 10 0 -\nLET A 1", 60, ClickAt(300, 300), {Is("A", 1)}, false, "", false},
    {"TalkNotWaitedForLetsTheMacroRunOn", "TALK RUSK 10 0 x\nLET A 1\nDONOTHING 300", 10, "", {Is("A", 1)}, true,
     "Hello, stranger.", false},
    {"TalkNotWaitedForEndsByTime", "TALK RUSK 10 0 x\nLET A 1", 300, "", {Is("A", 1)}, false, "", false},
    {"NextTalkReplacesTheText", "TALK RUSK 10 0 x\nTALK RUSK 20 0 x\nDONOTHING 300", 10, "", {}, true,
     "Good evening.", false},
    {"HideTalk", "TALK RUSK 10 0 x\nHIDETALK\nDONOTHING 300", 10, "", {}, false, "", false},
    {"DialogWaitsForAnAnswer", "DIALOG RUSK 200\nLET A 1", 150, "", {Is("A", 0)}, true, "", true},
    {"FirstAnswer", "DIALOG RUSK 200\nIFANSWER 200 0\nLET A 1\nENDIF\nIFANSWER 200 1\nLET B 1\nENDIF\nLET C 1", 300,
     ClickAt(8, 429), {Is("A", 1), Is("B", 0), Is("C", 1)}, false, "", false},
    {"SecondAnswer", "DIALOG RUSK 200\nIFANSWER 200 0\nLET A 1\nENDIF\nIFANSWER 200 1\nLET B 1\nENDIF\nLET C 1", 300,
     ClickAt(8, 453), {Is("A", 0), Is("B", 1), Is("C", 1)}, false, "", false},
};
INSTANTIATE_TEST_SUITE_P(Played, TalkLines, testing::ValuesIn(kTalkCases), frames_test::CaseName());

}  // namespace
