#include "platform/modal_pause.h"

#include <array>
#include <cstddef>

namespace {

struct PauseRoutines {
  ModalPauseRoutine pause = nullptr;
  ModalPauseRoutine resume = nullptr;
};

// Per-process: written by subsystems as they start and stop.
std::array<PauseRoutines, static_cast<size_t>(ModalPauseStep::kCount)> pause_routines{};

}  // namespace

void SetModalPauseRoutines(ModalPauseStep step, ModalPauseRoutine pause, ModalPauseRoutine resume) {
  pause_routines[static_cast<size_t>(step)] = {pause, resume};
}

void PauseForModal() {
  for (const PauseRoutines& r : pause_routines) {
    if (r.pause) r.pause();
  }
}

void ResumeAfterModal() {
  for (const PauseRoutines& r : pause_routines) {
    if (r.resume) r.resume();
  }
}
