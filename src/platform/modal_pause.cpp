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
// Per-process: the reasons in force (main thread only).
std::array<bool, static_cast<size_t>(PauseReason::kCount)> reasons{};

void PauseAll() {
  for (const PauseRoutines& r : pause_routines) {
    if (r.pause) r.pause();
  }
}

void ResumeAll() {
  for (const PauseRoutines& r : pause_routines) {
    if (r.resume) r.resume();
  }
}

}  // namespace

void SetModalPauseRoutines(ModalPauseStep step, ModalPauseRoutine pause, ModalPauseRoutine resume) {
  pause_routines[static_cast<size_t>(step)] = {pause, resume};
}

void PauseFor(PauseReason reason) {
  const bool was_paused = AnyPause();
  reasons[static_cast<size_t>(reason)] = true;
  if (!was_paused) PauseAll();
}

void ResumeFrom(PauseReason reason) {
  if (!PausedFor(reason)) return;
  reasons[static_cast<size_t>(reason)] = false;
  if (!AnyPause()) ResumeAll();
}

bool PausedFor(PauseReason reason) { return reasons[static_cast<size_t>(reason)]; }

bool AnyPause() {
  for (const bool r : reasons) {
    if (r) return true;
  }
  return false;
}

void PauseForModal() { PauseFor(PauseReason::MessageBox); }

void ResumeAfterModal() { ResumeFrom(PauseReason::MessageBox); }
