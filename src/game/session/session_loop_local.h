#pragma once
// What the scene loop (session_loop.cpp) and the frame's steps
// (session_frame.cpp) share.
#include <string>

#include "game/session/session_loop.h"

namespace session_loop_internal {

// ActiveMacro, only when the scene has the macro.
void Activate(const char* name);
// The per-frame counters a scene start sets back (the pointer, the game
// ticks seen, the mouse block, the idle counter).
void StartSceneFrames();
// The information line's text for the carried object in menubar slot `slot`
// (its "ELEM.LST" description or "???"; empty for an empty slot), and for
// what lies at (x, y) in the scene: an element's or area's description, a
// person's description or else its name; empty when nothing is described.
std::string InfoTextOfSlot(int slot);
std::string InfoTextAt(int x, int y);

}  // namespace session_loop_internal
