#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/names.h"
#include "scene_test_util.h"

using namespace scene_test;

namespace {

TEST(Lexer, Descrambling) {
  uint8_t b[] = {0x07, 0x00, 0x41};
  Decode(b, 3);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0x06);
  Encode(b, 3);
  EXPECT_EQ(b[2], 0x41);
}

TEST(Lexer, TokensAndWhitespace) {
  std::string text = "\x01 one\ttwo\r\n\xC3\xA9t\xE9 \x7F";
  TextBuffer t(SceneText(text));
  char p[8] = "old";
  EXPECT_TRUE(sscan(t, p));
  EXPECT_STREQ(p, "one");
  EXPECT_EQ(t.arr[t.pos], 't');
  EXPECT_TRUE(sscan(t, p));
  EXPECT_TRUE(sscan(t, p));
  EXPECT_STREQ(p, "\xC3\xA9t\xE9");
  EXPECT_TRUE(sscan(t, p));
  EXPECT_STREQ(p, "\x7F");
  EXPECT_FALSE(t.More());
  EXPECT_FALSE(sscan(t, p));
  EXPECT_STREQ(p, "\x7F");
}

TEST(Lexer, LongTokensAreCut) {
  std::string text = "abcdefghijkl next";
  TextBuffer t(SceneText(text));
  char p[5];
  sscan(t, p);
  EXPECT_STREQ(p, "abcd");
  EXPECT_EQ(t.cut_tokens, 1);
  sscan(t, p);
  EXPECT_STREQ(p, "next");
}

TEST(Lexer, Numbers) {
  struct Case {
    const char* token;
    int16_t d;
    uint16_t w;
    float f;
  } cases[] = {{"12", 12, 12, 12.0f},         {"-7x", -7, 65529, -7.0f},  {"+3", 3, 3, 3.0f},
               {"abc", 0, 0, 0.0f},           {"65537", 1, 1, 65537.0f}, {"-32769", 32767, 32767, -32769.0f},
               {"1.5e2", 1, 1, 150.0f},       {".25", 0, 0, 0.25f},      {"2.5e", 2, 2, 2.5f},
               {"inf", 0, 0, 0.0f},           {"0x10", 0, 0, 0.0f},      {"1e-60", 1, 1, 0.0f}};
  for (const Case& c : cases) {
    std::string text = std::string(c.token) + " ";
    TextBuffer t(SceneText(text));
    int16_t d = 99;
    EXPECT_TRUE(dscan(t, d));
    EXPECT_EQ(d, c.d) << c.token;
    t.pos = 0;
    uint16_t w = 99;
    wscan(t, w);
    EXPECT_EQ(w, c.w) << c.token;
    t.pos = 0;
    float f = 99;
    fscan(t, f);
    EXPECT_FLOAT_EQ(f, c.f) << c.token;
  }
  std::string blanks = "  ";
  TextBuffer empty(SceneText(blanks));
  int16_t d = 5;
  EXPECT_FALSE(dscan(empty, d));
  EXPECT_EQ(d, 5);
  float big = FloatValue("1e60");
  EXPECT_TRUE(std::isinf(big));
}

TEST(Lexer, SectionSearch) {
  std::string text = "x [Grafiki] a [LAST]";
  TextBuffer t(SceneText(text));
  char header[16] = "[grafiki]";
  EXPECT_TRUE(FindS(t, header));
  EXPECT_STREQ(header, "[GRAFIKI]");
  EXPECT_EQ(NextToken(t), "a");
  std::strcpy(header, "[last]");
  EXPECT_FALSE(FindS(t, header));
  std::strcpy(header, "[none]");
  EXPECT_FALSE(FindS(t, header));
}

}  // namespace
