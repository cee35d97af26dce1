// The ways out of the process after a fatal condition, each through the
// ordered shutdown routines, and the screen wipes.
#include <cstdio>

#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/shutdown.h"
#include "game/session/session.h"
#include "game/session/session_local.h"

namespace {

using S = StopStep;

// Input and the display are stopped by every path that ends the process, so
// nothing runs on while the process exits.
constexpr StopStep kCriticalStop[] = {S::QuitFlag, S::Mutex,    S::Sound,   S::Timers, S::Keyboard,
                                      S::Input,    S::Archives, S::Graphics, S::Display, S::Files};
constexpr StopStep kCriticalClose[] = {S::Sound, S::Mutex, S::Keyboard, S::Graphics,
                                       S::Archives, S::Display, S::Input, S::Timers};
constexpr StopStep kCriticalClose2[] = {S::Mutex, S::Sound, S::Keyboard, S::Display, S::Input, S::Timers};
constexpr StopStep kTotalEnd[] = {S::Display, S::Input, S::Timers, S::Sound, S::Mutex, S::Files};
constexpr StopStep kTotalEnd2First[] = {S::Keyboard, S::Archives};
constexpr StopStep kTotalEnd2[] = {S::Graphics, S::Display, S::Input, S::Timers, S::Sound, S::Mutex, S::Files};

// Clears lines 2k and 479 - 2k of the visible screen for k = 0..239.
void Wipe(bool show_steps) {
  if (!ScrPtr) return;
  for (int k = 0; k < kViewHeight / 2; ++k) {
    for (int y : {2 * k, kViewHeight - 1 - 2 * k}) {
      ClearRect(ScrOffX, ScrOffY + y, kViewWidth, 1, ScrPitch, ScrPtr);
    }
    if (show_steps) session_internal::Present();
  }
  if (!show_steps) session_internal::Present();
}

}  // namespace

void ClearScr(int) { Wipe(true); }
void ClearScr2(int) { Wipe(false); }

void CriticalStop(const char* mess) {
  RunStopRoutines(kCriticalStop);
  std::printf("%s\n", mess ? mess : "");
  StopAndExit({}, 1);
}

void QuitGame(const char* mess) {
  RunStopRoutines(kCriticalStop);
  if (mess && *mess) std::printf("%s\n", mess);
  StopAndExit({}, 0);
}

void CriticalClose() { RunStopRoutines(kCriticalClose); }
void CriticalClose2() { RunStopRoutines(kCriticalClose2); }
void TotalEnd() { StopAndExit(kTotalEnd, 1); }

void TotalEnd2() {
  RunStopRoutines(kTotalEnd2First);
  ClearScr(0);
  StopAndExit(kTotalEnd2, 1);
}
