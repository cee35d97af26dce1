#include <gtest/gtest.h>

#include <string>

#include "graphics/text.h"

namespace {

std::string Format(const char* format, std::initializer_list<TextArg> args) {
  char out[kTextBufferSize];
  FormatText(out, format, TextArgs(args.begin(), args.size()));
  return out;
}

struct FormatCase {
  const char* format;
  std::initializer_list<TextArg> args;
  const char* expected;
};

TEST(TextFormat, Conversions) {
  const char* word = "Rusk";
  const unsigned char polish[] = {0x86, 0x92, 0};  // Mazovia bytes pass through untouched
  const FormatCase cases[] = {
      {"", {}, ""},
      {"plain text", {}, "plain text"},
      {"%%", {}, "%"},
      {"%x", {255}, "FF"},
      {"%X", {0xabc}, "ABC"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%d", {-5}, "-5"},
      {"%D", {1234567}, "1234567"},
      {"%u", {-5}, "-5"},
      {"%f", {2.5}, "2.5"},
      {"%f", {-0.25}, "-0.25"},
      {"%f", {3.0}, "3"},
      {"%f", {0.05}, "0.05"},
      {"%f", {0.0}, "0"},
      {"%f", {1.0 / 3}, "0.3333333333"},
      {"%s!", {word}, "Rusk!"},
      {"%S", {word}, "Rusk"},
      {"%c%c", {word, word + 1}, "Ru"},
      {"%s", {polish}, "\x86\x92"},
      {"%q%d", {7}, "q7"},        // not a conversion: "%" dropped, letter kept
      {"a%", {}, "a"},            // a lone "%" at the end is dropped
      {"%d and %d", {1}, "1 and 0"},  // a missing value counts as 0
      {"%s", {42}, ""},           // a number where text is wanted prints nothing
      {"%d", {7.9}, "7"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
}

TEST(TextFormat, OutputIsCutAtTheBufferSize) {
  std::string longText(300, 'x');
  char out[kTextBufferSize + 8];
  std::fill(std::begin(out), std::end(out), '#');
  const TextArg args[] = {longText.c_str()};
  int n = FormatText(out, "ab%s", args);
  EXPECT_EQ(n, kTextBufferSize - 1);
  EXPECT_EQ(out[kTextBufferSize - 1], 0);
  EXPECT_EQ(out[kTextBufferSize], '#');  // nothing written past the buffer
  EXPECT_EQ(std::string(out).substr(0, 3), "abx");
}

TEST(TextFormat, HugeDoubleIsCut) {
  EXPECT_EQ(Format("%f", {1e300}).size(), static_cast<size_t>(kTextBufferSize - 1));
}

}  // namespace
