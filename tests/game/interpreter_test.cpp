// The line cycle, blocks, waiting and activation, as small scripts run for a
// number of frames with "M" started.
#include <gtest/gtest.h>

#include "game/script/commands.h"
#include "game/figures/hero.h"
#include "script_fixture.h"

using namespace script_test;

namespace {

// A named script, the number of frames to run after M is started, and the expected values of A to
// D. Variables the script never sets stay 0.
struct Case {
  const char* name;
  const char* script;
  int frames;
  int a, b, c, d;  // the variables afterwards
};

class ScriptCase : public ScriptTest, public testing::WithParamInterface<Case> {};

TEST_P(ScriptCase, VariablesAfterFrames) {
  const Case& k = GetParam();
  Load(k.script);
  ASSERT_TRUE(ActiveMacro("M"));
  Frames(k.frames);
  EXPECT_EQ(Var("A"), k.a);
  EXPECT_EQ(Var("B"), k.b);
  EXPECT_EQ(Var("C"), k.c);
  EXPECT_EQ(Var("D"), k.d);
}

// Each macro runs one line per frame. Arithmetic: LET B *A copies A's 5, INC makes it 6, and INCC
// C 7 then -9 gives -2, all in five frames. DONOTHING 3 holds its line through frames 2 to 4, so
// LET runs at frame 5. RANDOM A 5 2 gives 5. P, which stands before M, first runs on the frame
// after its activation; Q, which stands after M, runs in the same frame.
const Case kCases[] = {
    {"Arithmetic", "[M] LET A 5 LET B *A INC B INCC C 7 INCC C -9", 5, 5, 6, -2, 0},
    {"IncWrapsAt16Bits", "[M] LET A 32767 INC A", 2, -32768, 0, 0, 0},
    {"IfHoldsAndFails", "[M] LET A 1 IF A 1 LET B 1 ENDIF IF A 2 LET C 1 ENDIF LET D 1", 6, 1, 1, 0, 1},
    {"FailingOuterIfSkipsInnerBlocks",
     "[M] IF A 1 IF A 0 LET B 1 ENDIF IFF A = 0 LET B 2 ENDIF IFMOUSEXM 5 LET B 3 ENDIF "
     "IFMOUSEXW 5 ENDIF IFANSWER 1 1 ENDIF LET C 1 ENDIF LET D 1",
     2, 0, 0, 0, 1},
    {"IffOperators", "[M] LET A 5 IFF A > 4 INC B ENDIF IFF A = 5 INC B ENDIF IFF A < 6 INC B ENDIF", 10, 5, 3, 0, 0},
    {"IffWithoutOperatorSkips", "[M] IFF A ! 0 LET B 1 ENDIF LET C 1", 2, 0, 0, 1, 0},
    {"DoNothingThreeHoldsThreeFrames", "[M] DONOTHING 3 LET A 1", 4, 0, 0, 0, 0},
    {"DoNothingThreeGoesOnAtTheFourthCall", "[M] DONOTHING 3 LET A 1", 5, 1, 0, 0, 0},
    {"DoNothingZeroGoesOnAtOnce", "[M] DONOTHING 0 LET A 1", 2, 1, 0, 0, 0},
    {"DoNothingTwiceCountsAgain", "[M] DONOTHING 1 INC A DONOTHING 1 INC A", 5, 1, 0, 0, 0},
    {"WaitWhileHolds", "[M] WAITWHILE A 0 LET B 1", 5, 0, 0, 0, 0},
    {"WaitWhileEnds", "[M] LET A 1 WAITWHILE A 0 LET B 1", 3, 1, 1, 0, 0},
    {"RandomOfOneValue", "[M] RANDOM A 4 4", 1, 4, 0, 0, 0},
    {"RandomReversedRangeTakesLowEnd", "[M] RANDOM A 5 2", 1, 5, 0, 0, 0},
    {"DuplicateNameFirstBlocked", "[M] BLOCKMACRO X ACTIVEMACRO X [X] LET A 1 [X] LET A 2", 2, 2, 0, 0, 0},
    {"BlockedThenUnblockedAll", "[M] BLOCKMACRO X ACTIVEMACRO X UNBLOCKMACRO ALL ACTIVEMACRO X [X] INC A", 6, 1, 0, 0, 0},
    {"SelfActivationSkipsFirstLine", "[M] INC A ACTIVEMACRO M INC B", 6, 1, 0, 0, 0},
    {"ReactiveSelfAsLastLine", "[M] INC A REACTIVESELF", 4, 2, 0, 0, 0},
    {"DeactiveSelfEnds", "[M] INC A DEACTIVESELF INC A", 5, 1, 0, 0, 0},
    {"DeactiveMacroByName", "[M] ACTIVEMACRO N DEACTIVEMACRO N [N] INC A INC A INC A", 6, 1, 0, 0, 0},
    {"EarlierMacroRunsNextFrame", "[P] INC A [M] ACTIVEMACRO P ACTIVEMACRO Q [Q] INC B", 1, 0, 0, 0, 0},
    {"LaterMacroRunsSameFrame", "[P] INC A [M] ACTIVEMACRO P ACTIVEMACRO Q [Q] INC B", 2, 1, 1, 0, 0},
    {"IfWithoutEndifStaysInItsMacro", "[M] IF A 1 LET B 1 [N] ENDIF LET C 1", 4, 0, 0, 0, 0},
};

// The generator uses each case's name as the test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

using Interpreter = ScriptTest;

// M is followed at once by [N], so it has no lines and ends on its first call.
TEST_F(Interpreter, MacroWithoutLinesEndsAtItsFirstCall) {
  Load("[M] [N] INC A");
  ActiveMacro("M");
  Frames(1);
  EXPECT_FALSE(Run("M").active);
}

// One cycle is four frames: INC A, the bad line, INC B and REACTIVESELF. Eight frames therefore
// give A 2 and B 2, while the bad line's message appears only once.
TEST_F(Interpreter, UnknownCodeIsReportedOnceAndSkipped) {
  Load("[M] INC A INC A INC B REACTIVESELF");
  Scene().line[1].code = 31;  // a code no command has
  ActiveMacro("M");
  Frames(8);
  EXPECT_EQ(Var("A"), 2);
  EXPECT_EQ(Var("B"), 2);
  EXPECT_EQ(CountTraces("Nierozpoznana komenda : 31 w 0"), 1);
}

// INCLUDE has no handler: it is reported with its code 96 and skipped, and INC A still runs on
// frame 2.
TEST_F(Interpreter, IncludeHasNoHandlerAndIsReported) {
  Load("[M] INCLUDE X INC A");
  ActiveMacro("M");
  Frames(2);
  EXPECT_EQ(Var("A"), 1);
  EXPECT_TRUE(Traces("Nierozpoznana komenda : 96"));
}

TEST_F(Interpreter, BadVariableIndexDoesNothingAndIsReported) {
  Load("[M] LET A 3 INC A");
  // The parameters are set to indices out of range on both sides. Both lines then change nothing,
  // and each value appears in a trace.
  Scene().line[0].par[2] = 600;
  Scene().line[1].par[2] = -3;
  ActiveMacro("M");
  Frames(2);
  EXPECT_EQ(Var("A"), 0);
  EXPECT_TRUE(Traces("variable 600"));
  EXPECT_TRUE(Traces("variable -3"));
}

// The ENDIF lies in N, not M: M ends with a report, and N is never started.
TEST_F(Interpreter, MissingEndifIsReported) {
  Load("[M] IF A 1 LET B 1 [N] ENDIF LET C 1");
  ActiveMacro("M");
  Frames(3);
  EXPECT_FALSE(Run("M").active);
  EXPECT_FALSE(Run("N").active);
  EXPECT_TRUE(Traces("IF without its ENDIF"));
}

// The script's last line is the WALKTO, and the next frame ends the walk with the hero still
// placed.
TEST_F(Interpreter, WalkToRuskAsLastLineLeavesTheHeroStanding) {
  ResetHero();
  Hero().step_length = 10;
  Load("[M] WALKTO RUSK 300 20 x");
  ActiveMacro("M");
  Frames(1);
  ASSERT_TRUE(Hero().walking);  // no figures run here: he stays on his way
  Frames(1);
  EXPECT_FALSE(Hero().walking);
  EXPECT_TRUE(Hero().placed);
}

// DeActiveOutMacros(-1) stops both macros. M's destructor is the one named "~M", while K names D
// through MACRODESTRUCTOR; each runs once, and step_delay goes from 40 to 5.
TEST_F(Interpreter, OutMacrosStopAndStartTheirDestructors) {
  ResetHero();
  Hero().step_delay = 40;
  Load("[M] OUTMACRO DONOTHING 100 [~M] INC A [K] MACRODESTRUCTOR D OUTMACRO DONOTHING 100 [D] INC B");
  ActiveMacro("M"), ActiveMacro("K");
  Frames(3);
  DeActiveOutMacros(-1);
  Frames(1);
  EXPECT_FALSE(Run("M").active);
  EXPECT_FALSE(Run("K").active);
  EXPECT_EQ(Var("A"), 1);
  EXPECT_EQ(Var("B"), 1);
  EXPECT_EQ(Hero().step_delay, 5);
}

TEST_F(Interpreter, DestructorOfALongNameFits) {
  // The macro name takes kMacroNameSize - 1 characters, and the destructor looked up is "~" plus
  // that whole name. The declared "~" macro keeps one character fewer, so it must not match.
  std::string name(kMacroNameSize - 1, 'Q');
  Load("[" + name + "] OUTMACRO DONOTHING 9 [~" + name.substr(0, kMacroNameSize - 2) + "] INC A");
  ActiveMacro(name.c_str());
  Frames(2);
  DeActiveOutMacros(-1);
  Frames(1);
  EXPECT_EQ(Var("A"), 0);  // "~" + 59 characters names no macro of at most 59
}

TEST_F(Interpreter, PreRunsToItsEnd) {
  Load("[PRE] INC A INC A LET B 7");
  // RunPreMacro runs every line of PRE within one call, so no Frames call is needed.
  RunPreMacro();
  EXPECT_EQ(Var("A"), 2);
  EXPECT_EQ(Var("B"), 7);
  EXPECT_FALSE(Run("PRE").active);
}

// WAITWHILE A 0 would wait forever, so RunPreMacro must stop PRE and report it.
TEST_F(Interpreter, PreThatNeverEndsIsStopped) {
  Load("[PRE] WAITWHILE A 0");
  RunPreMacro();
  EXPECT_FALSE(Run("PRE").active);
  EXPECT_TRUE(Traces("PRE (0): still running"));
}

TEST_F(Interpreter, WakingNeverDrivesThePendingCountBelowZero) {
  Load("[M] INC A");
  ActiveMacro("M");
  Run("M").ready = 0;
  // Two wakes for one owner leave pending at 0 instead of -1, and make the macro ready. Owners -1
  // and 500 name no macro and must change nothing.
  WakeOwner(0), WakeOwner(0);
  EXPECT_EQ(Run("M").pending, 0);
  EXPECT_TRUE(Run("M").ready);
  WakeOwner(-1), WakeOwner(500);  // no such macro: nothing
}

TEST_F(Interpreter, ActivationResetsTheWaitCountdown) {
  Load("[M] DONOTHING 5 INC A [K] DEACTIVEMACRO M ACTIVEMACRO M");
  ActiveMacro("M");
  Frames(2);  // M counts down 5 -> 3
  ActiveMacro("K");
  Frames(3);  // K stops M, starts it again; M runs its first line anew
  // After K restarts M, its DONOTHING reloads 5 and counts once, giving 4, rather than resuming
  // from the old count.
  EXPECT_EQ(Run("M").countdown, 4);  // a fresh DONOTHING: loaded 5 and counted once
}

TEST_F(Interpreter, TraceNamesMacroLineAndValues) {
  SetLineTrace(true);
  Load("[M] LET A 5");
  ActiveMacro("M");
  Frames(1);
  // The trace names the macro, its index and the line, then the command with its first name and
  // its parameters.
  EXPECT_TRUE(Traces("M (0) line 0: LET n1=A p1=5 p2=0 p5=0")) << (Traced().empty() ? "" : Traced()[0]);
}

// A command whose handler is not built yet: this stub stands in for it.
void FakeStub(LineContext& c) { actors_internal::NotBuiltYet(c); }

// The stub is called directly for each of the three lines. INC appears twice but is reported once,
// because reports go by command code. Running M afterwards uses the real handlers, so only the
// stub's two reports exist.
TEST_F(Interpreter, StubsReportNotBuiltYetOnce) {
  Load("[M] INC A INC A MESSAGE X");
  for (int16_t i = 0; i < 3; ++i) {
    LineContext c{0, Run("M"), Scene().line[static_cast<size_t>(i)], i};
    FakeStub(c);
  }
  EXPECT_EQ(CountTraces("INC (72): not built yet"), 1);  // once per command, not per line
  EXPECT_EQ(CountTraces("MESSAGE (108): not built yet"), 1);
  ActiveMacro("M");
  EXPECT_EQ(Var("A"), 0);  // the stub did nothing
  Frames(3);  // the real commands run
  EXPECT_EQ(Var("A"), 2);
  EXPECT_EQ(CountTraces("not built yet"), 2);
}

// With the seed set, ResetScriptSession with 7 or with 99 gives the same four values.
// ClearScriptSeed ends the seeding so that it does not carry into later tests.
TEST_F(Interpreter, SeededRandomRepeats) {
  SetScriptSeed(42);
  ResetScriptSession(7);
  int first[4];
  for (int& r : first) r = ScriptRandom();
  ResetScriptSession(99);
  for (int r : first) EXPECT_EQ(ScriptRandom(), r);
  ClearScriptSeed();
}

}  // namespace
