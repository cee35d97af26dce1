// The crash report's words, without allocating (see crash_text.h).
#include "platform/crash_text.h"

namespace {

// A report code and its words; kExceptionNames pairs them, and ExceptionName scans them in order.
struct NamedCode {
  uint32_t code;
  const char* name;
};

// Searched in order; the last pair ends the table.
constexpr NamedCode kExceptionNames[] = {
    {kAccessViolation, "ACCESS VIOLATION"},
    {kDatatypeMisalignment, "DATATYPE MISALIGNMENT"},
    {kBreakpoint, "BREAKPOINT"},
    {kSingleStep, "SINGLE STEP"},
    {kArrayBoundsExceeded, "ARRAY BOUNDS EXCEEDED"},
    {kFloatDenormalOperand, "FLOAT DENORMAL OPERAND"},
    {kFloatDivideByZero, "FLOAT DIVIDE BY ZERO"},
    {kFloatInexactResult, "FLOAT INEXACT RESULT"},
    {kFloatInvalidOperation, "FLOAT INVALID OPERATION"},
    {kFloatOverflow, "FLOAT OVERFLOW"},
    {kFloatStackCheck, "FLOAT STACK CHECK"},
    {kFloatUnderflow, "FLOAT UNDERFLOW"},
    {kIntegerDivideByZero, "INTEGER DIVIDE BY ZERO"},
    {kIntegerOverflow, "INTEGER OVERFLOW"},
    {kPrivilegedInstruction, "PRIVILEGED INSTRUCTION"},
    {kInPageError, "IN PAGE ERROR"},
    {kIllegalInstruction, "ILLEGAL INSTRUCTION"},
    {kNoncontinuableException, "NONCONTINUABLE EXCEPTION"},
    {kStackOverflow, "STACK OVERFLOW"},
    {kInvalidDisposition, "INVALID DISPOSITION"},
    {kGuardPageViolation, "GUARD PAGE VIOLATION"},
    {kInvalidHandle, "INVALID HANDLE"},
    {0, "UNKNOWN EXCEPTION"},
};

// Width of a whole address on this host.
constexpr int kAddressDigits = static_cast<int>(2 * sizeof(void*));

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the Itanium linkage names a crash's functions mostly have. `in` is
// consumed as it is read; every method returns false on what it does not
// know, and the caller then shows the name as it is.
class NameReader {
 public:
  // `out` is written as the name is read, so a failed read can leave part of a name there;
  // AddReadableFunctionName reads into its own buffer for that reason.
  NameReader(std::string_view in, SafeText& out) : in_(in), out_(out) {}

  // Example: "_ZN3Foo3barEv" takes "_Z", then "N", and Nested writes "Foo::bar"; the trailing
  // parameter code "v" is left unread. "_Z3foov" gives "foo".
  bool Read() {
    if (!Take("_Z")) return false;
    if (Take('N')) return Nested();
    if (Take("St")) out_.Add("std::");
    Take('L');  // internal linkage
    return SourceName() && SkipTemplateArgs();
  }

 private:
  // Each Take consumes input only on a match, so a failed Take leaves `in_` as it was.
  bool Take(char c) {
    if (in_.empty() || in_[0] != c) return false;
    in_.remove_prefix(1);
    return true;
  }
  bool Take(std::string_view s) {
    if (in_.substr(0, s.size()) != s) return false;
    in_.remove_prefix(s.size());
    return true;
  }

  // <length><identifier>; the anonymous namespace by its usual words.
  bool SourceName() {
    size_t length = 0, digits = 0;
    // At most six digits are read, so `length` stays below a million and cannot overflow.
    while (digits < in_.size() && IsDigit(in_[digits]) && digits < 6) {
      length = length * 10 + static_cast<size_t>(in_[digits] - '0');
      ++digits;
    }
    // `digits` never exceeds `in_.size()`, so the subtraction cannot wrap; a missing or zero
    // length, or one longer than what is left, rejects the name.
    if (digits == 0 || length == 0 || length > in_.size() - digits) return false;
    last_ = in_.substr(digits, length);
    in_.remove_prefix(digits + length);
    out_.Add(last_.substr(0, 10) == "_GLOBAL__N" ? std::string_view("(anonymous namespace)") : last_);
    return true;
  }

  // "I...E" after a name: shown as "<...>". Lengths are followed so that an
  // identifier holding "E" does not end the list early.
  bool SkipTemplateArgs() {
    // Example: "I3FooE" takes "I", skips the three characters "Foo" by their length, closes on "E"
    // at depth 0, and writes "<...>".
    if (!Take('I')) return true;
    int depth = 1;
    while (depth > 0 && !in_.empty()) {
      if (IsDigit(in_[0])) {
        size_t length = 0;
        while (!in_.empty() && IsDigit(in_[0])) {
          length = length * 10 + static_cast<size_t>(in_[0] - '0');
          in_.remove_prefix(1);
          // The running length is checked after each digit, so a long digit run fails before it
          // can overflow or skip past the end.
          if (length > in_.size()) return false;
        }
        in_.remove_prefix(length);
        continue;
      }
      const char c = in_[0];
      in_.remove_prefix(1);
      // These letters open a group that a later "E" closes; any other letter passes without
      // changing the depth.
      if (c == 'I' || c == 'N' || c == 'X' || c == 'L') ++depth;
      if (c == 'E') --depth;
    }
    if (depth != 0) return false;
    out_.Add("<...>");
    return true;
  }

  bool Nested() {
    // Leading qualifier letters of a member function are dropped unread.
    while (!in_.empty() && (in_[0] == 'r' || in_[0] == 'V' || in_[0] == 'K' || in_[0] == 'R' ||
                            in_[0] == 'O')) {
      in_.remove_prefix(1);
    }
    bool first = true;
    while (!Take('E')) {
      if (in_.empty()) return false;
      if (!first) out_.Add("::");
      if (first && Take("St")) {
        out_.Add("std::");
        Take('L');
      }
      first = false;
      if (!Component()) return false;
    }
    // A nested name with no component at all, such as "NE", is rejected.
    return !first;
  }

  bool Component() {
    // A constructor repeats the previous identifier: "_ZN3FooC1Ev" gives "Foo::Foo", and "D1"
    // gives "Foo::~Foo". With no identifier before it, the read fails.
    if (in_.size() >= 2 && in_[0] == 'C' && IsDigit(in_[1])) {
      in_.remove_prefix(2);
      out_.Add(last_);
      return !last_.empty();
    }
    if (in_.size() >= 2 && in_[0] == 'D' && IsDigit(in_[1])) {
      in_.remove_prefix(2);
      out_.Add('~').Add(last_);
      return !last_.empty();
    }
    Take('L');
    return SourceName() && SkipTemplateArgs();
  }

  std::string_view in_;
  SafeText& out_;
  std::string_view last_;  // the last identifier: a constructor's class
};

// Days since 1970-01-01 as a civil date (the proleptic Gregorian calendar).
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
  // The day count is shifted to start at 0000-03-01, so leap days fall at the end of each 400-year
  // era of 146097 days. Example: days 0 gives era 4, doe 135080, yoe 369, doy 306, mp 10, so day
  // 1, month 1, year 369 + 1600 + 1 = 1970.
  days += 719468;
  // Floor division for days before the shifted epoch, so era and doe stay non-negative.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// Only values 0 to 99 give two digits.
void AddTwoDigits(SafeText& out, int value) {
  out.Add(static_cast<char>('0' + value / 10)).Add(static_cast<char>('0' + value % 10));
}

}  // namespace

SafeText::SafeText(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {
  if (capacity_ > 0) buffer_[0] = '\0';
}

void SafeText::Clear() {
  size_ = 0;
  cut_ = false;
  if (capacity_ > 0) buffer_[0] = '\0';
}

SafeText& SafeText::Add(std::string_view text) {
  for (const char c : text) Add(c);
  return *this;
}

SafeText& SafeText::Add(char c) {
  // One byte is always kept for the terminating NUL; a character that does not fit is dropped and
  // `cut_` is set, and so is every later one. With capacity 0 every Add cuts.
  if (size_ + 1 >= capacity_) {
    cut_ = true;
    return *this;
  }
  buffer_[size_++] = c;
  buffer_[size_] = '\0';
  return *this;
}

// Digits are gathered lowest first, at most 16, then zero-padded up to `digits` (also at most 16).
// Example: 0x1A with 8 digits writes "0000001A"; zero writes "0".
SafeText& SafeText::AddHex(uint64_t value, int digits) {
  char text[16];
  int n = 0;
  do {
    text[n++] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value != 0 && n < 16);
  for (int i = n; i < digits && i < 16; ++i) Add('0');
  while (n > 0) Add(text[--n]);
  return *this;
}

SafeText& SafeText::AddDecimal(int64_t value) {
  char text[20];
  int n = 0;
  // Negated as unsigned, so the smallest value has its digits too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    text[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) Add('-');
  while (n > 0) Add(text[--n]);
  return *this;
}

const char* ExceptionName(uint32_t code) {
  // The final entry's code 0 matches any code, so an unlisted code, and code 0 too, gets "UNKNOWN
  // EXCEPTION".
  for (const NamedCode& entry : kExceptionNames) {
    if (entry.code == code || entry.code == 0) return entry.name;
  }
  return "UNKNOWN EXCEPTION";
}

// The words of the old report are kept; its "%08X" cut a 64-bit address to
// its low half, so addresses are written whole here.
void FormatReportHead(SafeText& out, const Fault& fault, const CodeLocation& where) {
  const uint32_t code = ExceptionCodeOf(fault);
  out.Add("Exception at EIP=$").AddHex(fault.pc, kAddressDigits);
  out.Add(": * ").Add(ExceptionName(code)).Add(" *\n");
  if (where.Known()) {
    out.Add("At: ").Add(where.source).Add("\nIn Function:  ").Add(where.function);
    out.Add(",  Line: ").AddDecimal(where.line);
  }
  // The space is written whether or not the access-violation clause follows.
  out.Add(' ');
  if (code == kAccessViolation) {
    out.Add("while attempting to ").Add(fault.write ? "write" : "read").Add(" memory at $");
    out.AddHex(fault.address, kAddressDigits).Add('\n');
  }
}

void AddReadableFunctionName(SafeText& out, std::string_view linkage_name) {
  char buffer[512];
  SafeText readable(buffer, sizeof buffer);
  NameReader reader(linkage_name, readable);
  // A name that is not understood, or whose readable form overflows the 512-byte buffer, is shown
  // as its raw linkage name rather than cut short.
  if (reader.Read() && !readable.Cut()) {
    out.Add(readable.View());
  } else {
    out.Add(linkage_name);
  }
}

void AddUtcStamp(SafeText& out, int64_t seconds) {
  // Floor division keeps `in_day` within 0..86399 for negative times: -1 gives day -1 and 23:59:59
  // of 1969-12-31. Example: 90061 gives day 1 and 3661 seconds, written "19700102-010101".
  const int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
  const int64_t in_day = seconds - days * 86400;
  int64_t year = 0;
  int month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  out.AddDecimal(year);
  AddTwoDigits(out, month);
  AddTwoDigits(out, day);
  out.Add('-');
  AddTwoDigits(out, static_cast<int>(in_day / 3600));
  AddTwoDigits(out, static_cast<int>(in_day / 60 % 60));
  AddTwoDigits(out, static_cast<int>(in_day % 60));
}
