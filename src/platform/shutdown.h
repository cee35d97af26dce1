#pragma once
// The one way out of the process after a fatal condition. Each subsystem
// registers the routine that stops it; the callers that end the game (the
// I/O error box's Cancel, the critical-stop family) run them in their own
// fixed order, so the order holds whichever subsystems exist yet.
#include <span>

enum class StopStep {
  QuitFlag,   // set the game's quit flag
  Mutex,      // release the single-instance lock
  Sound,      // shut the sound layer down
  Keyboard,   // release the keyboard
  Input,      // StopInput
  Timers,     // stop every timer slot
  Graphics,   // the drawing routines' own resources
  Display,    // SysStopDraw
  Archives,   // CloseAllPak
  Files,      // CloseAllFiles
  kCount
};

using StopRoutine = void (*)();

// Installs (or, with nullptr, removes) the routine run for `step`.
void SetStopRoutine(StopStep step, StopRoutine routine);

// Runs the routine of each step in `order`; steps with none are skipped.
void RunStopRoutines(std::span<const StopStep> order);

// Runs the routines in `order`, flushes the standard streams and ends the
// process with `exit_code`.
[[noreturn]] void StopAndExit(std::span<const StopStep> order, int exit_code);
