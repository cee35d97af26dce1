/*
 * Tests the macro compiler, which turns scene text made of [NAME] headers and command words into
 * the scene's macro table and command lines. Names are resolved against persons, elements, animas,
 * shadows, sounds, faces, talks, dialogues, areas and variables set up by NamedScene. Most cases
 * run through the parameterised CompilerCase and compare DescribeAll's text of every compiled
 * line: "c" plus the code, then the set operands, with lines joined by " | ". Other tests cover
 * the macro table, IF nesting, reports, a key-driven trace drawn on the work surface, and the
 * fatal exits for bad nesting and full tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "graphics/limits.h"
#include "graphics/surface.h"
#include "platform/input.h"
#include "scene_test_util.h"

using namespace scene_test;
using scene_internal::CompileMacros;

namespace {

// Names the compiler resolves against, set straight into the tables.
void NamedScene() {
  FreshScene();
  SceneTables& s = Scene();
  // Variables are added in order, so A, POSX, POSY and FLAG get indices 0 to 3, as the cases show
  // (POSY is p2:2 in "INC POSY").
  for (const char* v : {"A", "POSX", "POSY", "FLAG"}) AddVariable(v);
  auto name = [](auto& slot, const char* n) { CopyText(slot.name, n); };
  name(s.person[0], "ANNA"), name(s.person[1], "BOB"), s.person_count = 2;
  name(s.element[0], "DOOR"), name(s.element[1], "TABLE"), s.element_count = 2;
  s.element[0].current_sprite = 7, s.element[1].current_sprite = 8;
  name(s.anima[0], "DOOR"), name(s.anima[1], "TABLE"), s.anima_count = 2;
  // Shadow slots follow the animas in the same array: SHAD0 at 2 and SHAD2 at 3, counted by
  // shadow_count.
  name(s.anima[2], "SHAD0"), name(s.anima[3], "SHAD2"), s.shadow_count = 2;
  name(s.sound[0], "KNOCK.SND"), name(s.sound[1], "STEP.SND"), s.sound_count = 2;
  // The hero faces RUSK and RUSKWOJ fill slots 0 and 1, so the scene face JOE is index 2.
  name(HeroFaces()[0], "RUSK"), name(HeroFaces()[1], "RUSKWOJ"), name(s.face[2], "JOE"), s.face_count = 3;
  s.talk[0].number = 10, s.talk[1].number = 20, s.talk[2].number = 200, s.talk[3].number = 201, s.talk_count = 4;
  s.dialogue[0] = {5, 2, 0}, s.dialogue[1] = {200, 2, 2}, s.dialogue_count = 2;
  // DOOR appears twice among the areas. "SETAREA DOOR 1 5" resolves to area 2, the DOOR whose
  // occurrence is 1.
  name(s.area[0], "DOOR"), name(s.area[1], "LEWO"), name(s.area[2], "DOOR");
  s.area[2].occurrence = 1, s.last_area = 2;
}

// The returned text covers every compiled line in the scene, so a source with several macros shows
// all of their lines.
std::string Compile(const std::string& source) {
  CompileMacros(Scene(), SceneText(source), "T.MCC");
  return DescribeAll(Scene());
}

struct Case {
  const char* source;  // the body of one macro
  const char* lines;   // the records it compiles to
};

class CompilerCase : public testing::TestWithParam<Case> {};

TEST_P(CompilerCase, CompilesToRecords) {
  NamedScene();
  // Each source is placed under a header [M]; on a mismatch the source is printed with the
  // failure.
  EXPECT_EQ(Compile(std::string("[M] ") + GetParam().source), GetParam().lines) << GetParam().source;
}

// A person, element or shadow name that is not found gives -1 (HIDESHADOW NOBODY, TAKE NOTHING),
// and RUSK gives 102. A '*' before a variable takes the operand from that variable: n2 holds its
// name, a p field its index, and p5 is 1, while a plain value leaves p5 at 0 (LET FLAG *POSY
// against LET FLAG 7). An unknown or lower-case variable gives index 0 (*NOVAR, INC posy). In IF,
// p1 is the value, p2 the depth and p3 the variable's index.
const Case kCases[] = {
    {"HIDETALK", "c17"},
    {"SETSHIFTX 12", "c43 p1:12"},
    {"SETPOSXY 3 -4", "c51 p1:3 p2:-4"},
    {"BRIGHTNESS 0.5", "c54 f:0.5"},
    {"PUTSHADOW 1 2 1.5", "c141 p1:1 p2:2 f:1.5"},
    {"ACTIVEMACRO open", "c13 n1:open"},
    {"ACTIVEMACROAT X 5", "c69 n1:X p1:5"},
    {"RUNAVX A.AVX B", "c131 n1:A.AVX n2:B"},
    {"RUNFILM F 1 2 3", "c9 n1:F p1:1 p2:2 p3:3"},
    {"CHWINDOW W 1 2 3 4", "c1 n1:W p1:1 p2:2 p3:3 p4:4"},
    {"HIDEFACE -x", "c25 m:-"},
    {"HIDE BOB", "c10 n1:BOB p1:1"},
    {"SHOWFRAME ANNA 4", "c16 n1:ANNA p1:4 p2:0"},
    {"SHOWFRAMEDIR RUSK 1 3", "c80 n1:RUSK p1:1 p2:102 p3:3"},
    {"MOVEP ANNA 5 6", "c56 n1:ANNA p1:5 p2:6 p3:0"},
    {"SETDIRWALK BOB 2", "c106 n1:BOB p1:2 p3:1"},
    {"MOVEAR ANNA 1 2 4", "c38 n1:ANNA p1:1 p2:2 p3:0 p4:4"},
    {"SETPERSONDATA BOB 1 0.25 2 3", "c4 n1:BOB p1:1 p2:2 p3:3 p4:1 f:0.25"},
    {"CHKDISTANCE BOB 9", "c151 n1:BOB p1:1 p2:9"},
    {"SHIFTSHADOWP ANNA 2 3", "c143 n1:ANNA p1:0 p2:2 p3:3"},
    {"RELATIVEMULP ANNA 2.5", "c138 n1:ANNA p1:0 f:2.5"},
    {"MINSHADOW BOB 3 1", "c139 n1:BOB p1:1 p2:1 p3:3"},
    {"SHOWSHADOW EXTRA 1 2 0.5", "c155 n1:EXTRA p1:-1 p2:1 p3:2 f:0.5"},
    {"HIDESHADOW NOBODY", "c157 n1:NOBODY p1:-1"},
    {"SETPOSITION RUSK *POSX 100", "c2 n1:RUSK n2:POSX p1:1 p2:100 p3:102 p4:0 p5:1"},
    {"WALKTO ANNA 10 *POSY -", "c7 n1:ANNA n2:POSY p1:10 p2:2 p3:0 p4:1 p5:0 m:-"},
    {"WALKTODIR BOB *POSX *POSY 3 w", "c23 n1:BOB n2:POSY p1:1 p2:2 p3:3 p4:1 p5:1 p6:1 m:w"},
    {"SETPOSITION RUSK *NOVAR 1", "c2 n1:RUSK n2:NOVAR p1:0 p2:1 p3:102 p4:0 p5:1"},
    {"INITFIRST ANNA WAVE 4", "c3 n1:ANNA n2:WAVE p1:4 p2:0"},
    {"RUNINSERTION BOB WAVE 0.5 2 -", "c8 n1:BOB n2:WAVE p1:2 p2:1 f:0.5 m:-"},
    {"PUNDERP ANNA BOB", "c21 n1:ANNA n2:BOB p1:0 p2:1"},
    {"POVERE ANNA TABLE", "c29 n1:ANNA n2:TABLE p1:0 p2:1"},
    {"SETSPECSHADOW BOB TABLE", "c154 n1:TABLE p1:1 p2:1"},
    {"TALK LEFT 20 7 -", "c11 n1:LEFT p1:1 p2:1 p3:-10 m:-"},
    {"TALK RIGHT 99 7 x", "c11 n1:RIGHT p1:0 p2:2 p3:-11 m:x"},
    {"TALK BOB 10 7 -", "c11 n1:BOB p1:0 p2:7 p3:1 m:-"},
    {"TALK POS 201 7 -", "c11 n1:POS p1:3 p2:7 p3:-12 m:-"},
    {"TALK RUSK 10 7 -", "c11 n1:RUSK p1:0 p2:7 p3:102 m:-"},
    {"TALKRANDOM ANNA 200 1 -", "c33 n1:ANNA p1:1 p2:1 p3:0 m:-"},
    {"TALKRANDOMINDEX ANNA 5 4 2 -", "c136 n1:ANNA p1:0 p2:2 p3:0 p4:4 m:-"},
    {"DIALOG X 200", "c12 n1:X p1:1"},
    {"SETDIALOG 200 3 1", "c58 p1:1 p2:3 p3:1"},
    {"IFANSWER 200 4 ENDIF", "c14 p1:4 p2:0 p3:1 | c15"},
    {"IF FLAG 1 IF A 2 ENDIF ENDIF", "c27 n1:FLAG p1:1 p2:0 p3:3 | c27 n1:A p1:2 p2:1 p3:0 | c15 | c15"},
    {"IFF POSX < 5 ENDIF", "c91 n1:POSX n2:< p1:5 p2:0 p3:1 p4:2 | c15"},
    {"IFF POSX = 5 ENDIF", "c91 n1:POSX n2:= p1:5 p2:0 p3:1 p4:1 | c15"},
    {"IFF POSX >= 5 ENDIF", "c91 n1:POSX n2:>= p1:5 p2:0 p3:1 p4:0 | c15"},
    {"IFF POSX ! 5 ENDIF", "c91 n1:POSX n2:! p1:5 p2:0 p3:1 | c15"},
    {"IFMOUSEXM 3 IF A 1 ENDIF ENDIF", "c45 p1:3 | c27 n1:A p1:1 p2:1 p3:0 | c15 | c15"},
    {"LET FLAG *POSY", "c26 n1:FLAG n2:POSY p1:2 p2:3 p5:1"},
    {"LET FLAG 7", "c26 n1:FLAG p1:7 p2:3 p5:0"},
    {"INC POSY", "c72 n1:POSY p2:2"},
    {"INCC POSY 3", "c100 n1:POSY p1:3 p2:2"},
    {"INC posy", "c72 n1:posy p2:0"},
    {"AUTOINCRANGE FLAG 1 9", "c92 n1:FLAG p1:1 p2:9 p3:3"},
    {"RANDOM FLAG 1 6", "c125 n1:FLAG p1:3 p2:1 p3:6"},
    {"ITEMPRESENT KEY FLAG", "c159 n1:KEY n2:FLAG p1:3"},
    {"ANYKEY POSX", "c163 n2:POSX p1:1"},
    {"GETPERSONX BOB POSY", "c98 n1:BOB n2:POSY p1:1 p2:2"},
    {"POINTINSECAREA POSX POSY FLAG", "c135 n1:FLAG p1:1 p2:2 p3:3"},
    {"LOOKTO *POSY 40", "c97 p1:2 p2:40 p3:1 p4:0"},
    {"SETPOSITIONE TABLE 5 *FLAG", "c44 n1:TABLE p1:5 p2:3 p3:1 p4:0 p5:1"},
    {"SHOWE TABLE", "c42 n1:TABLE p1:1"},
    {"MOVEE DOOR 1 2", "c64 n1:DOOR p1:1 p2:2 p3:0"},
    {"BRIGHTNESSE DOOR 0.75", "c65 n1:DOOR p1:0 f:0.75"},
    {"EOVERE TABLE DOOR", "c62 n1:TABLE n2:DOOR p1:1 p2:0"},
    {"TAKE TABLE", "c34 n1:TABLE p1:8 p2:1"},
    {"TAKE NOTHING", "c34 n1:NOTHING p1:-1 p2:-1"},
    {"STOPANIMA TABLE", "c6 n1:TABLE p4:1"},
    {"SHOWANIMAFRAME DOOR 3", "c28 n1:DOOR p1:3 p4:0"},
    {"SETANIMAFRAME DOOR 1 2", "c60 n1:DOOR p1:1 p2:2 p4:0"},
    {"SETDARKNESSANIMA TABLE 0.5", "c104 n1:TABLE p4:1 f:0.5"},
    {"ANIMA DOOR 1 2 4 7 -", "c5 n1:DOOR p1:1 p2:2 p3:4 p4:0 p5:7 m:-"},
    {"ANIMA DOOR 1 2 2 7 - 9", "c5 n1:DOOR p1:1 p2:2 p3:2 p4:0 m:7 | c111 p1:9"},
    {"ANIMADELAY TABLE 4", "c124 n1:TABLE p1:1 p2:4"},
    {"ACTIVEMACROANIMA OPEN TABLE 3 1", "c115 n1:OPEN n2:TABLE p1:1 p2:1 p3:3"},
    {"ANIMASHADOW TABLE BOB SHAD2 5", "c142 n1:SHAD2 p1:1 p2:1 p3:3 p4:5"},
    {"ANIMASHADOW DOOR RUSK NULL 5", "c142 n1:NULL p1:0 p2:102 p3:-1 p4:5"},
    {"ANIMASHADOW DOOR RUSK DOOR 5", "c142 n1:DOOR p1:0 p2:102 p3:-1 p4:5"},
    {"ANIMAEFFECT DOOR 6 1 STEP.SND 2 3 7", "c84 n1:DOOR n2:STEP.SND p1:1 p2:2 p3:3 p4:0 p5:1 p6:6 p7:7"},
    {"EFFECT KNOCK.SND 1 2 3", "c30 n1:KNOCK.SND p1:1 p2:0 p3:3 p4:3"},
    {"EFFECTVOLUME DOOR 5 80", "c32 n1:DOOR p1:80 p2:-1 p3:80"},
    {"WAITWHILEEFFECT STEP.SND", "c103 n1:STEP.SND p2:1"},
    {"WALKEFFECT RUSK 1 STEP.SND", "c66 n1:RUSK n2:STEP.SND p1:1 p4:102 p5:1"},
    {"WALKEFFECT ANNA 1 STEP.SND 2 3 6", "c66 n1:ANNA n2:STEP.SND p1:1 p2:2 p3:3 p4:0 p5:1 p6:6"},
    {"MUSIC TR02-11.PMS 1 2", "c63 n1:TR02-22.PMS p1:1 p2:2"},
    {"MUSIC THEME.PMS 1 2", "c63 n1:THEME.PMS22.PMS p1:1 p2:2"},
    {"MUSIC -AB.PMS 1 2", "c63 n1:-AB.PMS22.PMS p1:1 p2:2"},
    {"SETAREA DOOR 1 5", "c85 n1:DOOR p1:2 p2:5"},
    {"SETAREA DOOR 3 5", "c85 n1:DOOR p1:3 p2:5"},
    {"IGNOREAREA LEWO 0", "c160 n1:LEWO p1:1"},
    {"PINAREA BOB DOOR 1 FLAG", "c123 n1:FLAG p1:1 p2:2 p3:3"},
    {"RUSKTEMPO FREE", "c132 n1:FREE p1:0"},
    {"RUSKTEMPO free", "c132 n1:free p1:1"},
    {"SETPOSSCROLL LEFT 1 2", "c150 n1:LEFT p1:1 p2:2 p3:0"},
    {"SETPOSSCROLL RIGHT 1 2", "c150 n1:RIGHT p1:1 p2:2 p3:1"},
    {"SHOWFACE JOE -*", "c24 n1:JOE p1:2 p2:1 m:-"},
    {"SHOWFACE NOONE x", "c24 n1:NOONE p1:-1 p2:0 m:x"},
    {"walkto ANNA 1 2 -", "c7 n1:ANNA p1:1 p2:2 p3:0 p4:0 p5:0 m:-"},
    {"Walk 5 HIDETALK", "c111 p1:5 | c17"},
    {"/ a comment HIDETALK / HIDETALK", "c17"},
    {"/* x / y */ HIDETALK", "c17"},
    {"ACTIVEMACRO / HIDETALK", "c13 n1:/ | c17"},
    {"GOTOSCENE", "c20"},
    {"SETPOSXY 70000 -x", "c51 p1:4464 p2:0"},
    {"HIDETALK / never closed HIDETALK", "c17"},
    {"ACTIVEMACRO 0123456789012345678901234567890123456789XYZ", "c13 n1:012345678901234567890123456789012345678"},
};

INSTANTIATE_TEST_SUITE_P(Table, CompilerCase, testing::ValuesIn(kCases));

TEST(Compiler, BuildsTheMacroTable) {
  NamedScene();
  // The text before the first header forms a macro whose name is the word Intro with its first and
  // last characters dropped and then upper-cased, giving NTR, just as [Open_door] gives OPEN_DOOR.
  CompileMacros(Scene(), SceneText("/ leading / /* second */ Intro HIDETALK PAUSE [Open_door] LOCK [a] [A] UNLOCK"),
                "T.MCC");
  const SceneTables& s = Scene();
  ASSERT_EQ(s.macro_count, 4);
  struct Want {
    const char* name;
    int first, count;
  } want[] = {{"NTR", 0, 2}, {"OPEN_DOOR", 2, 1}, {"A", 3, 0}, {"A", 3, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(s.macro[i].name, want[i].name);
    EXPECT_EQ(s.macro[i].first_line, want[i].first);
    EXPECT_EQ(s.macro[i].line_count, want[i].count);
  }
  EXPECT_TRUE(IsMacro("OPEN_DOOR"));
  // IsMacro compares the stored upper-case names exactly, so the mixed-case spelling is not found.
  EXPECT_FALSE(IsMacro("Open_door"));
}

TEST(Compiler, EmptyAndBlankFilesHaveNoMacros) {
  NamedScene();
  // Empty, blank, comment-only and unclosed-comment texts all compile to zero macros.
  for (const char* text : {"", " \t\r\n ", "/ only a comment /", "/* open"}) {
    EXPECT_EQ(CompileMacros(Scene(), SceneText(text), "T.MCC"), 0) << text;
  }
}

TEST(Compiler, LoadMacrosReadsTheScrambledFile) {
  NamedScene();
  MemoryArchivePutText(Archive::Scene, "SC001.MCC", "[INIT] ACTIVEMACRO A [A] HIDETALK");
  EXPECT_EQ(LoadMacros("SC001.MCC"), 2);
  // LoadMacros reads from the scene archive and returns the number of macros, or 0 when the file
  // is absent.
  EXPECT_EQ(LoadMacros("SC002.MCC"), 0);
}

TEST(Compiler, IfLeftOpenInOneMacroIsClosedByTheNext) {
  NamedScene();
  // An IF still open when [Y] begins is reported for X. The ENDIF in Y closes it, so the next IF
  // is back at depth 0 (p2:0).
  EXPECT_EQ(Compile("[X] IF A 1 [Y] ENDIF IF A 2"), "c27 n1:A p1:1 p2:0 p3:0 | c15 | c27 n1:A p1:2 p2:0 p3:0");
  EXPECT_THAT(Reports(), testing::Contains(testing::HasSubstr("X: an IF block is left open")));
}

TEST(Compiler, QuietReportsForUnknownWordsAndNames) {
  NamedScene();
  // Unknown words and names are reported without stopping the compile; the reported word is
  // upper-cased.
  Compile("[X] Walk 1 HIDE NOBODY");
  EXPECT_THAT(Reports(), testing::ElementsAre(testing::HasSubstr("unknown word \"WALK\""),
                                              testing::HasSubstr("unknown person \"NOBODY\"")));
}

// The game makers' trace: while "M" is the last key the keyboard gave, each
// command word is shown at (10, 40) of the view as a system text line, the
// line's width (10 pixels a character, 15 rows) cleared first.
TEST(Compiler, TracesCommandWordsWhileTheMKeyIsDown) {
  // The trace draws on the work surface and reads the keyboard, so the surface is locked and input
  // is started first, then both are released in reverse order at the end.
  LockWorkSurface();
  ASSERT_EQ(InitInput(nullptr), 0);
  ASSERT_EQ(InitKeyboard(), 0);
  // The width of the view the trace cleared on row 40 + `row`, from x 10.
  auto cleared = [](int row) {
    // The offset is counted in 16-bit pixels: rows (view_y + 40 + row) times pitch, plus view_x.
    const uint16_t* line = Surface().pixels + (Surface().view_y + 40 + row) * Surface().pitch + Surface().view_x;
    int x = 10;
    while (x < 640 && line[x] == 0) ++x;
    return x - 10;
  };
  auto fill = [] { std::fill(Surface().pixels, Surface().pixels + Surface().pitch * kSurfaceHeight, uint16_t{0x1234}); };
  fill();
  NamedScene();
  Compile("[Go] hidetalk LOCK");
  EXPECT_EQ(cleared(0), 0) << "no key: no trace";
  // A key-down followed by a text event "M" makes InKey report 'M' once the devices are updated.
  PostInputEvent({0, InputEventKind::KeyDown, 0x10, 0, 0, ""});
  PostInputEvent({0, InputEventKind::Text, 0, 0, 0, "M"});
  UpdateInputDevices();
  ASSERT_EQ(InKey(), 'M');
  Compile("[Go] hidetalk LOCK");
  // The last word's line, "GO ---> LOCK", over the longer one before it.
  EXPECT_EQ(cleared(0), 10 * static_cast<int>(std::strlen("GO ---> HIDETALK")));
  EXPECT_EQ(cleared(14), 10 * static_cast<int>(std::strlen("GO ---> HIDETALK")));
  EXPECT_EQ(cleared(15), 0);
  StopInput();
  UnlockWorkSurface();
}

TEST(CompilerDeathTest, EndifWithoutIf) {
  NamedScene();
  // Stdout is sent to stderr so that EXPECT_EXIT can match the message printed before the exit
  // with code 1.
  EXPECT_EXIT((StdoutToStderr(), Compile("[M] IF A 1 ENDIF ENDIF")), testing::ExitedWithCode(1),
              "^Brak If do EndIf\n$");
}

TEST(CompilerDeathTest, TooManyLines) {
  NamedScene();
  // 1499 lines still fit in one macro; 1500 ends the process, with the count shown in the message.
  EXPECT_EQ(CompileMacros(Scene(), SceneText("[M] " + Repeat("LOCK ", 1499)), "T.MCC"), 1);
  EXPECT_EXIT((StdoutToStderr(), Compile("[M] " + Repeat("LOCK ", 1500))), testing::ExitedWithCode(1),
              "^Macros Error\nKomend : 1500\nMakr   :\n$");
}

TEST(CompilerDeathTest, TooManyMacros) {
  NamedScene();
  // 149 macros fit and 150 end the process.
  EXPECT_EQ(CompileMacros(Scene(), SceneText(Repeat("[M] LOCK ", 149)), "T.MCC"), 149);
  EXPECT_EXIT((StdoutToStderr(), Compile(Repeat("[M] LOCK ", 150))), testing::ExitedWithCode(1), "^Macros Error\n");
  // Headers without lines cannot open more macros than the table holds either.
  EXPECT_EXIT((StdoutToStderr(), Compile(Repeat("[M] ", 151))), testing::ExitedWithCode(1), "^Macros Error\n");
}

TEST(Compiler, KeywordTable) {
  EXPECT_EQ(CodeOf("ANYKEY"), 163);
  EXPECT_EQ(CodeOf("WALK"), 0);
  // KeywordOf(111) is DONOTHING, the code that unknown words such as WALK compile to in the case
  // table.
  EXPECT_STREQ(KeywordOf(111), "DONOTHING");
  // These codes have no keyword, so KeywordOf returns null for each of them.
  for (int code : {31, 36, 53, 78, 79, 105, 107, 127}) EXPECT_EQ(KeywordOf(static_cast<int16_t>(code)), nullptr);
}

TEST(Compiler, EveryKeywordOfTheOperandTableNamesACommand) {
  // UnknownFormKeywords must return nothing.
  EXPECT_THAT(scene_internal::UnknownFormKeywords(), testing::IsEmpty());
}

}  // namespace
