#pragma once
// What the scene loop (session_loop.cpp) and the frame's steps
// (session_frame.cpp) share.
#include "shell/session_loop.h"

namespace session_loop_internal {

// The later layers' calls installed for the loop (per process).
const SceneLoopHooks& LoopHooks();
// ActiveMacro through the hook, only when the scene has the macro.
void Activate(const char* name);
// The per-frame counters a scene start sets back (the pointer, the game
// ticks seen, the mouse block, the idle counter).
void StartSceneFrames();

}  // namespace session_loop_internal
