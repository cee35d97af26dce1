// The flow commands (IF, IFF, IFMOUSEXM/W, ACTIVEMACRO and the macro
// switches, WAITWHILE, DONOTHING, destructors) played through the real frame
// loop, judged by the variables the lines they let run set.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/frames_fixture.h"

namespace {

using frames_test::Expected;
using frames_test::Is;

struct FlowCase {
  const char* name;
  const char* script;   // whole macros
  int frames;
  const char* journal;  // the player's input ("": none)
  std::vector<Expected> expected;
};

// Cases print as their names.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class FlowLines : public frames_test::ScriptFrames, public testing::WithParamInterface<FlowCase> {};

TEST_P(FlowLines, RunTheLinesTheyShould) {
  const FlowCase& k = GetParam();
  const frames_test::Played run = Play(k.script, k.frames, k.journal);
  frames_test::ExpectVariables(run.dump, k.expected);
}

// A click in the scene, then the journal kept on to the end of the run.
constexpr const char* kClick = "500 mouse 300 300\n600 down left\n650 up left\n9000 mouse 300 300\n";

const FlowCase kFlowCases[] = {
    {"IfRunsOrSkipsItsBlock",
     "[INIT]\nLET A 1\nIF A 1\nLET B 1\nENDIF\nIF A 2\nLET C 1\nENDIF\nLET D 1\n", 20, "",
     {Is("B", 1), Is("C", 0), Is("D", 1)}},
    {"SkippedIfSkipsTheBlocksInside",
     "[INIT]\nIF A 1\nLET B 1\nIF A 0\nLET C 1\nENDIF\nLET C 2\nENDIF\nLET D 1\n", 20, "",
     {Is("B", 0), Is("C", 0), Is("D", 1)}},
    {"IffComparesBothWays",
     "[INIT]\nLET A 5\nIFF A > 3\nLET B 1\nENDIF\nIFF A < 3\nLET C 1\nENDIF\nIFF A = 5\nLET D 1\nENDIF\n", 20, "",
     {Is("B", 1), Is("C", 0), Is("D", 1)}},
    {"ActiveMacroRunsAnother", "[INIT]\nACTIVEMACRO OTHER\nLET B 1\n[OTHER]\nDONOTHING 3\nLET A 1\n", 20, "",
     {Is("A", 1), Is("B", 1)}},
    {"DeactiveMacroStopsAnother",
     "[INIT]\nACTIVEMACRO OTHER\nDEACTIVEMACRO OTHER\n[OTHER]\nDONOTHING 3\nLET A 1\n", 20, "", {Is("A", 0)}},
    {"DeactiveSelfEndsItsMacro", "[INIT]\nLET A 1\nDEACTIVESELF\nLET B 1\n", 20, "", {Is("A", 1), Is("B", 0)}},
    {"ReactiveSelfStartsItsMacroAgain", "[INIT]\nINC A\nIF A 3\nDEACTIVESELF\nENDIF\nREACTIVESELF\n", 40, "",
     {Is("A", 3)}},
    {"BlockedMacroIsNotStarted", "[INIT]\nBLOCKMACRO OTHER\nACTIVEMACRO OTHER\nLET B 1\n[OTHER]\nLET A 1\n", 20, "",
     {Is("A", 0), Is("B", 1)}},
    {"UnblockedMacroStartsAgain",
     "[INIT]\nBLOCKMACRO ALL\nUNBLOCKMACRO OTHER\nACTIVEMACRO OTHER\nACTIVEMACRO THIRD\n[OTHER]\nLET A 1\n"
     "[THIRD]\nLET B 1\n",
     20, "", {Is("A", 1), Is("B", 0)}},
    {"WaitWhileHoldsUntilAnotherMacroChangesIt",
     "[INIT]\nACTIVEMACRO OTHER\nWAITWHILE A 0\nLET B *C\n[OTHER]\nDONOTHING 10\nLET C 7\nLET A 1\n", 40, "",
     {Is("B", 7)}},
    {"DoNothingHoldsItsFrames", "[INIT]\nDONOTHING 30\nLET A 1\n", 25, "", {Is("A", 0)}},
    {"DoNothingEndsAfterItsFrames", "[INIT]\nDONOTHING 30\nLET A 1\n", 40, "", {Is("A", 1)}},
    // A click stops an out macro and starts its destructor: the one it
    // named, else "~" and its own name.
    {"ClickStartsTheNamedDestructor",
     "[INIT]\nACTIVEMACRO SLOW\n[SLOW]\nOUTMACRO\nMACRODESTRUCTOR GONE\nDONOTHING 100\nLET B 1\n[GONE]\nLET A 1\n"
     "[~SLOW]\nLET C 1\n",
     150, kClick, {Is("A", 1), Is("B", 0), Is("C", 0)}},
    {"NormalMacroIsNotStoppedByAClick",
     "[INIT]\nACTIVEMACRO SLOW\n[SLOW]\nOUTMACRO\nNORMALMACRO\nDONOTHING 100\nLET B 1\n[~SLOW]\nLET A 1\n", 150,
     kClick, {Is("A", 0), Is("B", 1)}},
    {"IfMouseXAtMostLeft",
     "[INIT]\nDONOTHING 30\nIFMOUSEXM 200\nLET A 1\nENDIF\nIFMOUSEXW 200\nLET B 1\nENDIF\n", 50,
     "300 mouse 100 300\n9000 mouse 100 300\n", {Is("A", 1), Is("B", 0)}},
    {"IfMouseXAtLeastRight",
     "[INIT]\nDONOTHING 30\nIFMOUSEXM 200\nLET A 1\nENDIF\nIFMOUSEXW 200\nLET B 1\nENDIF\n", 50,
     "300 mouse 400 300\n9000 mouse 400 300\n", {Is("A", 0), Is("B", 1)}},
};
INSTANTIATE_TEST_SUITE_P(Played, FlowLines, testing::ValuesIn(kFlowCases), frames_test::CaseName());

}  // namespace
