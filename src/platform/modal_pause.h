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

// Why the game stands still. Each source starts and ends its own reason; the
// subsystems pause when the first reason starts and resume only when the last
// one ends, so one source ending never resumes another's pause.
enum class PauseReason {
  Focus,       // the window lost the focus (or is minimised)
  MessageBox,  // a modal box is up
  Game,        // the game's own pause
  kCount
};

// Starts `reason`; the first one releases input, pauses sound, pauses the
// timers (in that order). Starting a reason already in force does nothing.
void PauseFor(PauseReason reason);
// Ends `reason`; when no other remains, re-acquires input, resumes sound,
// resumes the timers (in that order).
void ResumeFrom(PauseReason reason);
bool PausedFor(PauseReason reason);
// True while any reason is in force.
bool AnyPause();

// PauseFor / ResumeFrom with the modal box's reason.
void PauseForModal();
void ResumeAfterModal();
