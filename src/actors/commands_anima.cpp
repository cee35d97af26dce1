// Commands: anima (stubs until built).
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

void CmdAnima(LineContext& c) { NotBuiltYet(c); }
void CmdStopAnima(LineContext& c) { NotBuiltYet(c); }
void CmdShowAnimaFrame(LineContext& c) { NotBuiltYet(c); }
void CmdStopAnimaFrame(LineContext& c) { NotBuiltYet(c); }
void CmdStopAnimaNeg(LineContext& c) { NotBuiltYet(c); }
void CmdSetAnimaFrame(LineContext& c) { NotBuiltYet(c); }
void CmdWaitWhileAnima(LineContext& c) { NotBuiltYet(c); }
void CmdAnimaEffect(LineContext& c) { NotBuiltYet(c); }
void CmdWaitToAnimaFrame(LineContext& c) { NotBuiltYet(c); }
void CmdContinueAnima(LineContext& c) { NotBuiltYet(c); }
void CmdSetDarknessAnima(LineContext& c) { NotBuiltYet(c); }
void CmdAnimaDelay(LineContext& c) { NotBuiltYet(c); }
void CmdMixing(LineContext& c) { NotBuiltYet(c); }
void CmdClearAnimaBuffer(LineContext& c) { NotBuiltYet(c); }
