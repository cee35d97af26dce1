// Quit signals on POSIX hosts.
#include <csignal>

#include <atomic>

#include "platform/window.h"

namespace {

// Per-process: set by the signal handler, taken by the event pump.
std::atomic<bool> quit_signalled{false};

extern "C" void OnQuitSignal(int) { quit_signalled.store(true); }

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool TakeQuitSignal() { return quit_signalled.exchange(false); }
