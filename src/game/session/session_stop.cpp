// The screen cleared between sessions. (The process ends through
// platform/shutdown.h alone.)
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "game/host.h"
#include "game/limits.h"
#include "game/session/session.h"
#include "game/session/session_local.h"

void ClearScr2(int) {
  if (!Surface().pixels) return;
  ClearRect(Surface().view_x, Surface().view_y, kViewWidth, kViewHeight, Surface().pitch, Surface().pixels);
  Host().Present();
}
