// Commands: screen (stubs until built).
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

void CmdSetShiftX(LineContext& c) { NotBuiltYet(c); }
void CmdScrollLeft(LineContext& c) { NotBuiltYet(c); }
void CmdScrollRight(LineContext& c) { NotBuiltYet(c); }
void CmdSetScrollX1(LineContext& c) { NotBuiltYet(c); }
void CmdSetScrollX2(LineContext& c) { NotBuiltYet(c); }
void CmdBrightness(LineContext& c) { NotBuiltYet(c); }
void CmdSetArea(LineContext& c) { NotBuiltYet(c); }
void CmdScrollMarginL(LineContext& c) { NotBuiltYet(c); }
void CmdScrollMarginR(LineContext& c) { NotBuiltYet(c); }
void CmdPointRotate(LineContext& c) { NotBuiltYet(c); }
void CmdSetSpecArea(LineContext& c) { NotBuiltYet(c); }
void CmdRefreshScreen(LineContext& c) { NotBuiltYet(c); }
void CmdSetPosScroll(LineContext& c) { NotBuiltYet(c); }
void CmdSetScroll(LineContext& c) { NotBuiltYet(c); }
void CmdIgnoreArea(LineContext& c) { NotBuiltYet(c); }
