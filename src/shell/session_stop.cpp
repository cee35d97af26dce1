// The screen cleared between sessions. (The process ends through
// platform/shutdown.h alone.)
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "shell/limits.h"
#include "shell/session.h"
#include "shell/session_local.h"

void ClearScr2(int) {
  if (!ScrPtr) return;
  ClearRect(ScrOffX, ScrOffY, kViewWidth, kViewHeight, ScrPitch, ScrPtr);
  session_internal::Present();
}
