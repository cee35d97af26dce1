// Pointing: the macro a click asks for, areas, arrows, sprites under the
// pointer, item descriptions, cursor forms and the hot spot.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game/screens/pointing.h"
#include "game/script/interpreter.h"
#include "graphics/sprite.h"
#include "scene/scene.h"

namespace {

// The macro a click made ready last (-1: none).
int Readied() { return Interp().last_activated; }

// Macros are numbered in the order they are added, from 0 after SetUp, so the indices Readied()
// returns follow the order of the AddMacro calls.
void AddMacro(const char* name) {
  SceneTables& s = Scene();
  std::snprintf(s.macro[static_cast<size_t>(s.macro_count++)].name, kMacroNameSize, "%s", name);
}

// An area of one triangle covering the square (x, y)-(x + 100, y + 100) halfway.
void AddArea(const char* name, int x, int y) {
  SceneTables& s = Scene();
  // last_area is pre-incremented, so it always indexes the newest area; the tests address the
  // first area added as area 0.
  Area& a = s.area[static_cast<size_t>(++s.last_area)];
  std::snprintf(a.name, sizeof a.name, "%s", name);
  a.triangle_count = 1;
  // The corner and two legs of 100 make a right triangle: for an area at the origin, (10, 10) lies
  // inside and (90, 90) lies past its diagonal.
  a.triangle[0] = {Point16{static_cast<int16_t>(x), static_cast<int16_t>(y)},
                   Point16{static_cast<int16_t>(x + 100), static_cast<int16_t>(y)},
                   Point16{static_cast<int16_t>(x), static_cast<int16_t>(y + 100)}};
  if (IsArrowName(name)) s.arrow[static_cast<size_t>(s.arrow_count++)] = s.last_area;
}

class PointingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value-initialized SceneTables is built on the heap and copied in, so no test inherits
    // macros, areas or counts from another.
    Scene() = *std::make_unique<SceneTables>();
    Variables() = VariableTable{};
    ClearSprites();
    ResetCursor();
    ResetPointing();
    ResetAreaSwitches();
    Figures() = FigureSprites{};
    ResetInterpreter();
  }
  void Hold(const char* tool) {
    // Holding needs both the flag and the hold mode; the tool's name then leads the macro names
    // RequestMacro looks for.
    Cursor().tool_held = true;
    Cursor().cursor_mode = kModeHold;
    std::snprintf(Cursor().tool, kToolNameSize, "%s", tool);
  }
};

TEST_F(PointingTest, CursorNames) {
  const char* names[] = {"POKAZANIE", "PATRZENIE", "UDERZENIE", "STRZELANIE", "BRANIE", "POKAZANIE"};
  for (int mode = 0; mode <= 5; ++mode) {
    SetCursorName(mode == 5 ? 17 : mode);
    EXPECT_STREQ(Cursor().action, names[mode]);
  }
  EXPECT_TRUE(ArrowMode(10));
  EXPECT_TRUE(ArrowMode(19));
  EXPECT_FALSE(ArrowMode(20));
}

TEST_F(PointingTest, LookingAtTheHeroAsksForPatrzenieRusk) {
  AddMacro("PATRZENIE-RUSK");
  // The macro looked up is the action name, a dash and the target: PATRZENIE and RUSK give
  // PATRZENIE-RUSK, which is the only macro and so index 0.
  SetCursorName(kModeLook);
  EXPECT_TRUE(RequestMacro("RUSK"));
  EXPECT_EQ(Readied(), 0);
  EXPECT_TRUE(Interp().run[0].ready);
}

TEST_F(PointingTest, ToolFallbackAndStockRemark) {
  AddMacro("PIERDOLA-JOE");
  Hold("KEY.BM");
  // No KEY.BM-JOE exists, so the request falls back to PIERDOLA-JOE and tool_macro_found becomes
  // true.
  EXPECT_TRUE(RequestMacro("JOE"));
  EXPECT_TRUE(Pointing().tool_macro_found);
  EXPECT_FALSE(Pointing().no_answer);
  EXPECT_FALSE(RequestMacro("ANNA"));
  EXPECT_TRUE(Pointing().no_answer);  // the hero makes his stock remark
  AddMacro("KEY.BM-ANNA");
  // The tool's own macro now answers, and tool_macro_found returns to false.
  EXPECT_TRUE(RequestMacro("ANNA"));
  EXPECT_FALSE(Pointing().tool_macro_found);
}

TEST_F(PointingTest, AreasAnswerByTheirSwitches) {
  AddArea("DOOR", 0, 0);
  AddMacro("POKAZANIE-DOOR");
  EXPECT_TRUE(InAnySpecArea(10, 10));
  EXPECT_FALSE(InAnySpecArea(90, 90));  // outside the triangle
  SetAreaSwitch(0, 0, false);           // not enabled: only outside mode 0
  EXPECT_FALSE(InAnySpecArea(10, 10));
  // The mode and the action name are separate fields, so both are set; the area then needs
  // PATRZENIE-DOOR.
  Cursor().cursor_mode = kModeLook;
  SetCursorName(kModeLook);
  AddMacro("PATRZENIE-DOOR");
  EXPECT_TRUE(InAnySpecArea(10, 10));
  SetAreaSwitch(0, 1, false);  // not special: never
  EXPECT_FALSE(InAnySpecArea(10, 10));
}

TEST_F(PointingTest, LaterAreaWinsAndWalkAreaWalks) {
  AddArea("FIRST", 0, 0);
  AddArea("SECOND", 0, 0);
  AddMacro("POKAZANIE-FIRST");
  AddMacro("POKAZANIE-SECOND");
  // Both areas cover (5, 5), and macro 1, POKAZANIE-SECOND, is readied: the area added last wins.
  EXPECT_TRUE(InAnySpecArea(5, 5));
  EXPECT_EQ(Readied(), 1);
  AddArea("WALKAREA", 0, 0);
  // The newest area over the point is now WALKAREA, which makes InAnySpecArea false and sets
  // walk_area.
  EXPECT_FALSE(InAnySpecArea(5, 5));
  EXPECT_TRUE(Pointing().walk_area);
}

TEST_F(PointingTest, ArrowsOverDirectionAreas) {
  AddArea("PRAWO", 200, 0);
  AddArea("DOOR", 0, 0);
  Pointing().hot_x = 210;
  Pointing().hot_y = 10;
  EXPECT_EQ(MouseOverSpecArea(), "PRAWO");
  EXPECT_EQ(ArrowModeOfArea("PRAWO"), kModeArrowRight);
  EXPECT_EQ(ArrowModeOfArea("TO_OUT"), kModeArrowOut);
  EXPECT_EQ(ArrowModeOfArea("DOOR"), -1);
  Pointing().hot_x = 10;
  // Over DOOR, which is not an arrow, the answer is twelve spaces instead of a name.
  EXPECT_EQ(MouseOverSpecArea(), "            ");
  // Area 0 is PRAWO; with its first switch off it no longer answers under the hot spot.
  SetAreaSwitch(0, 0, false);
  Pointing().hot_x = 210;
  EXPECT_EQ(MouseOverSpecArea(), "            ");
}

TEST_F(PointingTest, TransparentPixelFindsTheSpriteBelow) {
  // Each picture is its width, its height, then its pixels row by row; above keeps 0 everywhere
  // but (1, 1), and the test relies on 0 being see-through.
  static uint16_t below[2 + 4 * 4], above[2 + 4 * 4];
  below[0] = above[0] = 4;
  below[1] = above[1] = 4;
  for (int i = 2; i < 18; ++i) below[i] = 0x1111;
  above[2 + 1 * 4 + 1] = 0x2222;  // one opaque pixel at (1, 1)
  SceneTables& s = Scene();
  s.element_count = 2;
  std::strcpy(s.element[0].name, "TABLE");
  std::strcpy(s.element[1].name, "CUP");
  const int a = AddSprite(below, 10, kUnscaledMark, 0, 0, 1016, 480, 0);
  const int b = AddSprite(above, 20, kUnscaledMark, 0, 0, 1016, 480, 0);
  s.element[0].current_sprite = static_cast<int16_t>(a);
  s.element[1].current_sprite = static_cast<int16_t>(b);
  PutSprite(a, 100, 100, below, kUnscaledMark);
  PutSprite(b, 100, 100, above, kUnscaledMark);
  AddMacro("POKAZANIE-TABLE");
  AddMacro("POKAZANIE-CUP");
  // Both sprites are put at (100, 100), so (101, 101) is pixel (1, 1), CUP's opaque one, which
  // readies macro 1; at (102, 101) above is see-through and TABLE's macro 0 answers.
  Pointing().hot_x = 101;
  Pointing().hot_y = 101;
  EXPECT_TRUE(OnSomething());
  EXPECT_EQ(Readied(), 1);
  Pointing().hot_x = 102;
  EXPECT_TRUE(OnSomething());
  EXPECT_EQ(Readied(), 0);
  Pointing().hot_x = 100;  // the edge is not strictly inside
  EXPECT_FALSE(OnSomething());
}

TEST_F(PointingTest, HeroSpriteAnswersToRusk) {
  static uint16_t img[2 + 4] = {2, 2, 1, 1, 1, 1};
  const int id = AddSprite(img, 10, kUnscaledMark, 0, 0, 1016, 480, 0);
  PutSprite(id, 10, 10, img, kUnscaledMark);
  Figures().hero = static_cast<int16_t>(id);
  EXPECT_EQ(TargetOfSprite(id), "RUSK");
  Figures().pointer = static_cast<int16_t>(id);
  Pointing().hot_x = Pointing().hot_y = 11;
  EXPECT_FALSE(OnSomething()) << "the pointer's own sprite is never hit";
}

TEST(ItemDescriptions, ElemLst) {
  // Each line is a number, a description with underscores for spaces, and a file name; CRLF and LF
  // endings both work.
  const char list[] = "1 Old_rusty_key KEY.BM\r\n2 Some_money MONEY.BM\n";
  EXPECT_EQ(OpisEl(list, "MONEY.BM"), "Some money");
  EXPECT_EQ(OpisEl(list, "KEY.BM"), "Old rusty key");
  EXPECT_EQ(OpisEl(list, "GUN.BM"), "???");
  EXPECT_EQ(OpisEl("1 broken", "broken"), "???");
}

TEST_F(PointingTest, HotSpotByMode) {
  Variables().var[0] = {"MOUSEX", 0};
  Variables().var[1] = {"MOUSEY", 0};
  Variables().count = 2;
  struct Case {
    int16_t mode;
    int x, y;
  } cases[] = {{0, 91, 88}, {1, 96, 96}, {2, 93, 90}, {3, 100, 100}, {4, 90, 108}, {14, 91, 88}, {5, 100, 100}};
  for (const Case& c : cases) {
    Cursor().cursor_mode = c.mode;
    PrepMouse(100, 100);
    EXPECT_EQ(Pointing().hot_x, c.x) << c.mode;
    EXPECT_EQ(Pointing().hot_y, c.y) << c.mode;
  }
  EXPECT_EQ(GetVariable("MOUSEY"), 100);
}

TEST_F(PointingTest, CursorFormsStayInTheirStrips) {
  for (int16_t mode : {0, 1, 2, 3, 4, 10, 17}) {
    Cursor().cursor_mode = mode;
    const CursorStrip strip = CursorStripOf(mode);
    int lowest = 99, highest = -1;
    // Over the 200 calls each strip's frames must reach both of its ends and never leave them.
    for (int i = 0; i < 200; ++i) {
      FormOfMouse(1, false, false, 0);
      lowest = std::min(lowest, CursorForm().frame);
      highest = std::max(highest, CursorForm().frame);
    }
    EXPECT_EQ(lowest, strip.first) << mode;
    EXPECT_EQ(highest, strip.last) << mode;
  }
  Cursor().cursor_mode = kModePoint;
  FormOfMouse(1, false, true, 0);
  // After the call at time 0, nineteen more at times 5 to 95 leave the point form on frame 8.
  for (int i = 1; i < 20; ++i) FormOfMouse(1, false, true, i * 5);
  EXPECT_EQ(CursorForm().frame, 8);
  const int frame = CursorForm().frame;
  FormOfMouse(1, true, true, 500);
  EXPECT_EQ(CursorForm().frame, frame) << "a text on screen stops the animation";
}

}  // namespace
