#pragma once
// The crash handler's tests inside the real program: `--crash-test
// KIND[@FRAME]` (not in --help) makes the run crash on purpose when the
// session's frame counter reaches FRAME (default 0, its first pass), so that
// the report, its stack and its bundle can be checked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class CrashKind {
  NullRead,        // "null-read": reads address 0
  NullWrite,       // "null-write": writes address 0
  DivideByZero,    // "divide-by-zero": an integer division by 0
  StackOverflow,   // "stack-overflow": recursion without end
  Abort,           // "abort": std::abort
  Exception,       // "exception": a C++ exception nothing catches
};

struct CrashTest {
  CrashKind kind = CrashKind::NullRead;
  uint64_t frame = 0;
};

// "KIND" or "KIND@FRAME"; nothing when malformed.
std::optional<CrashTest> ParseCrashTest(std::string_view text);
// The text ParseCrashTest reads back.
std::string FormatCrashTest(const CrashTest& test);

// The crash to make, or none (the default).
void ArmCrashTest(std::optional<CrashTest> test);
// Called on every pass of the frame loop's pump: notes the run's progress for
// the crash report, and crashes as armed once the frame is reached.
void CrashTestPass(uint64_t frame, uint32_t time_ms);
