// The two fonts the build renders with rdkit.
#include <gtest/gtest.h>

#include <string>

#include "graphics/text.h"
#include "text_test_util.h"

namespace {

struct FontShape {
  int font;
  int capRows;
  int topBlank;
  int maxRows;
};

class BuiltFonts : public testing::TestWithParam<FontShape> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_EQ(LoadFont(GetParam().font, text_test::BuiltFont(GetParam().font), &error), 0) << error;
  }
  void TearDown() override { UnloadFonts(); }
};

TEST_P(BuiltFonts, CapitalsHaveTheirWidthsAndRows) {
  const FontShape s = GetParam();
  for (int c = 'A'; c <= 'Z'; ++c) {
    int expected = c == 'I' ? 8 : (std::string("MNWXZ").find(static_cast<char>(c)) != std::string::npos ? 11 : 10);
    EXPECT_EQ(GlyphWidth(s.font, static_cast<uint8_t>(c)), expected) << static_cast<char>(c);
    EXPECT_EQ(GlyphHeight(s.font, static_cast<uint8_t>(c)), s.capRows) << static_cast<char>(c);
  }
}

TEST_P(BuiltFonts, EveryByteHasAGlyphWithinTheRowLimit) {
  const FontShape s = GetParam();
  for (int c = 0; c < 256; ++c) {
    EXPECT_GT(GlyphWidth(s.font, static_cast<uint8_t>(c)), 0) << c;
    EXPECT_LE(GlyphHeight(s.font, static_cast<uint8_t>(c)), s.maxRows) << c;
  }
  // Polish and German letters are drawn, not blank.
  for (int c : {0x86, 0x8D, 0x8F, 0x90, 0x91, 0x92, 0x95, 0x98, 0x9C, 0x9E, 0xA0, 0xA1, 0xA2, 0xA3,
                0xA4, 0xA5, 0xA6, 0xA7, 0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1}) {
    EXPECT_GT(TextWidth(s.font, "%c", std::string(1, static_cast<char>(c)).c_str()), 3) << c;
  }
}

// Capitals start below the blank rows, and every fill pixel is surrounded by
// outline or fill (the outline is closed).
TEST_P(BuiltFonts, CapitalsAreOutlinedBelowTheBlankRows) {
  const FontShape s = GetParam();
  std::vector<uint16_t> pic(16 * 32, 0);
  for (int c = 'A'; c <= 'Z'; ++c) {
    std::fill(pic.begin(), pic.end(), 0);
    const char text[] = {static_cast<char>(c), 0};
    PrintText(2, 2, 1, 2, 16, 32, s.font, pic.data(), "%s", text);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 16; ++x) {
        uint16_t p = pic[y * 16 + x];
        if (p) {
          EXPECT_GE(y, 2 + s.topBlank) << static_cast<char>(c);
          EXPECT_LT(y, 2 + s.capRows) << static_cast<char>(c);
        }
        if (p != 2) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) EXPECT_NE(pic[(y + dy) * 16 + x + dx], 0);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(LargeAndSmall, BuiltFonts,
                         testing::Values(FontShape{0, 19, 3, 28}, FontShape{1, 12, 2, 16}));

TEST(BuiltFontsSpacing, SlashThreeAB) {
  ASSERT_EQ(LoadFont(0, text_test::BuiltFont(0)), 0);
  EXPECT_EQ(TextWidth(0, "/3AB"), 10 + 3 + 10 + 3);
  UnloadFonts();
}

}  // namespace
