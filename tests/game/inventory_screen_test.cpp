// The inventory screen: the slot rule, scrolling, taking and returning
// objects, the hidden shortcuts, the modal run with the headless input, and
// the golden picture of the open screen.
#include "game/screens_fixture.h"
#include "game/screens/screens_local.h"

using namespace screens_test;
using namespace screens_internal;

namespace {

TEST(InventoryRules, SlotUnderThePointerStaysInTheGridAndTheTable) {
  struct Case {
    int x, y, top, slot;
  } cases[] = {
      {110, 200, 0, 0},   {86, 174, 0, 0},    {85, 200, 0, -1},   {110, 173, 0, -1},
      {134, 200, 0, 1},   {229, 200, 0, 2},   {230, 200, 0, -1},  {110, 226, 0, 3},
      {229, 433, 0, 14},  {229, 434, 0, -1},  {110, 200, 22, 66}, {229, 433, 23, 83},
      {229, 433, 24, -1}, {110, 200, 28, -1}, {-500, -500, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(InventorySlotAt(c.x, c.y, c.top), c.slot) << c.x << "," << c.y << " top " << c.top;
}

TEST(InventoryRules, OpeningRowAndScrollBounds) {
  EXPECT_EQ(InventoryOpeningRow(1), 0);
  EXPECT_EQ(InventoryOpeningRow(0), 22);  // the row of slot 66
  EXPECT_EQ(ScrollInventory(0, -1), 0);
  EXPECT_EQ(ScrollInventory(0, 5), 5);
  EXPECT_EQ(ScrollInventory(20, 5), kInventoryLastTopRow);
  EXPECT_EQ(kInventoryLastTopRow, 23);  // rows 23..27 show slots 69..83
}

class InventoryTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Served()["INV_C.BM"] = PictureFileBytes(Raw(640, 480, 0x4100));
    Served()["INV_M.BM"] = PictureFileBytes(Raw(640, 480, 0x0104));
    for (const char* n : {"A_UP1_C.BM", "A_DN1_C.BM", "A_UP2_C.BM", "A_DN2_C.BM"}) Served()[n] = PictureFileBytes(Raw(40, 40, n[4] == '1' ? 0x0400 : 0x07E0));
    for (const char* n : {"OPT1_C.BM", "OPT2_C.BM"}) Served()[n] = PictureFileBytes(Raw(60, 40, n[3] == '1' ? 0x0010 : 0x001F));
    SetVariable("MARZECZY", 1);
    ASSERT_EQ(FileObject("KEY.BM", Raw(20, 20, 0xF800, true).data()), 0);
    ASSERT_EQ(FileObject("COIN.BM", Raw(30, 12, 0xFFE0).data()), 1);
  }
  ScreenInput At(int x, int y) {
    ScreenInput in;
    in.x = x;
    in.y = y;
    return in;
  }
  ScreenInput ClickAt(int x, int y) {
    ScreenInput in = At(x, y);
    in.left_click = true;
    return in;
  }
};

TEST_F(InventoryTest, TakingAnObjectMakesItThePointerAndClosingKeepsIt) {
  InventoryScreen s;
  OpenInventory(s);
  EXPECT_EQ(s.top_row, 0);
  EXPECT_TRUE(InventoryFrame(s, ClickAt(158, 200)));  // slot 1
  EXPECT_TRUE(Menubar().held.held);
  EXPECT_STREQ(Menubar().held.name, "COIN.BM");
  EXPECT_EQ(Cursor().cursor_mode, kModeHold);
  EXPECT_FALSE(Menubar().slot[1].carried);
  ScreenInput close = At(300, 300);
  close.close_key = true;
  EXPECT_FALSE(InventoryFrame(s, close));
  CloseInventory(s);
  EXPECT_EQ(Cursor().cursor_mode, kModeHold);
  EXPECT_STREQ(Cursor().tool, "COIN.BM");
}

TEST_F(InventoryTest, ClickWithAnObjectHeldSwapsIt) {
  InventoryScreen s;
  OpenInventory(s);
  InventoryFrame(s, ClickAt(158, 200));  // COIN from slot 1
  InventoryFrame(s, ClickAt(110, 200));  // COIN goes back (slot 1 is free again), KEY comes
  EXPECT_STREQ(Menubar().held.name, "KEY.BM");
  EXPECT_TRUE(Menubar().slot[1].carried);
  EXPECT_FALSE(Menubar().slot[0].carried);
  InventoryFrame(s, ClickAt(206, 300));  // an empty slot: KEY goes back, nothing held
  EXPECT_FALSE(Menubar().held.held);
  EXPECT_TRUE(Menubar().slot[0].carried);
  EXPECT_EQ(Cursor().cursor_mode, kModePoint);
  CloseInventory(s);
}

TEST_F(InventoryTest, KeysAndArrowsScroll) {
  InventoryScreen s;
  OpenInventory(s);
  ScreenInput in = At(0, 0);
  in.end = true;
  InventoryFrame(s, in);
  EXPECT_EQ(s.top_row, 23);
  InventoryFrame(s, ClickAt(240, 180));  // the up arrow
  EXPECT_EQ(s.top_row, 22);
  in = At(0, 0);
  in.home = true;
  InventoryFrame(s, in);
  EXPECT_EQ(s.top_row, 0);
  in = At(0, 0);
  in.scroll_rows = 5;
  InventoryFrame(s, in);
  EXPECT_EQ(s.top_row, 5);
  InventoryFrame(s, ClickAt(240, 400));  // the down arrow
  EXPECT_EQ(s.top_row, 6);
  in.scroll_rows = -100;
  InventoryFrame(s, in);
  EXPECT_EQ(s.top_row, 0);
  EXPECT_FALSE(InventoryFrame(s, ClickAt(510, 446)));  // the closing button
  CloseInventory(s);
}

TEST_F(InventoryTest, SecondGroupOpensAtSlot66AndClosingRestoresTheMode) {
  SetVariable("MARZECZY", 0);
  ASSERT_EQ(FileObject("MAP.BM", Raw(16, 16, 0x07FF).data()), 66);
  Cursor().cursor_mode = kModeTake;
  Scene().scroll_x = 120;
  InventoryScreen s;
  OpenInventory(s);
  EXPECT_EQ(s.top_row, 22);
  Scene().scroll_x = 0;
  InventoryFrame(s, ClickAt(110, 200));
  EXPECT_STREQ(Menubar().held.name, "MAP.BM");
  MouseToToolF();  // put it back: closing then restores the mode
  CloseInventory(s);
  EXPECT_EQ(Cursor().cursor_mode, kModePoint);  // taking becomes pointing
  EXPECT_EQ(Scene().scroll_x, 120);
}

TEST_F(InventoryTest, HiddenShortcutsNeedCtrlAndTheirPoint) {
  InventoryScreen s;
  OpenInventory(s);
  ScreenInput in = ClickAt(626, 14);
  EXPECT_TRUE(InventoryFrame(s, in));  // without Ctrl: nothing
  EXPECT_EQ(ScriptSession().requests.ending, 0);
  in.left_ctrl = true;
  in.x = 630;  // 4 pixels off still answers
  EXPECT_FALSE(InventoryFrame(s, in));
  EXPECT_EQ(ScriptSession().requests.ending, 1);
  EXPECT_STREQ(ScriptSession().requests.movie, "OUTRO.AVX");
  ScriptSession().requests.ending = 0;

  in = ClickAt(626, 466);
  in.left_ctrl = true;
  EXPECT_TRUE(InventoryFrame(s, in));
  EXPECT_EQ(GetVariable("RUSKISMENU"), 1);
  EXPECT_TRUE(Session().hero_menu) << "the hero-menu flag follows the variable";

  Session().map_location = 2;
  in = ClickAt(14, 466);
  in.left_ctrl = true;
  EXPECT_FALSE(InventoryFrame(s, in));
  EXPECT_TRUE(SceneLoop().scene_change);
  EXPECT_STREQ(Session().scene_name, "SC000D.CCG");
  EXPECT_EQ(GetVariable("LAST"), 32);
  CloseInventory(s);
}

TEST_F(InventoryTest, MissingOrBrokenPicturesLeaveTheScreenUsable) {
  Served().erase("INV_C.BM");
  Served()["A_UP1_C.BM"] = Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2};  // claims 65535 x 65535
  InventoryScreen s;
  OpenInventory(s);
  EXPECT_TRUE(s.picture.empty());
  EXPECT_TRUE(s.control[InventoryScreen::kUp][0].empty());
  ScreenInput in = At(0, 0);
  in.end = true;
  InventoryFrame(s, in);
  InventoryFrame(s, ClickAt(240, 180));  // the up arrow answers at its usual size
  EXPECT_EQ(s.top_row, 22);
  CloseInventory(s);
}

TEST_F(InventoryTest, F1RunsTheScreenModallyUntilEscape) {
  const int sprites = SpriteCount();
  Press(59);  // F1
  Key(1, true);  // Escape, applied by the input update while the screen runs
  Key(1, false);
  RunScreenKeys();
  EXPECT_FALSE(Session().paused);
  EXPECT_FALSE(GameClock().paused);
  EXPECT_EQ(SpriteCount(), sprites);
  EXPECT_GE(TimerTicks(), 8u);  // it ran frames on the clock until the input update (40 ms)
}

// F1 returns at once while the bar is out or the hero is not in the scene.
TEST_F(InventoryTest, BlockedWhileTheBarIsOutOrTheHeroIsAway) {
  for (const bool bar_out : {true, false}) {
    Menubar().bar_y = bar_out ? 0 : kBarClosed;
    Hero().placed = bar_out ? 1 : 0;
    const uint32_t ticks = TimerTicks();
    Press(59);
    RunScreenKeys();
    EXPECT_EQ(TimerTicks(), ticks) << (bar_out ? "the bar is out" : "the hero is away");
  }
}

TEST_F(InventoryTest, GoldenOpenInventory) {
  InventoryScreen s;
  OpenInventory(s);
  InventoryFrame(s, At(240, 180));  // the up arrow lit
  ExpectGolden(Compose(0, 0, 640, 480), "inventory_open.png");
  CloseInventory(s);
}

}  // namespace
