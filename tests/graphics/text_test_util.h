#pragma once
// Helpers for the text tests: a tiny hand-made font and the built fonts.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/limits.h"

namespace text_test {

// A font where 'A' is 3 x 2 (outline row over fill row), 'B' is 2 x 1 fill,
// ' ' is 4 wide with no pixels, and every other byte is blank 1 x 1.
inline std::vector<uint8_t> TinyFont() {
  std::vector<uint8_t> f(kFontIndexBytes);
  auto entry = [&](int c, int w, int h, std::vector<uint8_t> px) {
    size_t off = f.size();
    f[c * 4] = static_cast<uint8_t>(off);
    f[c * 4 + 1] = static_cast<uint8_t>(off >> 8);
    f[c * 4 + 2] = static_cast<uint8_t>(w);
    f[c * 4 + 3] = static_cast<uint8_t>(h);
    f.insert(f.end(), px.begin(), px.end());
  };
  for (int c = 0; c < 256; ++c) entry(c, 1, 1, {0});
  entry('A', 3, 2, {1, 1, 1, 2, 0, 2});
  entry('B', 2, 1, {2, 2});
  entry(' ', 4, 0, {});
  return f;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The fonts the build renders.
inline std::vector<uint8_t> BuiltFont(int font) {
  return ReadFile(std::string(RD_BINARY_DIR) + (font == 0 ? "/fonts/FONT0.FNT" : "/fonts/FONT1.FNT"));
}

}  // namespace text_test
