// The action ring and its text list: placement inside the view, the buttons'
// rectangles, choosing an action with the headless mouse, and the lit ring.
#include "game/screens_fixture.h"

using namespace screens_test;

namespace {

// The 176 x 152 ring sits at the pointer less (102, 97), clamped to x from scroll + 10 to scroll +
// 630 - width and y from 15 to 470 - height; e.g. 630 - 102 = 528 exceeds 454, so the right limit
// wins.
TEST(RingPlacement, CornerFollowsThePointerInsideTheView) {
  struct Case {
    int x, y, scroll;
    ScreenPoint corner;
  } cases[] = {
      {320, 240, 0, {218, 143}},    // free: the pointer - (102, 97)
      {50, 240, 0, {10, 143}},      // left margin
      {50, 240, 200, {210, 143}},   // the left margin moves with the view
      {630, 240, 0, {454, 143}},    // right: 630 - 176
      {830, 240, 200, {654, 143}},  // right, scrolled
      {320, 20, 0, {218, 15}},      // top
      {320, 470, 0, {218, 318}},    // bottom: 470 - 152
  };
  for (const Case& c : cases) {
    const ScreenPoint p = RingCorner(c.x, c.y, c.scroll, 176, 152);
    EXPECT_EQ(p.x, c.corner.x) << c.x << "," << c.y << " scroll " << c.scroll;
    EXPECT_EQ(p.y, c.corner.y) << c.x << "," << c.y << " scroll " << c.scroll;
  }
  // A ring wider than the view keeps its left margin.
  EXPECT_EQ(RingCorner(320, 240, 0, 700, 152).x, 10);
}

TEST(RingButtons, EachRectangleGivesItsAction) {
  // Offsets are from the ring's corner; cases one pixel apart, such as dx 109 and 110 at dy 136,
  // pin each button's edges, and (90, 90) hits a button only when armed.
  struct Case {
    int dx, dy;
    bool armed;
    int mode;
  } cases[] = {
      {54, 70, false, kModePoint},  {75, 69, false, kModeTake},   {53, 70, false, -1},
      {90, 111, false, kModeLook},  {109, 136, false, kModeLook}, {110, 136, false, -1},
      {74, 49, false, kModeTake},   {115, 82, false, kModeTake},  {121, 90, false, kModeHit},
      {152, 121, false, kModeHit},  {153, 121, false, -1},        {90, 90, false, -1},
      {90, 90, true, kModeShoot},   {106, 102, true, kModeShoot}, {107, 102, true, -1},
      {0, 0, true, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(RingButtonAt(c.dx, c.dy, c.armed), c.mode) << c.dx << "," << c.dy << " armed " << c.armed;
}

TEST(RightMenu, ListIsPlacedAndReadRowByRow) {
  // The list's width depends on the letter passed; 'D' is wider, so x 200 still falls in its first
  // row, while x 145 lies just past the 'E' list.
  EXPECT_EQ(RightMenuWidth('E'), 145);
  EXPECT_EQ(RightMenuWidth('D'), 240);
  EXPECT_GT(RightMenuHeight(true), RightMenuHeight(false));
  const ScreenPoint free = RightMenuCorner(320, 240, 0, 'E', false);
  EXPECT_EQ(free.x, 320 - 7 - 72);
  // The list is clamped like the ring: x from scroll + 10 to scroll + 630 - width, y from 15 to
  // 470 - height.
  EXPECT_EQ(RightMenuCorner(20, 240, 100, 'E', false).x, 110);
  EXPECT_EQ(RightMenuCorner(1000, 240, 376, 'D', false).x, 376 + 630 - 240);
  EXPECT_EQ(RightMenuCorner(320, 0, 0, 'E', true).y, 15);
  EXPECT_EQ(RightMenuCorner(320, 479, 0, 'E', true).y, 470 - RightMenuHeight(true));
  const int row = kRightMenuRowHeight, top = kRightMenuPadding;
  // Rows start after the padding, one row height each, in the order pointing, looking, taking,
  // hitting and, only when armed, shooting.
  EXPECT_EQ(RightMenuRowAt(5, top, false, 'E'), kModePoint);
  EXPECT_EQ(RightMenuRowAt(5, top + row, false, 'E'), kModeLook);
  EXPECT_EQ(RightMenuRowAt(5, top + 2 * row, false, 'E'), kModeTake);
  EXPECT_EQ(RightMenuRowAt(5, top + 3 * row, false, 'E'), kModeHit);
  EXPECT_EQ(RightMenuRowAt(5, top + 4 * row, false, 'E'), -1);  // no shooting row unarmed
  EXPECT_EQ(RightMenuRowAt(5, top + 4 * row, true, 'E'), kModeShoot);
  EXPECT_EQ(RightMenuRowAt(145, top, false, 'E'), -1);
  EXPECT_EQ(RightMenuRowAt(200, top, false, 'D'), kModePoint);
}

class RingTest : public ScreensTest {};

TEST_F(RingTest, RightButtonOpensLeftClickChoosesTheAction) {
  Click(kMouseRight, 320, 240);
  // The first frame only opens the ring and returns false; offset (95, 120) lies between the
  // looking cases (90, 111) and (109, 136) of the button table.
  EXPECT_FALSE(RunRingFrame(320, 240));
  ASSERT_TRUE(RingIsOpen());
  const ScreenPoint corner = RingCorner(320, 240, 0, 176, 152);
  Click(kMouseLeft, corner.x + 95, corner.y + 120);  // the looking button
  EXPECT_TRUE(RunRingFrame(corner.x + 95, corner.y + 120));  // the scene does not see this click
  EXPECT_FALSE(RingIsOpen());
  EXPECT_EQ(Cursor().cursor_mode, kModeLook);
  EXPECT_EQ(Cursor().selected_mode, kModeLook);
  EXPECT_STREQ(Cursor().action, "PATRZENIE");
}

TEST_F(RingTest, ShootingOnlyWithTheArmedSet) {
  const ScreenPoint corner = RingCorner(320, 240, 0, 176, 152);
  for (bool armed : {false, true}) {
    if (armed) {
      ASSERT_EQ(LoadArmedPointers(), "");
    }
    // Each pass starts from pointing; unarmed, the click at (90, 90) is on no button, yet the ring
    // still closes.
    Cursor().cursor_mode = Cursor().selected_mode = kModePoint;
    Click(kMouseRight, 320, 240);
    RunRingFrame(320, 240);
    Click(kMouseLeft, corner.x + 90, corner.y + 90);
    RunRingFrame(corner.x + 90, corner.y + 90);
    EXPECT_EQ(Cursor().cursor_mode, armed ? kModeShoot : kModePoint) << armed;
    EXPECT_FALSE(RingIsOpen());
  }
}

TEST_F(RingTest, EscapeAndRightButtonCloseWithoutChoosing) {
  Click(kMouseRight, 320, 240);
  RunRingFrame(320, 240);
  ASSERT_TRUE(RingIsOpen());
  Press(1);  // Escape
  // Escape reaches the ring through the frame's key handling, which closes it.
  RunFrameKeys();
  EXPECT_FALSE(RingIsOpen());
  Click(kMouseRight, 320, 240);
  RunRingFrame(320, 240);
  // A second right click while the ring is open is taken by the ring (true) and closes it without
  // changing the mode.
  Click(kMouseRight, 320, 240);
  EXPECT_TRUE(RunRingFrame(320, 240));
  EXPECT_FALSE(RingIsOpen());
  EXPECT_EQ(Cursor().cursor_mode, kModePoint);
}

TEST_F(RingTest, NothingOpensInCutScenesOrWithAnObjectHeld) {
  Session().interface_hidden = true;
  Click(kMouseRight, 320, 240);
  RunRingFrame(320, 240);
  EXPECT_FALSE(RingIsOpen());
  // The flag is cleared again, so the second check shows that the held object alone keeps the ring
  // shut.
  Session().interface_hidden = false;
  Cursor().cursor_mode = kModeHold;
  Click(kMouseRight, 320, 240);
  RunRingFrame(320, 240);
  EXPECT_FALSE(RingIsOpen());
  EXPECT_EQ(DwGetMouseKey(kMouseRight), 1);  // left for the inventory key
}

TEST_F(RingTest, TextListWhenTheBulletIsOff) {
  Options().show_bullet = 0;
  Click(kMouseRight, 320, 240);
  RunRingFrame(320, 240);
  ASSERT_TRUE(RingIsOpen());
  // With the bullet off, the text list opens at RightMenuCorner instead; 5 pixels into the third
  // row picks taking.
  const ScreenPoint corner = RightMenuCorner(320, 240, 0, 'E', false);
  const int y = corner.y + kRightMenuPadding + 2 * kRightMenuRowHeight + 5;  // the third row: taking
  Click(kMouseLeft, corner.x + 20, y);
  EXPECT_TRUE(RunRingFrame(corner.x + 20, y));
  EXPECT_EQ(Cursor().cursor_mode, kModeTake);
}

TEST_F(RingTest, GoldenLitRing) {
  Click(kMouseRight, 320, 240);
  RunRingFrame(320, 240);
  const ScreenPoint corner = RingCorner(320, 240, 0, 176, 152);
  MoveTo(corner.x + 130, corner.y + 100);  // over the hitting button
  // The input update makes the moved pointer count, so the hitting button, whose cases span (121,
  // 90) to (152, 121), is drawn lit before the picture is compared.
  UpdateInputDevices();
  RunRingFrame(corner.x + 130, corner.y + 100);
  ExpectGolden(Compose(corner.x, corner.y, 176, 152), "ring_lit.png");
}

}  // namespace
