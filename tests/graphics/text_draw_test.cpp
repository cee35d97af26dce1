#include <gtest/gtest.h>

#include <vector>

#include "graphics/surface.h"
#include "graphics/text.h"
#include "text_test_util.h"

namespace {

constexpr uint16_t kOut = 0x1111, kFill = 0x2222, kPaper = 0x7777;

class TextDraw : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(LoadFont(0, text_test::TinyFont()), 0); }
  void TearDown() override { UnloadFonts(); }
  // A picture exactly w x h, so a write outside it is caught by the sanitizers.
  std::vector<uint16_t> pic = std::vector<uint16_t>(8 * 4, kPaper);
  uint16_t At(int x, int y) const { return pic[y * 8 + x]; }
};

TEST_F(TextDraw, DrawsOutlineAndFillAndReturnsTheWidth) {
  EXPECT_EQ(PrintText(1, 1, kOut, kFill, 8, 4, 0, pic.data(), "AB"), 3 + 1 + 2 + 1);
  const uint16_t expected[4][8] = {
      {kPaper, kPaper, kPaper, kPaper, kPaper, kPaper, kPaper, kPaper},
      {kPaper, kOut, kOut, kOut, kPaper, kFill, kFill, kPaper},
      {kPaper, kFill, kPaper, kFill, kPaper, kPaper, kPaper, kPaper},
      {kPaper, kPaper, kPaper, kPaper, kPaper, kPaper, kPaper, kPaper}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(x, y), expected[y][x]) << x << "," << y;
}

TEST_F(TextDraw, WidthRules) {
  struct Case {
    const char* text;
    int width;
  } cases[] = {
      {"", 0},
      {"A", 4},
      {"/3AB", 3 + 3 + 2 + 3},  // the control is neither drawn nor counted
      {"A/0B", 3 + 1 + 2 + 0},  // spacing changes from there on
      {"/a", 1 + 1 + 1 + 1},    // "/" before a non-digit is an ordinary glyph
      {"A/", 4 + 2},
      {" ", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextWidth(0, "%s", c.text), c.width) << c.text;
    EXPECT_EQ(PrintText(0, 0, kOut, kFill, 8, 4, 0, pic.data(), "%s", c.text), c.width) << c.text;
  }
}

TEST_F(TextDraw, EmptyStringDrawsNothing) {
  PrintText(0, 0, kOut, kFill, 8, 4, 0, pic.data(), "");
  for (uint16_t p : pic) EXPECT_EQ(p, kPaper);
}

TEST_F(TextDraw, EqualColoursDrawASolidShape) {
  PrintText(0, 0, kFill, kFill, 8, 4, 0, pic.data(), "A");
  EXPECT_EQ(At(0, 0), kFill);
  EXPECT_EQ(At(1, 0), kFill);
  EXPECT_EQ(At(0, 1), kFill);
  EXPECT_EQ(At(1, 1), kPaper);  // transparent glyph pixel
}

TEST_F(TextDraw, ClipsToThePicture) {
  struct Case {
    int x, y;
  } cases[] = {{-2, -1}, {6, 3}, {-100, 0}, {0, 100}, {7, -1}};
  for (const Case& c : cases) {
    std::fill(pic.begin(), pic.end(), kPaper);
    PrintText(c.x, c.y, kOut, kFill, 8, 4, 0, pic.data(), "AAAA");
  }
  // (-2, -1): only the fill row's last pixel lands at (0, 0).
  std::fill(pic.begin(), pic.end(), kPaper);
  PrintText(-2, -1, kOut, kFill, 8, 4, 0, pic.data(), "A");
  EXPECT_EQ(At(0, 0), kFill);
  EXPECT_EQ(At(1, 0), kPaper);
}

TEST_F(TextDraw, ShadedDarkensByLevel) {
  std::fill(pic.begin(), pic.end(), 0xFFFF);
  EXPECT_EQ(PrintTextShaded(0, 0, 16, 32, 8, 4, 0, pic.data(), "A"), 4);
  EXPECT_EQ(At(0, 0), (15 << 11) | (31 << 5) | 15);  // level 16 on white
  EXPECT_EQ(At(0, 1), 0x0001);                        // level 32 leaves blue 1
  EXPECT_EQ(At(1, 1), 0xFFFF);
}

TEST_F(TextDraw, ShadedFromTakesTheSourcePixel) {
  std::vector<uint16_t> source(8 * 4, 0xFFFF);
  std::fill(pic.begin(), pic.end(), 0);
  PrintTextShadedFrom(0, 0, 0, 16, 8, 4, 0, pic.data(), source.data(), "A");
  EXPECT_EQ(At(0, 0), 0xFFFF);                        // level 0 keeps the source colour
  EXPECT_EQ(At(0, 1), (15 << 11) | (31 << 5) | 15);
  EXPECT_EQ(At(1, 1), 0);  // transparent pixel: the target is left alone
}

TEST_F(TextDraw, WithoutAFontNothingIsDrawnOrMeasured) {
  UnloadFonts();
  EXPECT_EQ(PrintText(0, 0, kOut, kFill, 8, 4, 0, pic.data(), "AB"), 0);
  for (uint16_t p : pic) EXPECT_EQ(p, kPaper);
}

TEST_F(TextDraw, PrintTextBoxCopiesTheTextBlockInBothPixelFormats) {
  for (int is555 : {0, 1}) {
    Surface().is555 = is555;
    LockWorkSurface();
    std::fill_n(Surface().pixels, kSurfaceWidth * kSurfaceHeight, 0x1234);
    PrintTextBox(10, 20, "A%d", 5);  // "5" is a blank 1 x 1 glyph: width 4 + 2
    auto px = [](int x, int y) { return Surface().pixels[y * Surface().pitch + x]; };
    EXPECT_EQ(px(10, 20), ScreenColor(kTextBoxOutline));
    EXPECT_EQ(px(10, 21), is555 ? 0x7FFF : 0xFFFF);
    EXPECT_EQ(px(11, 21), 0);                      // the cleared scratch
    EXPECT_EQ(px(15, 42), 0);                      // last copied column and row
    EXPECT_EQ(px(16, 20), 0x1234);                 // beyond the text's width
    EXPECT_EQ(px(10, 43), 0x1234);                 // below the 23 rows
    UnlockWorkSurface();
  }
  Surface().is555 = 0;
}

TEST(FontLoad, EveryIndexEntryIsChecked) {
  auto withEntry = [](int c, int offset, int w, int h) {
    std::vector<uint8_t> f = text_test::TinyFont();
    f[c * 4] = static_cast<uint8_t>(offset);
    f[c * 4 + 1] = static_cast<uint8_t>(offset >> 8);
    f[c * 4 + 2] = static_cast<uint8_t>(w);
    f[c * 4 + 3] = static_cast<uint8_t>(h);
    return f;
  };
  const size_t size = text_test::TinyFont().size();
  struct Case {
    const char* what;
    std::vector<uint8_t> font;
    int result;
  } cases[] = {
      {"good", text_test::TinyFont(), 0},
      {"empty", {}, -1},
      {"index cut short", std::vector<uint8_t>(kFontIndexBytes - 1), -1},
      {"glyph past the end", withEntry(200, static_cast<int>(size) - 3, 2, 2), -1},
      {"glyph ending at the end", withEntry(200, static_cast<int>(size) - 4, 2, 2), 0},
      {"glyph inside the index", withEntry(65, 10, 2, 2), -1},
      {"huge glyph", withEntry(255, kFontIndexBytes, 255, 255), -1},
      {"no pixels, any offset", withEntry(32, 0xFFFF, 5, 0), 0},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(LoadFont(1, c.font, &error), c.result) << c.what;
    EXPECT_EQ(error.empty(), c.result == 0) << c.what << ": " << error;
  }
  UnloadFonts();
}

TEST(FontLoad, ARefusedFontKeepsThePreviousOne) {
  ASSERT_EQ(LoadFont(1, text_test::TinyFont()), 0);
  EXPECT_EQ(LoadFont(1, std::vector<uint8_t>(10)), -1);
  EXPECT_EQ(GlyphWidth(1, 'A'), 3);
  EXPECT_EQ(GlyphWidth(7, 'A'), 3);  // any font number but 0 is the small font
  EXPECT_FALSE(FontLoaded(0));
  UnloadFonts();
}

}  // namespace
