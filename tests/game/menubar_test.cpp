// The carried-object table, the strip, the bar's motion and the pointer's
// hold on an object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/screens/pointing.h"
#include "builders.h"
#include "game/screens/pointing.h"
#include "graphics/sprite.h"
#include "scene/scene.h"
#include "game/session/game_clock.h"
#include "game/screens/menubar.h"
#include "game/session/session.h"

namespace {

// Each test starts from an empty bar and a default cursor and pointer. The variable table holds
// only MARZECZY = 1, and the strip is filled with the grey 0x8410.
class MenubarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMenubar();
    ResetCursor();
    ResetPointing();
    Variables() = VariableTable{};
    Variables().var[0] = {"MARZECZY", 1};
    Variables().count = 1;
    Menubar().strip = RawPictureWords(kBelkaWidth * kBelkaCopies, 50, 0x8410);
  }
  // Writes var[0], which SetUp made MARZECZY.
  void SetMarzeczy(int16_t v) { Variables().var[0].value = v; }
  const std::vector<uint16_t> icon = RawPictureWords(20, 20, 0xF800);
};

// IsOnMenubar matches the whole name, so "MONEY" without its extension is not found.
TEST_F(MenubarTest, ClearMenubarForgetsEveryObject) {
  ASSERT_EQ(FileObject("MONEY.BM", icon.data()), 0);
  EXPECT_TRUE(IsOnMenubar("MONEY.BM"));
  EXPECT_FALSE(IsOnMenubar("MONEY"));
  ClearMenubar();
  EXPECT_FALSE(IsOnMenubar("MONEY.BM"));
}

// While MARZECZY is 1, FileObject fills only slots 0 to kFirstGroupSlots - 1 and returns -1 once
// they are full. At 0, the next object goes to slot kFirstGroupSlots, and last_filled records that
// slot.
TEST_F(MenubarTest, GroupsChosenByMarzeczy) {
  for (int i = 0; i < kFirstGroupSlots; ++i) ASSERT_EQ(FileObject("A.BM", icon.data()), i);
  EXPECT_EQ(FileObject("B.BM", icon.data()), -1) << "the second group is not used while MARZECZY is set";
  SetMarzeczy(0);
  EXPECT_EQ(FileObject("B.BM", icon.data()), kFirstGroupSlots);
  EXPECT_EQ(Menubar().last_filled, kFirstGroupSlots);
}

// Slots beyond the strip are filled without resizing the strip picture.
TEST_F(MenubarTest, ObjectsPastTheStripAreKeptButNotDrawnOutsideIt) {
  SetMarzeczy(0);
  const std::vector<uint16_t> before = Menubar().strip;
  for (int i = kFirstGroupSlots; i < kCarriedSlots; ++i) ASSERT_EQ(FileObject("C.BM", icon.data()), i);
  EXPECT_EQ(Menubar().strip.size(), before.size());
  EXPECT_TRUE(Menubar().slot[kCarriedSlots - 1].carried);  // reachable through the inventory screen
}

// The 200-by-100 picture is reduced to 42 by 21, keeping its 2:1 ratio. Its 4-byte header and
// pixels must fit in kCarriedPictureBytes, and the colour survives the reduction.
TEST_F(MenubarTest, LargePictureIsReducedToItsSlot) {
  const std::vector<uint16_t> big = RawPictureWords(200, 100, 0x07E0);
  ASSERT_EQ(FileObject("BIG.BM", big.data()), 0);
  const CarriedObject& o = Menubar().slot[0];
  EXPECT_LE(4u + 2u * o.picture[0] * o.picture[1], static_cast<unsigned>(kCarriedPictureBytes));
  EXPECT_EQ(o.picture[0], 42);
  EXPECT_EQ(o.picture[1], 21);
  EXPECT_EQ(o.picture[2], 0x07E0);
}

// The 20-by-20 icon is centred on the slot, so the centre shows the icon. At (+11, +11) the icon
// has ended but its shadow has not. The shadow is the strip's 0x8410 shifted right and masked with
// 0x7BEF, which gives 0x4208, each colour field halved.
TEST_F(MenubarTest, SlotIsDrawnWithItsShadowFirst) {
  ASSERT_EQ(FileObject("MONEY.BM", icon.data()), 1 - 1);
  const auto& s = Menubar().strip;
  const int w = s[0];
  auto at = [&](int x, int y) { return s[2 + static_cast<size_t>(y) * w + x]; };
  EXPECT_EQ(at(kSlotCentreX, kSlotCentreY), 0xF800);
  EXPECT_EQ(at(kSlotCentreX + 11, kSlotCentreY + 11), (0x8410 >> 1) & 0x7BEF);  // shadow only
}

// Taking the key makes it the pointer, in hold mode. Returning it after SetCursorName(kModeLook)
// files it again and leaves the pointer in point mode with action "POKAZANIE".
TEST_F(MenubarTest, HeldObjectGoesBackAndPointerPointsAgain) {
  ASSERT_EQ(FileObject("KEY.BM", icon.data()), 0);
  ASSERT_TRUE(TakeFromSlot(0));
  EXPECT_EQ(Cursor().cursor_mode, kModeHold);
  EXPECT_STREQ(Cursor().tool, "KEY.BM");
  EXPECT_FALSE(IsOnMenubar("KEY.BM"));
  SetCursorName(kModeLook);
  MouseToToolF();
  EXPECT_TRUE(IsOnMenubar("KEY.BM"));
  EXPECT_EQ(Cursor().cursor_mode, kModePoint);
  EXPECT_STREQ(Cursor().action, "POKAZANIE");
  EXPECT_FALSE(Menubar().held.held);
}

// Once the first group is full there is no slot to return the key to, so it stays held.
TEST_F(MenubarTest, HeldObjectStaysWhenTheGroupIsFull) {
  ASSERT_EQ(FileObject("KEY.BM", icon.data()), 0);
  ASSERT_TRUE(TakeFromSlot(0));
  for (int i = 0; i < kFirstGroupSlots; ++i) FileObject("A.BM", icon.data());
  MouseToToolF();
  EXPECT_TRUE(Menubar().held.held);
  EXPECT_EQ(Cursor().cursor_mode, kModeHold);
}

// Transparent (0) pixels give transparent shadow pixels, and the shadow has the same size as the
// picture.
TEST_F(MenubarTest, ShadowOfTransparentPictureIsTransparent) {
  const std::vector<uint16_t> clear = RawPictureWords(5, 4, 0);
  std::vector<uint16_t> shadow;
  MakeShadowElem(Menubar().strip.data(), 3, 3, clear.data(), shadow);
  ASSERT_EQ(shadow.size(), clear.size());
  EXPECT_TRUE(std::all_of(shadow.begin() + 2, shadow.end(), [](uint16_t p) { return p == 0; }));
}

// With the pointer at y 30, twenty updates bring bar_y down to 4 and pause the session. At y 200
// the bar closes, the pause ends and the open request is cleared.
TEST_F(MenubarTest, BarOpensToFourAndClosesWhenThePointerLeaves) {
  Menubar().open_request = true;
  BarInput in{300, 30};
  for (int i = 0; i < 20; ++i) UpdateMenubar(in);
  EXPECT_EQ(Menubar().bar_y, 4);
  EXPECT_TRUE(Session().paused);
  in.y = 200;
  for (int i = 0; i < 20; ++i) UpdateMenubar(in);
  EXPECT_EQ(Menubar().bar_y, kBarClosed);
  EXPECT_FALSE(Session().paused);
  EXPECT_FALSE(Menubar().open_request);
}

// A thousand presses at the right end reach kStripMin, where slot 45 stands at the left edge.
// After one press to the left and then no presses, the strip settles on a whole slot. A fast press
// moves it by exactly kStripFastStep.
TEST_F(MenubarTest, StripScrollsToItsEndAndRestsOnSlots) {
  Menubar().bar_y = 0;
  BarInput right{610, 30, true};
  for (int i = 0; i < 1000; ++i) UpdateMenubar(right);
  EXPECT_EQ(Menubar().strip_offset, kStripMin);
  EXPECT_EQ(-Menubar().strip_offset / kSlotPitch, 45);  // slot 45 at the left edge
  BarInput left{160, 30, true};
  UpdateMenubar(left);
  BarInput none{300, 70};
  for (int i = 0; i < 20; ++i) UpdateMenubar(none);
  EXPECT_EQ(Menubar().strip_offset % kSlotPitch, 0);
  BarInput fast{160, 30, true, true};
  const int16_t at = Menubar().strip_offset;
  UpdateMenubar(fast);
  EXPECT_EQ(Menubar().strip_offset, at + kStripFastStep);
}

TEST_F(MenubarTest, ClickOnCarriedObjectTakesIt) {
  FileObject("A.BM", icon.data());
  FileObject("B.BM", icon.data());
  Menubar().bar_y = 0;
  // The pointer at x 188 + kSlotPitch + 5 lies over slot 1, so the click takes B.BM. Moving the
  // pointer away afterwards keeps it held.
  UpdateMenubar({188 + kSlotPitch + 5, 20, true, false, true});
  EXPECT_EQ(Menubar().slot_under_pointer, 1);
  EXPECT_STREQ(Menubar().held.name, "B.BM");
  UpdateMenubar({188 + 5, 200});
  for (int i = 0; i < 20; ++i) UpdateMenubar({188 + 5, 200});
  EXPECT_EQ(Cursor().cursor_mode, kModeHold);
}

// Packing: with n objects carried, those in slots n and up move into the
// lowest free slots; the others keep theirs. A full or empty bar stays as it is.
TEST_F(MenubarTest, PackingClosesTheGapsFromTheCarriedCount) {
  struct Case {
    std::vector<int> before;  // slots carried, named "0", "1", ... in this order
    std::vector<int> after;   // the index of the name now in slots 0, 1, ...
  } cases[] = {
      {{0, 2, 5, 70}, {0, 2, 1, 3}},  // n = 4: slot 5 fills 1, slot 70 fills 3
      {{0, 1, 2}, {0, 1, 2}},
      {{kCarriedSlots - 1}, {0}},
      {{kFirstGroupSlots, kFirstGroupSlots + 1, kFirstGroupSlots + 3}, {0, 1, 2}},
      {{}, {}},
  };
  // Each case starts from an empty bar, marks the listed slots, and names each object by its
  // position in the list.
  for (const Case& c : cases) {
    ResetMenubar();
    for (size_t i = 0; i < c.before.size(); ++i) {
      CarriedObject& o = Menubar().slot[static_cast<size_t>(c.before[i])];
      o.carried = 1;
      std::snprintf(o.name, sizeof o.name, "%d", static_cast<int>(i));
    }
    PackMenubar();
    std::vector<int> after;
    for (const CarriedObject& o : Menubar().slot)
      if (o.carried) after.push_back(std::atoi(o.name));
    EXPECT_EQ(after, c.after);
    // After packing, the carried objects must fill exactly slots 0 to n - 1.
    for (size_t i = 0; i < c.after.size(); ++i) EXPECT_TRUE(Menubar().slot[i].carried) << "slot " << i;
  }
}

// With every slot filled there is nothing to move, and each slot keeps its group's name.
TEST_F(MenubarTest, PackingAFullBarChangesNothing) {
  for (int i = 0; i < kFirstGroupSlots; ++i) ASSERT_EQ(FileObject("A.BM", icon.data()), i);
  SetMarzeczy(0);
  for (int i = kFirstGroupSlots; i < kCarriedSlots; ++i) ASSERT_EQ(FileObject("B.BM", icon.data()), i);
  PackMenubar();
  for (int i = 0; i < kCarriedSlots; ++i) {
    EXPECT_TRUE(Menubar().slot[static_cast<size_t>(i)].carried);
    EXPECT_STREQ(Menubar().slot[static_cast<size_t>(i)].name, i < kFirstGroupSlots ? "A.BM" : "B.BM");
  }
}

}  // namespace

// The bar in the frame loop: what opens it, its sprites and the strip's clip.
class MenubarFrameTest : public MenubarTest {
 protected:
  // The bar's sprites are created on a clear sprite list, with no scroll and with the session, the
  // interface and the game clock all running.
  void SetUp() override {
    MenubarTest::SetUp();
    ClearSprites();
    Scene().scroll_x = 0;
    Session().paused = false;
    Session().interface_hidden = false;
    GameClock().paused = false;
    CreateMenubarSprites();
  }
  void TearDown() override { ClearSprites(); }
  // The strip is found as the sprite at depth kBarDepth + 4; a null result means it was never
  // created.
  static const SpriteRecord* Strip() {
    for (int i = 0; i < SpriteCount(); ++i)
      if (SpriteAt(i)->depth == kBarDepth + 4) return SpriteAt(i);
    return nullptr;
  }
  // The player flag is passed to every MenubarFrame call; false stands for the pointer being held
  // by a script, a text or a ring.
  void Frames(int n, BarInput in, bool player = true) {
    for (int i = 0; i < n; ++i) MenubarFrame(in, player);
  }
};

TEST_F(MenubarFrameTest, PointerAtTheTopEdgeOpensTheBarAndLeavingClosesIt) {
  Frames(20, {300, 200});
  EXPECT_TRUE(MenubarClosed()) << "the pointer in the scene leaves the bar closed";
  Frames(20, {300, 0}, false);
  EXPECT_TRUE(MenubarClosed()) << "not while a script, text or ring has the pointer";
  Session().interface_hidden = true;
  Frames(20, {300, 0});
  EXPECT_TRUE(MenubarClosed()) << "not in the cut-scene scenes";
  Session().interface_hidden = false;

  // A single frame at the top edge asks to open and pauses both the session and the game clock;
  // the twenty frames that follow slide the bar down to 4.
  Frames(1, {300, 0});
  EXPECT_TRUE(Menubar().open_request);
  EXPECT_TRUE(Session().paused);
  EXPECT_TRUE(GameClock().paused.load()) << "the game clock stands still with the game";
  Frames(20, {300, 40});
  EXPECT_EQ(Menubar().bar_y, 4);
  const SpriteRecord* strip = Strip();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->visible, 1);
  EXPECT_EQ(strip->y, 4 + kStripTop);
  EXPECT_EQ(strip->clipX1, kStripLeft) << "icons show only inside the strip's window";
  EXPECT_EQ(strip->clipX2, kStripLeft + kStripVisibleWidth);

  // Moving back into the scene closes the bar, lets both run again and hides the strip.
  Frames(20, {300, 200});
  EXPECT_TRUE(MenubarClosed());
  EXPECT_FALSE(Session().paused);
  EXPECT_FALSE(GameClock().paused.load());
  EXPECT_EQ(Strip()->visible, 0);
}

TEST_F(MenubarFrameTest, StripFollowsTheViewAndItsOffset) {
  Scene().scroll_x = 376;
  Frames(20, {300, 0});
  Menubar().strip_offset = -88;
  Frames(1, {300, 40});
  const SpriteRecord* strip = Strip();
  ASSERT_NE(strip, nullptr);
  // The strip sits at the view's scroll plus kStripLeft plus the offset: 376 + kStripLeft - 88.
  // Its clip starts at 376 + kStripLeft and ignores the offset.
  EXPECT_EQ(strip->x, 376 + kStripLeft - 88);
  EXPECT_EQ(strip->clipX1, 376 + kStripLeft);
}

TEST_F(MenubarFrameTest, TakingWhileHoldingFilesTheHeldObjectFirst) {
  ASSERT_EQ(FileObject("KEY.BM", icon.data()), 0);
  ASSERT_EQ(FileObject("MONEY.BM", icon.data()), 1);
  ASSERT_TRUE(TakeFromSlot(0));  // the key is the pointer
  Frames(20, {300, 0});
  // A click on the money's slot (slot 1 lies at view x 188 + 44 .. 188 + 87).
  BarInput click{188 + 50, 30, true, false, true};
  // The click files the held key before taking the money, so the key is not lost and the pointer
  // stays in hold mode.
  MenubarFrame(click, true);
  EXPECT_STREQ(Menubar().held.name, "MONEY.BM");
  EXPECT_TRUE(IsOnMenubar("KEY.BM")) << "the key went back into the bar, not lost";
  EXPECT_EQ(Cursor().cursor_mode, kModeHold);
}
