#include "platform/shutdown.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/program_name.h"

namespace {

constexpr size_t kSteps = static_cast<size_t>(StopStep::kCount);

// Per-process: written by subsystems as they start and stop.
std::array<std::atomic<StopRoutine>, kSteps> stop_routines{};

// Per-process: the stop under way. Only the thread that started it (marked
// by `stopping_here`) touches `next_step` and `exit_code`.
struct Stop {
  std::atomic<bool> started{false};
  std::atomic<bool> display_lost{false};
  size_t next_step = 0;
  int exit_code = 0;
};
Stop stop;
thread_local bool stopping_here = false;

// Runs the steps not yet begun; a step abandoned by a re-entry is not run
// again. Without the display the static destructors are skipped too: the
// display backend's would call into the dead connection and wait forever.
[[noreturn]] void FinishStop() {
  while (stop.next_step < kSteps) {
    const size_t step = stop.next_step++;
    if (step == static_cast<size_t>(StopStep::Display) && stop.display_lost) continue;
    if (StopRoutine routine = stop_routines[step].load()) routine();
  }
  std::fflush(stdout);
  std::fflush(stderr);
  if (stop.display_lost) std::_Exit(stop.exit_code);
  std::exit(stop.exit_code);
}

}  // namespace

void SetStopRoutine(StopStep step, StopRoutine routine) {
  stop_routines[static_cast<size_t>(step)].store(routine);
}

void EndProcess(int exit_code) {
  if (!stopping_here) {
    if (stop.started.exchange(true)) {
      // Another thread is stopping the process; it (or the deadline) ends it.
      for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    stopping_here = true;
    stop.exit_code = exit_code;
    ArmStopDeadline();
  }
  FinishStop();
}

void EndProcessForError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  EndProcess(1);
}

void EndProcessWithoutDisplay() {
  stop.display_lost = true;
  std::fprintf(stderr, "%s: the connection to the display is lost; stopping\n", ProgramName());
  EndProcess(1);
}
