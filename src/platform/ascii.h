#pragma once
// ASCII letter case, the same under every locale: the game's names and
// keywords are ASCII, and bytes above 127 keep their value.
#include <string>
#include <string_view>

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Upper-cases `text` in place.
inline void AsciiUpperInPlace(std::string& text) {
  for (char& c : text) c = AsciiUpper(c);
}
inline std::string AsciiUpperCopy(std::string_view text) {
  std::string out(text);
  AsciiUpperInPlace(out);
  return out;
}

// True when `a` and `b` are the same but for ASCII letter case.
inline bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}
