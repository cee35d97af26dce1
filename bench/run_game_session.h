#pragma once
// A session on the whole-run tests' installation (generated:
// bench/run_game_dir.cpp.in), for the benchmarks that play the real game.
#include <cstdio>
#include <string>

#include "game/host.h"
#include "game/session/session.h"
#include "graphics/surface.h"
#include "platform/timer.h"

// The whole-run tests' installation.
const char* RunGameDir();

// Starts a session there on the virtual clock with `host` installed (seed 1);
// false, after saying why on standard error under `bench`'s name, when it
// does not start.
inline bool StartRunGameSession(GameHost& host, const char* bench) {
  SelectClock(ClockKind::Virtual);
  if (InitTimers(nullptr) != 0) return false;
  LockWorkSurface();
  SessionSetup setup;
  setup.install_root = RunGameDir();
  setup.seed = 1;
  InstallHost(&host);
  if (const std::string error = StartSession(setup); !error.empty()) {
    std::fprintf(stderr, "%s: %s (build the run_game target first)\n", bench, error.c_str());
    return false;
  }
  return true;
}
