// The loss of the X server under SDL's X11 video driver. Xlib's own handler
// of a broken connection calls exit(); the static destructors then close the
// window through SDL, which waits in Xlib for an event of the dead
// connection (a full-screen window's unmap) and spins there for ever. The
// handler installed here ends the process through EndProcessWithoutDisplay
// instead, which never touches the display again.
#include <SDL.h>

#include <cstring>

#include "platform/sdl/sdl_local.h"
#include "platform/shutdown.h"

namespace {

// Xlib's handler type, int (*)(Display*), with the display left opaque so
// that no X11 header or library is needed at build time: the library is the
// one SDL has already loaded.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

extern "C" int OnConnectionLost(void*) { EndProcessWithoutDisplay(); }

}  // namespace

void EndOnX11ConnectionLoss() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // The object stays loaded for the process (SDL holds it too).
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return;
  auto set = reinterpret_cast<SetIoErrorHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
  if (set != nullptr) set(OnConnectionLost);
}
