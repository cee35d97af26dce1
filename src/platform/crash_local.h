#pragma once
// What the crash report's files share (see crash.h).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/crash.h"

// Builds with a sanitizer install their own fault handlers and report
// through them; the crash handler is left out there. Sanitizers are seen
// from the compiler (RD_SANITIZED comes from the build for UBSan, which
// neither compiler announces).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(RD_SANITIZED)
#define RD_CRASH_HANDLER 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define RD_CRASH_HANDLER 0
#endif
#endif
#ifndef RD_CRASH_HANDLER
#define RD_CRASH_HANDLER 1
#endif

namespace crash_internal {

// Per-process: set once the first report starts, never cleared.
extern std::atomic<bool> under_way;
// Per-process: the run's progress (NoteCrashProgress).
extern std::atomic<uint64_t> frame;
extern std::atomic<uint32_t> time_ms;

// The journal ring: its bytes and how many were ever written. Only the
// pumping thread writes; a reader takes `written` first.
struct JournalRing {
  char bytes[kCrashJournalBytes];
  std::atomic<uint64_t> written{0};
};
extern JournalRing journal_ring;

// One frame of the stack, as the backtrace library gives it; names cut to
// what fits.
struct TraceFrame {
  uint64_t pc = 0;
  char function[256] = {};  // the linkage name, or empty
  char file[256] = {};      // empty when the code has no debug information
  int line = 0;
};
inline constexpr int kTraceFrames = 64;

// What the handler writes besides the report, prepared by InstallCrashHandler
// (per-process; the handler only reads it).
inline constexpr size_t kPathBytes = 2048;
struct Prepared {
  char state[kPathBytes] = {};      // the state folder
  char recording[kPathBytes] = {};  // the journal --record writes, or empty
  std::string run_text;             // run.txt
  std::string map;                  // "rmap.map" beside the program, or empty
};
extern Prepared prepared;

// ---- Raw output, safe in a signal handler ----

void WriteAll(int fd, std::string_view text);
// state/crashes/YYYYMMDD-HHMMSS-PID, made with the folders above it; empty
// when it cannot be.
const char* MakeBundleFolder();
// "ruskerror.log" (replaced whole), and the bundle's report, journal and
// run.txt, and the mark the next start reads.
void WriteReportFiles(const char* bundle, std::string_view report);

// At start-up: keeps the newest kCrashBundlesKept - 1 bundles of `crashes`,
// so the next crash makes kCrashBundlesKept.
void PruneBundles(const std::filesystem::path& crashes);

// Loads the program's debug information now, outside any signal handler, so
// that a later trace reads only what is already mapped. False with `error`
// when the library cannot read the program.
bool WarmUpBacktrace(std::string& error);
// The stack of the calling thread from its caller on, at most `capacity`
// frames. Safe in a signal handler once warmed up.
int CollectTrace(TraceFrame* frames, int capacity);

}  // namespace crash_internal
