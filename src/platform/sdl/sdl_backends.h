#pragma once
// The SDL2 backends of the platform services. Only the rusk executable and
// the tests that open a real window link them; this header itself includes
// no SDL.
#include <memory>
#include <string_view>

#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/window.h"

// A window titled "Rusk Dorvano" (or the whole desktop) with an SDL renderer.
std::unique_ptr<Display> MakeSdlDisplay();
// The SDL event queue: the window's, the keyboard's, the mouse's and the
// joysticks' events.
std::unique_ptr<WindowEvents> MakeSdlWindowEvents();
// Message boxes over the game's window.
std::unique_ptr<MessageBoxes> MakeSdlMessageBoxes();
// One such box: the button pressed, or the safe answer when none can be shown.
int ShowSdlMessageBox(std::string_view text, std::string_view caption, unsigned mode);
