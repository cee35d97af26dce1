// The scripts' trace: one sink, line tracing on demand.
#include "game/script/script_trace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "game/limits.h"

namespace {

// Per process: chosen at start-up (file option) or by a test.
struct TraceSink {
  FILE* file = nullptr;
  // When set, it takes every line, and the file and standard error are bypassed.
  void (*sink)(const char*) = nullptr;
  // Switches only the per-line trace; problem lines are emitted regardless.
  bool lines = false;
};
TraceSink& Sink() {
  static TraceSink sink;
  return sink;
}

// Order of choice: the test sink, then the open file, then standard error. The file is flushed
// after each line, so lines reach it as they come.
void Emit(const char* text) {
  TraceSink& t = Sink();
  if (t.sink) {
    t.sink(text);
    return;
  }
  FILE* out = t.file ? t.file : stderr;
  std::fprintf(out, "%s\n", text);
  if (t.file) std::fflush(t.file);
}

// Appends only the slots whose bit is set in line.written. For example, name1 "DOOR" and par[3] =
// 5 give " n1=DOOR p3=5". par is indexed 1 to 7, and a null mark is skipped.
void AppendSlots(std::string& out, const MacroLine& line) {
  char part[96];
  if (line.written & kSlotName1) out += std::string(" n1=") + line.name1;
  if (line.written & kSlotName2) out += std::string(" n2=") + line.name2;
  for (int p = 1; p <= 7; ++p) {
    if (!(line.written & SlotPar(p))) continue;
    std::snprintf(part, sizeof part, " p%d=%d", p, line.par[p]);
    out += part;
  }
  if (line.written & kSlotParf1) {
    std::snprintf(part, sizeof part, " f=%g", static_cast<double>(line.parf1));
    out += part;
  }
  if ((line.written & kSlotMark) && line.mark) out += std::string(" m=") + line.mark;
}

}  // namespace

// Closes any earlier file first. On failure the file stays null, so Emit uses standard error and
// the line switch keeps its setting; on success line tracing is turned on.
bool OpenScriptTraceFile(const char* path) {
  CloseScriptTrace();
  Sink().file = std::fopen(path, "w");
  if (!Sink().file) return false;
  Sink().lines = true;
  return true;
}

void SetLineTrace(bool on) { Sink().lines = on; }
bool LineTraceOn() { return Sink().lines; }
void SetScriptTraceSink(void (*sink)(const char*)) { Sink().sink = sink; }

// Leaves the line switch as it is, so later lines go to standard error.
void CloseScriptTrace() {
  if (Sink().file) std::fclose(Sink().file);
  Sink().file = nullptr;
}

// Formats into a fixed buffer of kTraceLineSize, so vsnprintf truncates longer text.
void ScriptTrace(const char* format, ...) {
  char text[kTraceLineSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Emit(text);
}

// `macro` must be a valid index into Scene().macro. A code with no keyword prints "?".
void TraceMacroLine(int macro, int line_index, const MacroLine& line) {
  const SceneTables& s = Scene();
  const char* keyword = KeywordOf(line.code);
  char head[kTraceLineSize];
  std::snprintf(head, sizeof head, "%s (%d) line %d: %s", s.macro[static_cast<size_t>(macro)].name, macro,
                line_index, keyword ? keyword : "?");
  std::string out = head;
  AppendSlots(out, line);
  Emit(out.c_str());
}
