#pragma once
// The scripts' trace for game makers: problems of a script line (always)
// and, while tracing is on, every line run with its values ("which macro ran
// which line"). Lines go to standard error, to a file (`--trace-scripts
// FILE`) or to a sink a test installs.
#include <cstdint>

#include "scene/scene.h"

// Sends trace lines to `path` (written as they come); false when it cannot be
// opened (the trace then stays on standard error).
bool OpenScriptTraceFile(const char* path);
// Line tracing on or off (the file option turns it on; so does the "M" key).
void SetLineTrace(bool on);
bool LineTraceOn();
// Tests: every trace line goes to `sink` instead (nullptr: back to the file
// or standard error).
void SetScriptTraceSink(void (*sink)(const char* line));
// Closes a trace file.
void CloseScriptTrace();

// A line of the trace (a newline is added).
void ScriptTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The line about to run: macro name and number, line index, keyword and the
// slots the compiler wrote.
void TraceMacroLine(int macro, int line_index, const MacroLine& line);
