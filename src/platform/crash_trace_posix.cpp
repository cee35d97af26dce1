// The crash report's stack trace on a POSIX host, through libbacktrace (the
// one GCC ships, in libgcc-12-dev): it reads the program's DWARF debug
// information and, built without malloc (BACKTRACE_USES_MALLOC is 0), takes
// its memory with mmap, so a trace may be taken inside a signal handler once
// the information has been read.
#include "platform/crash_local.h"

#if RD_CRASH_HANDLER
#include <backtrace.h>

#include <algorithm>
#include <cstring>

namespace {

// Per-process: the library's state, made once by WarmUpBacktrace.
backtrace_state* state = nullptr;
// Per-process: the first error the library reported while warming up.
char warm_up_error[256];

void CopyCut(const char* from, char* to, size_t capacity) {
  if (from == nullptr) return;
  const size_t n = std::min(std::strlen(from), capacity - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

extern "C" void NoteError(void*, const char* message, int) {
  if (warm_up_error[0] == '\0') CopyCut(message, warm_up_error, sizeof warm_up_error);
}
extern "C" void IgnoreError(void*, const char*, int) {}

struct Collected {
  crash_internal::TraceFrame* frames;
  int capacity, count;
};

// Called once per frame, and once more per function inlined at the place
// (the innermost first, all with the same pc).
extern "C" int AddFrame(void* data, uintptr_t pc, const char* file, int line, const char* function) {
  Collected& c = *static_cast<Collected*>(data);
  if (pc == 0 || pc == UINTPTR_MAX) return 0;  // the end of the stack
  crash_internal::TraceFrame& frame = c.frames[c.count++];
  frame = {};
  frame.pc = pc;
  CopyCut(function, frame.function, sizeof frame.function);
  CopyCut(file, frame.file, sizeof frame.file);
  frame.line = line;
  return c.count >= c.capacity ? 1 : 0;
}

extern "C" int CountFrame(void* data, uintptr_t, const char*, int, const char*) {
  ++*static_cast<int*>(data);
  return 0;
}

}  // namespace

namespace crash_internal {

bool WarmUpBacktrace(std::string& error) {
  if (state == nullptr) state = backtrace_create_state(nullptr, 1, NoteError, nullptr);
  int frames = 0;
  // The first trace reads and indexes the debug information.
  if (state != nullptr) backtrace_full(state, 0, CountFrame, NoteError, &frames);
  if (state == nullptr || frames == 0) {
    error = warm_up_error[0] != '\0' ? warm_up_error : "the stack cannot be traced";
    return false;
  }
  return true;
}

int CollectTrace(TraceFrame* frames, int capacity) {
  if (state == nullptr || capacity <= 0) return 0;
  Collected collected{frames, capacity, 0};
  backtrace_full(state, 0, AddFrame, IgnoreError, &collected);
  return collected.count;
}

}  // namespace crash_internal

#else

namespace crash_internal {

bool WarmUpBacktrace(std::string& error) {
  error = "a sanitizer build reports crashes itself";
  return false;
}
int CollectTrace(TraceFrame*, int) { return 0; }

}  // namespace crash_internal

#endif
