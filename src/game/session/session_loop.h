#pragma once
// PlayScenes: the scene loop and, inside it, the frame loop. It calls the
// interpreter, the redraw, the figures, the dialogue, the animas, pointing
// and the player's screens directly, and the host (game/host.h) to pump the
// window's events.
#include <cstdint>
#include <functional>
#include <string>

// Flags of the loop (per session; ResetSceneLoop).
struct SceneLoopState {
  bool scene_change = false;    // SceneChange: leave the frame loop, change the scene
  bool quit = false;            // QuitRequested: leave both loops
  bool ending = false;          // EndingRequested: the scene ends, the ending follows
  std::string ended;            // the ending's movie once the session ended in it
  long frame_limit = -1;        // --frames: end the session after this many frames (-1: none)
  uint64_t frame_counter = 0;   // FrameCounter: frames since the scene loop began
  uint32_t idle_counter = 0;    // IdleCounter
  int pointer_x = 330, pointer_y = 340;  // the pointer on the work surface
  // Called once when the session stops, on its last frame, before the scene
  // is torn down (the run's final state dump).
  std::function<void()> on_stop;
};
SceneLoopState& SceneLoop();
void ResetSceneLoop();

// Puts the device's pointer at (view_x, view_y) of the view (a scene's
// start); the next motion of the mouse moves it from there.
void PlaceDevicePointer(int view_x, int view_y);

// The timed macros of one frame: below 0 the general countdown activates
// "CO60" and restarts at 3000; then a multiple of 1000 activates "CO30" and
// a multiple of 300 "CO10".
void RunTimedMacros();

// True while an active script that is not unlocked holds the interface.
bool ScriptsBlockInterface();

// One frame of the frame loop; false when the frame loop ends.
bool RunFrame();
// PlayScenes: plays scene after scene until the session ends.
void PlayScenes();  // maintest
