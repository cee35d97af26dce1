// Commands: elements (stubs until built).
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

void CmdHideE(LineContext& c) { NotBuiltYet(c); }
void CmdShowE(LineContext& c) { NotBuiltYet(c); }
void CmdSetPositionE(LineContext& c) { NotBuiltYet(c); }
void CmdEOverE(LineContext& c) { NotBuiltYet(c); }
void CmdMoveE(LineContext& c) { NotBuiltYet(c); }
void CmdBrightnessE(LineContext& c) { NotBuiltYet(c); }
void CmdMoveEP(LineContext& c) { NotBuiltYet(c); }
void CmdSetPositionEV(LineContext& c) { NotBuiltYet(c); }
