// The information line: its place, its fade in and out, and what a new or
// the same text does to it; and what the pointer names at a point.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../graphics/text_test_util.h"
#include "game/limits.h"
#include "game/screens/pointing.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "scene/scene.h"

namespace {

// Each test starts from zeroed scene tables, no sprites or figures, and a reset pointer and
// information line, with the tiny test font loaded as the information line's font.
class InfoLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value-initialized table copied in, so every count, name and scroll starts at zero.
    Scene() = *std::make_unique<SceneTables>();
    ClearSprites();
    Figures() = FigureSprites{};  // no figure or pointer sprite from an earlier test
    ResetCursor();
    ResetPointing();
    ResetInfoLine();
    ASSERT_EQ(LoadFont(kInfoLineFont, text_test::TinyFont()), 0);
  }
  // Fonts are unloaded after each test, so a font loaded by one test never carries over into the
  // next.
  void TearDown() override {
    ResetInfoLine();
    UnloadFonts();
  }
  // The first fill pixel of 'A' (its second row) in a picture of the line.
  static size_t FillPixel() { return 2 + static_cast<size_t>(InfoLineState().width); }
  static uint16_t FirstTextPixel() { return InfoLineState().shown[FillPixel()]; }
};

// InitShowEInfo starts the line at level 1; each ShowEInfo raises the level until it reaches
// kInfoLineComplete, and each HideEInfo lowers it to 0.
TEST_F(InfoLineTest, FadesInOverSixteenFramesAndOutOverThirtyTwo) {
  InitShowEInfo(kInfoLineY, "AB");
  EXPECT_EQ(InfoLineState().level, 1);
  int frames = 0;
  uint16_t last = 0;
  while (InfoLineState().level < kInfoLineComplete) {
    ShowEInfo();
    ++frames;
    // Bounds the loop so a level that never completes fails the test instead of hanging.
    ASSERT_LE(frames, 16);
    last = FirstTextPixel();
  }
  EXPECT_EQ(frames, 16);
  EXPECT_EQ(last, InfoLineState().glyphs[FillPixel()]) << "the complete line shows the text as drawn";
  const int sprite = InfoLineState().sprite;
  ASSERT_GE(FindSprite(sprite), 0);
  EXPECT_EQ(IsSpriteShown(sprite), 1);
  ShowEInfo();
  EXPECT_EQ(InfoLineState().level, kInfoLineComplete) << "a complete line stays as it is";

  frames = 0;
  while (InfoLineState().level > 0) {
    HideEInfo();
    ++frames;
    ASSERT_LE(frames, 32);
  }
  EXPECT_EQ(frames, 32);
  // At level 0 the line's sprite is deleted and its blended picture is cleared.
  EXPECT_LT(FindSprite(sprite), 0) << "the sprite goes with the line";
  EXPECT_TRUE(InfoLineState().shown.empty());
  HideEInfo();  // nothing left to hide
  EXPECT_EQ(InfoLineState().level, 0);
}

TEST_F(InfoLineTest, HalfFadedTextLiesBetweenSceneAndText) {
  InitShowEInfo(kInfoLineY, "A");
  // Seven fade-in steps of 2 from level 1 give level 15.
  for (int i = 0; i < 7; ++i) ShowEInfo();  // level 15
  const uint16_t text = InfoLineState().glyphs[FillPixel()];
  const uint16_t shown = FirstTextPixel();
  EXPECT_NE(shown, text);
  EXPECT_NE(shown, InfoLineState().scene[FillPixel()]);
  // Row 1, column 1 is where the letter has no fill, so the blended picture keeps the scene value
  // there.
  EXPECT_EQ(InfoLineState().shown[2 + 1 * InfoLineState().width + 1], 0) << "between the letters the scene shows";
}

// x = scroll_x + (640 - width) / 2; an even width keeps the centring exact. For example, a width
// of 20 gives 200 + 310 = 510.
TEST_F(InfoLineTest, CentredInTheViewAtTheScroll) {
  Scene().scroll_x = 200;
  InitShowEInfo(kInfoLineY, "AB");
  const int width = InfoLineState().width;
  EXPECT_EQ(width % 2, 0);
  EXPECT_EQ(InfoLineState().x, 200 + (640 - width) / 2);
  EXPECT_EQ(InfoLineState().y, kInfoLineY);

}

TEST_F(InfoLineTest, WantedTextKeepsOrRestartsTheLine) {
  for (int i = 0; i < 20; ++i) WantInfoLine(kInfoLineY, "AB");
  EXPECT_EQ(InfoLineState().level, kInfoLineComplete);
  WantInfoLine(kInfoLineY, "");
  WantInfoLine(kInfoLineY, "");
  // Two empty requests leave the line three levels below complete; the same text then adds one
  // fade-in step of 2, giving kInfoLineComplete - 1.
  EXPECT_EQ(InfoLineState().level, kInfoLineComplete - 3);
  WantInfoLine(kInfoLineY, "AB");
  EXPECT_EQ(InfoLineState().level, kInfoLineComplete - 1) << "the same text fades back in from where it was";
  WantInfoLine(kInfoLineY, "BA");
  EXPECT_EQ(InfoLineState().text, "BA");
  // A different text is reinitialized at level 1 and then raised by one fade-in step, replacing
  // the old sprite.
  EXPECT_EQ(InfoLineState().level, 1 + kInfoLineFadeIn) << "a new text starts a new line";
  EXPECT_EQ(SpriteCount(), 1) << "one line at a time";
}

// Without the information line's font, a request neither raises the level nor adds a sprite.
TEST_F(InfoLineTest, NothingWithoutAFont) {
  UnloadFonts();
  WantInfoLine(kInfoLineY, "AB");
  EXPECT_EQ(InfoLineState().level, 0);
  EXPECT_EQ(SpriteCount(), 0);
}

// A 4 x 4 sprite at (100, 100) linked to element KEY.BM, a named area, and a walk area; sprites
// are checked first, then areas.
TEST_F(InfoLineTest, TargetAtNamesSpritesThenAreas) {
  static uint16_t img[2 + 4 * 4] = {4, 4};
  for (int i = 2; i < 18; ++i) img[i] = 0x1234;
  SceneTables& s = Scene();
  s.element_count = 1;
  std::strcpy(s.element[0].name, "KEY.BM");
  const int id = AddSprite(img, 10, kUnscaledMark, 0, 0, 1016, 480, 0);
  // This link from the element to the sprite lets TargetAt name KEY.BM when the point falls on the
  // sprite.
  s.element[0].current_sprite = static_cast<int16_t>(id);
  PutSprite(id, 100, 100, img, kUnscaledMark);
  Area& a = s.area[0];
  std::strcpy(a.name, "SEA");
  a.triangle_count = 1;
  a.triangle[0] = {Point16{0, 0}, Point16{300, 0}, Point16{0, 300}};
  Area& walk = s.area[1];
  std::strcpy(walk.name, "WALKAREA");
  walk.triangle_count = 1;
  walk.triangle[0] = {Point16{400, 0}, Point16{500, 0}, Point16{400, 100}};
  // The areas are declared before ResetAreaSwitches, so both of them get switches.
  s.last_area = 1;
  ResetAreaSwitches();

  const PointedTarget key = TargetAt(102, 102);
  EXPECT_EQ(key.kind, PointedTarget::kElement);
  EXPECT_EQ(key.name, "KEY.BM");
  const PointedTarget sea = TargetAt(20, 20);
  EXPECT_EQ(sea.kind, PointedTarget::kArea);
  EXPECT_EQ(sea.name, "SEA");
  EXPECT_EQ(TargetAt(410, 10).kind, PointedTarget::kNone) << "the walk area names nothing";
  EXPECT_EQ(TargetAt(600, 400).kind, PointedTarget::kNone);
  // With the ignored switch set on area 0, the point inside SEA matches nothing.
  SetAreaSwitch(0, kAreaIgnored, true);
  EXPECT_EQ(TargetAt(20, 20).kind, PointedTarget::kNone) << "an ignored area names nothing when pointing";
}

// Each entry is a number, the description with underscores for spaces, and a name; an unknown name
// or an empty list gives an empty description.
TEST(ItemDescriptions, FindDescriptionIsEmptyWithoutAnEntry) {
  const char list[] = "1 Old_rusty_key KEY.BM\n";
  EXPECT_EQ(FindDescription(list, "KEY.BM"), "Old rusty key");
  EXPECT_EQ(FindDescription(list, "SEA"), "");
  EXPECT_EQ(FindDescription("", "SEA"), "");
}

}  // namespace
