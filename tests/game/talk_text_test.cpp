// Text boxes: wrapping and placement tables, display time.
#include "talk_fixture.h"

using namespace talk_test;

namespace {

// One wrapping case: the text, the box width in pixels, and the lines it must break into.
struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

class Wrap : public TalkTest, public testing::WithParamInterface<WrapCase> {};

// The same table checks HeightText as well, so the height in lines must equal the wrapped line
// count, including the case that drops a sixth line and reports 5.
TEST_P(Wrap, BreaksBetweenWords) {
  EXPECT_EQ(WrapText(GetParam().width, GetParam().text, false), GetParam().lines);
  EXPECT_EQ(HeightText(GetParam().width, GetParam().text), static_cast<int>(GetParam().lines.size()));
}

// Runs of spaces collapse to one, and a word wider than the box gets a line of its own, unbroken.
// Empty or all-space text gives no lines, and at most five lines are kept.
INSTANTIATE_TEST_SUITE_P(
    Text, Wrap,
    testing::Values(WrapCase{"aaa bbb ccc", 80, {"aaa bbb", "ccc"}},
                    WrapCase{"aa bb", 50, {"aa", "bb"}},  // a line must stay narrower than the box
                    WrapCase{"a verylongwordhere b", 50, {"a", "verylongwordhere", "b"}},
                    WrapCase{"verylongword", 30, {"verylongword"}},
                    WrapCase{"a b c d e f", 20, {"a", "b", "c", "d", "e"}},  // the sixth line is dropped
                    WrapCase{"a   b", 100, {"a b"}},
                    WrapCase{"", 100, {}},
                    WrapCase{"   ", 100, {}}));

// One placement case: scroll X, anchor point, box width, text, upward or downward placement, and
// the expected top-left corner.
struct PlaceCase {
  int scroll, x, y, width;
  const char* text;
  bool up;
  int left, top;
};

class Place : public TalkTest, public testing::WithParamInterface<PlaceCase> {};

// The box is centred on the anchor: 320 with width 200 gives left 220. It is clamped so it ends at
// scroll X + 639 (630 gives 439, since 439 + 200 = 639) and starts at scroll X + 1 (scroll 100, x
// 120 gives 101). Placed up, one line sits 24 above the anchor and three lines ("a b c" at width
// 20) sit 72 above. The top never goes above 1, and a one-line box never goes below 455.
TEST_P(Place, KeepsTheBoxOnScreen) {
  const PlaceCase& p = GetParam();
  Scene().scroll_x = static_cast<int16_t>(p.scroll);
  TextBox box = p.up ? PlaceTextUp(p.x, p.y, p.width, p.text) : PlaceTextDn(p.x, p.y, p.width, p.text);
  EXPECT_EQ(box.x, p.left);
  EXPECT_EQ(box.y, p.top);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Place,
    testing::Values(PlaceCase{0, 320, 200, 200, "one", true, 220, 176},
                    PlaceCase{0, 320, 10, 200, "one", true, 220, 1},        // top of the screen
                    PlaceCase{0, 630, 200, 200, "one", true, 439, 176},     // ends at scroll X + 639
                    PlaceCase{100, 700, 200, 200, "one", true, 539, 176},
                    PlaceCase{100, 120, 200, 200, "one", true, 101, 176},   // left edge at scroll X + 1
                    PlaceCase{0, 320, 500, 200, "one", true, 320 - 100, 455},
                    PlaceCase{0, 320, 200, 20, "a b c", true, 310, 200 - 72},
                    PlaceCase{0, 320, -5, 200, "one", false, 220, 1},
                    PlaceCase{0, 320, 470, 200, "one", false, 220, 455}));

// With no waiter (last argument -1), the text stays through tick 229 and is gone at exactly tick
// 230.
TEST_F(TalkTest, TextWithoutAWaiterEndsWithItsDisplayTime) {
  int talk = AddTalk(1, "0123456789");  // 10 characters: 230 game ticks
  StartTalk(talk, 1, -12, RateFactor::kTalk, -1);
  ASSERT_TRUE(TextShown());
  AdvanceTalkClock(229);
  EXPECT_TRUE(TextShown());
  AdvanceTalkClock(1);
  EXPECT_FALSE(TextShown());
}

// This differs from the test above only in its last argument: 0 instead of -1.
TEST_F(TalkTest, AwaitedTextIsNotEndedByTimeAlone) {
  int talk = AddTalk(1, "0123456789");
  StartTalk(talk, 1, -12, RateFactor::kTalk, 0);
  AdvanceTalkClock(1000);
  EXPECT_TRUE(TextShown());
}

// At width 60 "aaa bbb ccc" wraps into three lines (at 80 it took two), so the sprite is three
// line heights tall. The final true argument switches to the small line height, and showing a
// second box replaces the first rather than adding a sprite.
TEST_F(TalkTest, TextBoxIsASpriteOfTheWrappedSize) {
  ShowText(10, 20, 60, 0xFFFF, 0, "aaa bbb ccc", false);
  const TalkStateData& t = TalkState();
  ASSERT_GE(t.text_sprite, 0);
  const SpriteRecord* r = SpriteAt(FindSprite(t.text_sprite));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->x, 10);
  EXPECT_EQ(r->y, 20);
  EXPECT_EQ(r->width, 60);
  EXPECT_EQ(r->height, 3 * kLineHeight);
  ShowText(10, 20, 60, 0xFFFF, 0, "a", true);
  EXPECT_EQ(SpriteAt(FindSprite(TalkState().text_sprite))->height, kSmallLineHeight);
  EXPECT_EQ(SpriteCount(), 1);  // the first box went
}

}  // namespace
