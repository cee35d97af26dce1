#pragma once
// What the SDL backend's files share.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/input_event.h"

// Appends the game's events for one SDL device event (keys, text, mouse,
// joysticks); false when the event is not a device event.
bool TranslateSdlInput(const SDL_Event& event, uint32_t now_ms, std::vector<InputEvent>& out);
// Opens a newly attached joystick (up to four) or forgets a removed one.
void TrackSdlJoystick(const SDL_Event& event);
// Closes every joystick that was opened.
void CloseSdlJoysticks();
// Under the X11 video driver: a broken connection to the X server ends the
// process through EndProcessWithoutDisplay (platform/shutdown.h) instead of
// Xlib's exit(). Nothing under other drivers.
void EndOnX11ConnectionLoss();
