#include "game/host.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Per-process: the program's window loop (or a test's).
GameHost* installed = nullptr;
}  // namespace

void InstallHost(GameHost* host) { installed = host; }

bool HostInstalled() { return installed != nullptr; }

GameHost& Host() {
  if (installed == nullptr) {
    std::fputs("rusk: the game runs without its host (the window loop was never installed)\n", stderr);
    std::abort();
  }
  return *installed;
}
