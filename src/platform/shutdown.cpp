#include "platform/shutdown.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Per-process: written by subsystems as they start and stop.
std::array<StopRoutine, static_cast<size_t>(StopStep::kCount)> stop_routines{};

}  // namespace

void SetStopRoutine(StopStep step, StopRoutine routine) {
  stop_routines[static_cast<size_t>(step)] = routine;
}

void RunStopRoutines(std::span<const StopStep> order) {
  for (StopStep step : order) {
    if (StopRoutine routine = stop_routines[static_cast<size_t>(step)]) routine();
  }
}

void StopAndExit(std::span<const StopStep> order, int exit_code) {
  RunStopRoutines(order);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(exit_code);
}
