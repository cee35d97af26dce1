// Crashes made on purpose (see crash_test.h). Each crash sits in a function
// of its own that the compiler may not fold into its caller, so the report's
// stack names it with its file and line.
#include "shell/crash_test.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "platform/crash.h"

namespace {

constexpr struct {
  CrashKind kind;
  std::string_view name;
} kKinds[] = {
    {CrashKind::NullRead, "null-read"},         {CrashKind::NullWrite, "null-write"},
    {CrashKind::DivideByZero, "divide-by-zero"}, {CrashKind::StackOverflow, "stack-overflow"},
    {CrashKind::Abort, "abort"},                 {CrashKind::Exception, "exception"},
};

// Per-process: the armed crash.
std::optional<CrashTest> armed;

// Volatile, so that the compiler cannot see the crashes coming.
volatile int* volatile null_pointer = nullptr;
volatile int divisor = 0;
volatile bool deeper = true;
volatile int sink = 0;

[[gnu::noinline]] void CrashByNullRead() {
  sink = *null_pointer;  // crash: null read
}

[[gnu::noinline]] void CrashByNullWrite() {
  *null_pointer = 1;  // crash: null write
}

[[gnu::noinline]] void CrashByDivision() {
  sink = 1000 / divisor;  // crash: divide by zero
}

[[gnu::noinline]] int CrashByRecursion(int depth) {
  volatile char frame[512];
  frame[depth % sizeof frame] = static_cast<char>(depth);
  if (!deeper) return frame[0];
  return CrashByRecursion(depth + 1) + frame[depth % sizeof frame];  // crash: stack overflow
}

[[gnu::noinline]] void CrashByAbort() {
  std::abort();  // crash: abort
}

[[gnu::noinline]] void CrashByException() {
  throw std::runtime_error("the crash test's exception");  // crash: exception
}

[[gnu::noinline]] void Crash(CrashKind kind) {
  switch (kind) {
    case CrashKind::NullRead: CrashByNullRead(); break;
    case CrashKind::NullWrite: CrashByNullWrite(); break;
    case CrashKind::DivideByZero: CrashByDivision(); break;
    case CrashKind::StackOverflow: sink = CrashByRecursion(0); break;
    case CrashKind::Abort: CrashByAbort(); break;
    case CrashKind::Exception: CrashByException(); break;
  }
}

}  // namespace

std::optional<CrashTest> ParseCrashTest(std::string_view text) {
  CrashTest test;
  const size_t at = text.find('@');
  const std::string_view name = text.substr(0, at);
  bool known = false;
  for (const auto& kind : kKinds) {
    if (kind.name == name) test.kind = kind.kind, known = true;
  }
  if (!known) return std::nullopt;
  if (at == std::string_view::npos) return test;
  const std::string_view number = text.substr(at + 1);
  const char* end = number.data() + number.size();
  const auto [p, ec] = std::from_chars(number.data(), end, test.frame);
  if (number.empty() || ec != std::errc() || p != end) return std::nullopt;
  return test;
}

std::string FormatCrashTest(const CrashTest& test) {
  std::string text;
  for (const auto& kind : kKinds) {
    if (kind.kind == test.kind) text = kind.name;
  }
  return text + "@" + std::to_string(test.frame);
}

void ArmCrashTest(std::optional<CrashTest> test) { armed = test; }

void CrashTestPass(uint64_t frame, uint32_t time_ms) {
  NoteCrashProgress(frame, time_ms);
  if (armed && frame >= armed->frame) Crash(armed->kind);
}
