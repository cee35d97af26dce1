// Commands: scene (stubs until built).
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

// Each scene command here, GOTOSCENE, GAMEOVER and EXITGAME among them, only calls NotBuiltYet; no
// scene change or exit happens in this code.
void CmdGotoScene(LineContext& c) { NotBuiltYet(c); }
void CmdGameOver(LineContext& c) { NotBuiltYet(c); }
void CmdExitGame(LineContext& c) { NotBuiltYet(c); }
void CmdRunAvx(LineContext& c) { NotBuiltYet(c); }
void CmdSaveable(LineContext& c) { NotBuiltYet(c); }
void CmdExitToDos(LineContext& c) { NotBuiltYet(c); }
