// The variable commands (LET, INC, INCC, RANDOM, AUTOINCRANGE, ANYKEY)
// played through the real frame loop, judged by the variables of the dump.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/frames_fixture.h"

namespace {

using frames_test::Expected;
using frames_test::Is;

struct VariableCase {
  const char* name;
  const char* lines;    // INIT's
  int frames;
  const char* journal;  // the player's input ("": none)
  std::vector<Expected> expected;
};

// Cases print as their names.
void PrintTo(const VariableCase& c, std::ostream* os) { *os << c.name; }

class VariableLines : public frames_test::ScriptFrames, public testing::WithParamInterface<VariableCase> {};

TEST_P(VariableLines, SetTheVariables) {
  const VariableCase& k = GetParam();
  const frames_test::Played run = Play(std::string("[INIT]\n") + k.lines + "\n", k.frames, k.journal);
  frames_test::ExpectVariables(run.dump, k.expected);
}

const VariableCase kVariableCases[] = {
    {"LetValueAndVariable", "LET A 7\nLET B *A\nLET C -300", 10, "", {Is("A", 7), Is("B", 7), Is("C", -300)}},
    {"IncAndIncc", "LET A 3\nINC A\nINCC A 10\nINCC B -8", 10, "", {Is("A", 14), Is("B", -8)}},
    {"IncWrapsAtSixteenBits", "LET A 32767\nINC A\nLET B -32768\nINCC B -1", 10, "",
     {Is("A", -32768), Is("B", 32767)}},
    {"RandomOfOneValue", "RANDOM A 9 9", 5, "", {Is("A", 9)}},
    {"RandomReversedRangeGivesItsLowEnd", "RANDOM A 9 3", 5, "", {Is("A", 9)}},
    {"RandomStaysInItsRange", "RANDOM A 1 3\nRANDOM B -5 -4\nRANDOM C 0 1000", 10, "",
     {{"A", 1, 3}, {"B", -5, -4}, {"C", 0, 1000}}},
    // The frame loop advances the counter: it leaves its start and wraps
    // within its range.
    {"AutoIncRangeCountsWithinItsRange", "AUTOINCRANGE A 2 5\nLET B *A\nDONOTHING 30\nLET C *A", 60, "",
     {Is("B", 2), {"A", 2, 5}, {"C", 2, 5}}},
    {"AutoIncRangeLeavesItsStart", "AUTOINCRANGE A 2 1000\nDONOTHING 30\nLET C *A", 60, "", {{"C", 3, 1000}}},
    {"AnyKeyWithoutInput", "DONOTHING 20\nANYKEY A", 40, "", {Is("A", 0)}},
    {"AnyKeyWhileAKeyIsDown", "LET A 5\nDONOTHING 20\nANYKEY A", 40, "100 key Escape down\n9000 key Escape up\n",
     {Is("A", 1)}},
    {"AnyKeyWhileAButtonIsDown", "LET A 5\nDONOTHING 20\nANYKEY A", 40,
     "50 mouse 300 100\n100 down right\n9000 up right\n", {Is("A", 1)}},
};
INSTANTIATE_TEST_SUITE_P(Played, VariableLines, testing::ValuesIn(kVariableCases), frames_test::CaseName());

}  // namespace
