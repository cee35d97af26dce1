// Placeholder bodies of the player's controls; the screens module replaces them.
#include "shell/screens.h"

void RunFrameKeys() {}
bool RunRingFrame(int, int) { return false; }
bool RingIsOpen() { return false; }
void RunScreenKeys() {}
void ResetScreens() {}
