// The signals of a POSIX host: the quit signals, and the stop's deadline
// (SIGALRM). Their handlers do only async-signal-safe work: atomic flags,
// alarm, write and _exit.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/program_name.h"
#include "platform/shutdown.h"
#include "platform/window.h"

namespace {

// Per-process: set by the signal handler, taken by the event pump.
std::atomic<bool> quit_signalled{false};
// Per-process: the deadline, armed once.
std::atomic<bool> deadline_armed{false};
std::atomic<int> deadline_seconds{kStopDeadlineSeconds};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handlers need lock-free flags");

void WriteError(const char* text) {
  if (write(STDERR_FILENO, text, std::strlen(text)) < 0) return;  // nothing more can be done
}

extern "C" void OnDeadline(int) {
  WriteError(ProgramName());
  WriteError(": the stop did not finish in time; ending at once\n");
  _exit(kStopOverranExitCode);
}

// The stop this asks for runs when the event pump takes the flag; the
// deadline starts now, so a main thread blocked in a display or device call
// cannot keep the process alive.
extern "C" void OnQuitSignal(int) {
  quit_signalled.store(true);
  ArmStopDeadline();
}

}  // namespace

void ArmStopDeadline() {
  if (deadline_armed.exchange(true)) return;
  struct sigaction action {};
  action.sa_handler = OnDeadline;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(static_cast<unsigned>(deadline_seconds.load()));
}

void SetStopDeadlineSeconds(int seconds) { deadline_seconds.store(seconds); }

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // An exit that bypasses EndProcess (a library's own, such as Xlib's when
  // the display goes away) gets the deadline too, before the static
  // destructors run: they close the display and the devices.
  static std::atomic<bool> at_exit_armed{false};
  if (!at_exit_armed.exchange(true)) std::atexit(ArmStopDeadline);
}

bool TakeQuitSignal() { return quit_signalled.exchange(false); }
