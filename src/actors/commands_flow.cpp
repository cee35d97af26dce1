// Commands: flow (stubs until built).
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

// Each flow command in this file only hands its line context to NotBuiltYet. None of them reads
// its parameters or changes macro, condition, lock or menubar state here.
void CmdActiveMacro(LineContext& c) { NotBuiltYet(c); }
void CmdIfAnswer(LineContext& c) { NotBuiltYet(c); }
void CmdEndIf(LineContext& c) { NotBuiltYet(c); }
// CmdIf and CmdIff evaluate nothing in this code, so no branch is chosen here.
void CmdIf(LineContext& c) { NotBuiltYet(c); }
void CmdIfMouseXM(LineContext& c) { NotBuiltYet(c); }
void CmdIfMouseXW(LineContext& c) { NotBuiltYet(c); }
void CmdDeactiveSelf(LineContext& c) { NotBuiltYet(c); }
void CmdActiveMacroAt(LineContext& c) { NotBuiltYet(c); }
// CmdWaitWhile, like CmdPause, has no waiting of its own in this code; the macro is not suspended
// by these bodies.
void CmdWaitWhile(LineContext& c) { NotBuiltYet(c); }
void CmdShowFrameDir(LineContext& c) { NotBuiltYet(c); }
void CmdUnlock(LineContext& c) { NotBuiltYet(c); }
void CmdOutMacro(LineContext& c) { NotBuiltYet(c); }
void CmdNormalMacro(LineContext& c) { NotBuiltYet(c); }
void CmdIff(LineContext& c) { NotBuiltYet(c); }
void CmdLock(LineContext& c) { NotBuiltYet(c); }
void CmdMessage(LineContext& c) { NotBuiltYet(c); }
void CmdDoNothing(LineContext& c) { NotBuiltYet(c); }
void CmdActiveMacroAnima(LineContext& c) { NotBuiltYet(c); }
void CmdPause(LineContext& c) { NotBuiltYet(c); }
void CmdMacroDestructor(LineContext& c) { NotBuiltYet(c); }
void CmdBlockMacro(LineContext& c) { NotBuiltYet(c); }
void CmdUnblockMacro(LineContext& c) { NotBuiltYet(c); }
void CmdDeactiveMacro(LineContext& c) { NotBuiltYet(c); }
void CmdClearMenubar(LineContext& c) { NotBuiltYet(c); }
void CmdReactiveSelf(LineContext& c) { NotBuiltYet(c); }
