#include "scene/lexer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ascii.h"

namespace {

bool IsBlank(uint8_t b) { return b <= 32; }

void SkipBlanks(TextBuffer& t) {
  while (t.pos < t.len && IsBlank(t.arr[t.pos])) ++t.pos;
}

}  // namespace

TextBuffer::TextBuffer(std::span<const uint8_t> data)
    : arr(data.data()), len(static_cast<int32_t>(data.size())), pos(0) {}

std::string_view NextToken(TextBuffer& t) {
  if (t.pos < 0) t.pos = 0;
  SkipBlanks(t);
  if (t.pos >= t.len) return {};
  int32_t start = t.pos;
  while (t.pos < t.len && !IsBlank(t.arr[t.pos])) ++t.pos;
  std::string_view token(reinterpret_cast<const char*>(t.arr) + start, static_cast<size_t>(t.pos - start));
  SkipBlanks(t);
  return token;
}

bool CopyText(char* dst, size_t size, std::string_view src) {
  if (size == 0) return src.empty();
  size_t n = src.size() < size - 1 ? src.size() : size - 1;
  if (n > 0) std::memcpy(dst, src.data(), n);
  dst[n] = 0;
  return n == src.size();
}

void UpperCase(char* t) {
  for (; *t; ++t) *t = AsciiUpper(*t);
}

bool sscan(TextBuffer& arr, char* p, size_t size) {
  if (arr.pos < 0) arr.pos = 0;
  SkipBlanks(arr);
  if (arr.pos >= arr.len) return false;
  if (!CopyText(p, size, NextToken(arr))) ++arr.cut_tokens;
  return true;
}

int16_t DecimalValue(std::string_view t) {
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  uint32_t value = 0;  // wraps like the 16-bit truncation that follows
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) value = value * 10u + static_cast<uint32_t>(t[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

float FloatValue(std::string_view t) {
  // The longest prefix of the form: sign, digits, optional point and
  // fraction, optional exponent. Nothing else (no inf, nan or hex).
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  size_t start = i, digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0.0f;
  size_t end = i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '-' || t[j] == '+')) ++j;
    size_t exp_start = j;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
    if (j > exp_start) end = j;
  }
  double value = 0.0;
  auto result = std::from_chars(t.data() + start, t.data() + end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large becomes infinite, too small becomes 0, as the C library does.
    size_t e = t.find_first_of("eE", start);
    bool tiny = e != std::string_view::npos && e + 1 < end && t[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  float f = std::fabs(value) > std::numeric_limits<float>::max() ? std::numeric_limits<float>::infinity()
                                                                  : static_cast<float>(value);
  return negative ? -f : f;
}

bool dscan(TextBuffer& arr, int16_t& d) {
  std::string_view token = NextToken(arr);
  if (token.empty()) return false;
  d = DecimalValue(token);
  return true;
}

bool wscan(TextBuffer& arr, uint16_t& d) {
  std::string_view token = NextToken(arr);
  if (token.empty()) return false;
  d = static_cast<uint16_t>(DecimalValue(token));
  return true;
}

bool fscan(TextBuffer& arr, float& d) {
  std::string_view token = NextToken(arr);
  if (token.empty()) return false;
  d = FloatValue(token);
  return true;
}

bool FindS(TextBuffer& arr, char* t) {
  UpperCase(t);
  std::string_view wanted(t);
  arr.pos = 0;
  for (std::string_view token = NextToken(arr); !token.empty(); token = NextToken(arr)) {
    if (token.size() != wanted.size()) continue;
    bool same = true;
    for (size_t i = 0; i < token.size() && same; ++i) same = AsciiUpper(token[i]) == wanted[i];
    if (same) return arr.More();
  }
  return false;
}

std::string_view BracketName(std::string_view token) {
  const size_t open = token.find('[');
  if (open != std::string_view::npos) token.remove_prefix(open + 1);
  return token.substr(0, token.find(']'));
}
