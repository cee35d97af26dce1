// The formatter in front of text drawing: a subset of printf conversions into
// a buffer of kTextBufferSize bytes.
#include <charconv>
#include <cstring>

#include "platform/ascii.h"

#include "graphics/text.h"

namespace {

// Appends to a fixed buffer, cutting at its size (the last byte stays zero).
class Output {
 public:
  explicit Output(char* out) : out_(out) { out_[0] = 0; }
  void Put(char c) {
    if (len_ + 1 < kTextBufferSize) {
      out_[len_++] = c;
      out_[len_] = 0;
    }
  }
  void Put(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) Put(s[i]);
  }
  void Put(const char* s) {
    while (s && *s) Put(*s++);
  }
  int length() const { return len_; }

 private:
  char* out_;
  int len_ = 0;
};

long long AsInteger(const TextArg& a) {
  if (a.kind == TextArg::Kind::kDouble) {
    // Doubles outside the range of long long print as 0 rather than overflow.
    if (!(a.real > -9.2e18 && a.real < 9.2e18)) return 0;
    return static_cast<long long>(a.real);
  }
  return a.kind == TextArg::Kind::kInt ? a.integer : 0;
}

double AsDouble(const TextArg& a) {
  if (a.kind == TextArg::Kind::kDouble) return a.real;
  return a.kind == TextArg::Kind::kInt ? static_cast<double>(a.integer) : 0.0;
}

void PutDecimal(Output& o, long long v) {
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, v);
  o.Put(digits, static_cast<size_t>(r.ptr - digits));
}

// Hexadecimal of the value's 32 bits, digits A to F in capitals.
void PutHex(Output& o, long long v) {
  char digits[16];
  auto r = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(v), 16);
  for (char* p = digits; p != r.ptr; ++p) o.Put(AsciiUpper(*p));
}

// Ten digits after the point, trailing zeros removed, and the point too when
// nothing follows it: 2.5 -> "2.5", -0.25 -> "-0.25", 3.0 -> "3".
void PutReal(Output& o, double v) {
  char digits[400];
  auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 10);
  if (r.ec != std::errc()) return;
  char* end = r.ptr;
  if (std::memchr(digits, '.', static_cast<size_t>(end - digits))) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  o.Put(digits, static_cast<size_t>(end - digits));
}

bool IsConversion(char c) {
  return c == 'c' || c == 'd' || c == 'u' || c == 'x' || c == 's' || c == 'f';
}

// Writes one conversion; returns false when the output must end here (a "%c"
// of a zero byte ends the text as the terminating zero would).
bool Convert(Output& o, char conv, const TextArg& a) {
  switch (conv) {
    case 'c': {
      char c = a.kind == TextArg::Kind::kText ? (a.text ? *a.text : 0)
                                              : static_cast<char>(AsInteger(a));
      if (c == 0) return false;
      o.Put(c);
      return true;
    }
    case 'd':
    case 'u': PutDecimal(o, AsInteger(a)); return true;
    case 'x': PutHex(o, AsInteger(a)); return true;
    case 's': if (a.kind == TextArg::Kind::kText) o.Put(a.text); return true;
    case 'f': PutReal(o, AsDouble(a)); return true;
  }
  return true;
}

}  // namespace

int FormatText(char* out, const char* format, TextArgs args) {
  Output o(out);
  if (!format) return 0;
  size_t next = 0;
  const TextArg none(0);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      o.Put(*p);
      continue;
    }
    char c = p[1];
    if (c == 0) break;  // a lone "%" at the end is dropped
    ++p;
    char conv = AsciiLower(c);
    if (c == '%' || !IsConversion(conv)) {
      o.Put(c);  // "%%" gives "%"; "%" before any other character is dropped
      continue;
    }
    // A conversion without a value left prints as if given 0 / an empty text.
    const TextArg& a = next < args.size() ? args[next] : none;
    ++next;
    if (!Convert(o, conv, a)) break;
  }
  return o.length();
}
