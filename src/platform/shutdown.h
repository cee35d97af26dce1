#pragma once
// The one way the process ends. Every end of a run arrives at EndProcess:
// the window closed, a quit signal, a replay's or the game's end, EXITGAME,
// the frame count reached (all of these when main returns from the run), a
// fatal error (the file layer's Cancel, a scene file that cannot be played,
// a scene that cannot be opened) and the loss of the display's connection.
//
// EndProcess first arms a deadline, then runs each subsystem's stop routine
// in the one order below, flushes the standard streams and exits. A stop
// routine that blocks (a display call on a dead connection, an audio device
// that never returns, a timer thread that does not join) cannot keep the
// process alive: when the deadline passes the process ends at once.
#include <string>

// The order of the stop: the sound first (its thread reads the game's
// state), input and sound remove their timer slots before the timers stop,
// the display after every thread that could draw, the instance lock last so
// a new copy cannot start while this one still holds its files.
enum class StopStep {
  Sound,         // SndStop
  Input,         // StopInput
  Timers,        // DoneTimers
  Display,       // SysStopDraw
  Archives,      // CloseAllPak
  Files,         // CloseAllFiles
  InstanceLock,  // ReleaseInstanceLock
  kCount
};

using StopRoutine = void (*)();

// Installs (or, with nullptr, removes) the routine run for `step`; each
// subsystem installs its own when it starts.
void SetStopRoutine(StopStep step, StopRoutine routine);

// How long the stop may take from the moment it is asked.
inline constexpr int kStopDeadlineSeconds = 10;
// The exit code when the deadline ends the process: a stop that did not
// finish is a failure (a state dump or journal may be missing) whatever the
// run asked for.
inline constexpr int kStopOverranExitCode = 1;

// Ends the process with `exit_code` through the ordered stop. Called again
// from inside a stop routine on the same thread (a fatal error while
// stopping), it abandons that routine and goes on with the next step; the
// first code stands. Called from another thread while a stop runs, it waits
// for that stop to end the process.
[[noreturn]] void EndProcess(int exit_code);
// A fatal error: `message` (and a line end) on standard error, then
// EndProcess(1).
[[noreturn]] void EndProcessForError(const std::string& message);
// The display's connection is gone (the display backend's handler calls
// this and must not return): says so, skips the display's step and ends
// without running the static destructors, which would talk to the display
// again. Exit code 1, or the code of a stop already under way.
[[noreturn]] void EndProcessWithoutDisplay();

// Starts the deadline (only the first call counts). Async-signal-safe: the
// quit signals arm it, since the stop they ask for runs later.
void ArmStopDeadline();
// Sets the deadline's length for the next ArmStopDeadline (tests shorten it).
void SetStopDeadlineSeconds(int seconds);
