#pragma once
// The crash report. When the program faults (an invalid memory access, a
// division by zero, an illegal instruction, a stack overflow, abort) or a C++
// exception escapes, the handler installed here writes a report: the
// exception's name and address, the source line and function it happened in,
// and the stack's functions with their files and lines. It goes to standard
// error, to "ruskerror.log" in the state folder (replacing the last one) and,
// with what replays the run, into a folder of its own (a crash bundle). The
// old report went to the current directory, which for a game started from a
// launcher is $HOME or /, and kept only the last crash:
//
//   $XDG_STATE_HOME/rusk-dorvano/          (~/.local/state/rusk-dorvano)
//     ruskerror.log                        the last report
//     last-crash                           the last bundle, until the next start says so
//     crashes/YYYYMMDD-HHMMSS-PID/         one per crash, the newest kCrashBundlesKept kept
//       report.txt                         the report
//       journal.txt                        the run's input journal up to the crash
//       run.txt                            the command that plays the run again
//
// The handler runs in a signal handler: it calls only what is safe there
// (fixed buffers, its own number formatting, open/write/fsync/close/rename,
// and the backtrace library, warmed up when it is installed). It then ends
// the process by the same signal with its default action, so the exit status
// shows what happened. Builds with a sanitizer keep the sanitizer's own
// handlers: nothing is installed there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

inline constexpr int kCrashBundlesKept = 10;

// What the handler writes besides the report, prepared once at start-up.
struct CrashSetup {
  std::filesystem::path state_folder;  // DefaultCrashStateFolder() unless a test says otherwise
  std::string run_text;                // run.txt: the command that replays the run
};

// False in a build with a sanitizer, where the handler is never installed.
bool CrashHandlerAvailable();

// Installs the handler for the fault signals and for uncaught exceptions,
// gives the calling thread an alternate signal stack, warms the backtrace
// library up and prunes the crash folders to leave room for one more. False
// (with `error`) when it could not; the program then runs without it.
bool InstallCrashHandler(const CrashSetup& setup, std::string& error);

// Gives the calling thread an alternate signal stack, so that a stack
// overflow on it can still be reported (the handler would otherwise run on
// the exhausted stack and fault again). Every thread the engine starts calls
// it first; a second call on the same thread does nothing. The stack goes
// with the thread.
void PrepareThreadForCrashes();

// True from the moment a crash is being reported (the handler marks it
// first): the mixer renders silence and the timers skip their handlers until
// the process ends. Nothing clears the mark.
bool CrashUnderWay();
void MarkCrashUnderWay();

// What the run has reached, for the report: the frame and the run's time.
void NoteCrashProgress(uint64_t frame, uint32_t time_ms);

// One line of the run's input journal (without its line end), kept in a ring
// of the last kCrashJournalBytes for the bundle. Called from the thread that
// pumps the events only.
inline constexpr size_t kCrashJournalBytes = 1u << 20;
void NoteCrashJournalLine(std::string_view line);

// The journal --record is writing (flushed line by line), which the bundle
// takes in place of the ring; empty: the ring again.
void NoteCrashRecording(const std::filesystem::path& file);

// $XDG_STATE_HOME/rusk-dorvano, else ~/.local/state/rusk-dorvano (empty when
// neither the variable nor HOME is set).
std::filesystem::path DefaultCrashStateFolder();

// The bundle of the last crash when no start has said so yet (and from now
// on it has); empty otherwise.
std::filesystem::path TakeLastCrashBundle(const std::filesystem::path& state_folder);
