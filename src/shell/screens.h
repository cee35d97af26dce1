#pragma once
// The player's controls of the frame loop beyond pointing: the function
// keys, the action ring (or its text list), the map and the inventory screen.

// The function keys of one frame, each taken once per press.
void RunFrameKeys();
// The right button and Escape open and close the action ring; a left click
// with the ring open chooses the action under the pointer. True when this
// frame's click belonged to the ring (the scene does not see it).
bool RunRingFrame(int pointer_x, int pointer_y);
// True while the ring (or its text list) is open.
bool RingIsOpen();
// The map key and the inventory key of one frame: each runs its screen
// modally and returns when the player closes it.
void RunScreenKeys();
// Closes the ring and forgets the screens' per-scene state (scene start).
void ResetScreens();
