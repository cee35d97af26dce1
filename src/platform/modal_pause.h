#pragma once
// What stops while a modal box is up. Input, sound and the frame timers each
// register a routine that pauses them and one that resumes them; the box code
// (the I/O error box) calls PauseForModal before the box and ResumeAfterModal
// after it, so the order holds whichever subsystems exist yet.

enum class ModalPauseStep {
  Input,   // AcquireInputDevices(0) / AcquireInputDevices(1)
  Sound,   // pause / resume every sound channel
  Timers,  // pause / resume the frame timers
  kCount
};

using ModalPauseRoutine = void (*)();

// Installs (or, with nullptrs, removes) the routines of `step`.
void SetModalPauseRoutines(ModalPauseStep step, ModalPauseRoutine pause, ModalPauseRoutine resume);

// Releases input, pauses sound, pauses the timers (in that order).
void PauseForModal();
// Re-acquires input, resumes sound, resumes the timers (in that order).
void ResumeAfterModal();
