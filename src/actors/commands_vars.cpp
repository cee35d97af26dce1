// Commands: vars (stubs until built).
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

// LET, INC, RANDOM and the other commands here only call NotBuiltYet, so no script variable is
// changed by them.
void CmdLet(LineContext& c) { NotBuiltYet(c); }
void CmdInc(LineContext& c) { NotBuiltYet(c); }
void CmdAutoIncRange(LineContext& c) { NotBuiltYet(c); }
void CmdIncC(LineContext& c) { NotBuiltYet(c); }
void CmdRandom(LineContext& c) { NotBuiltYet(c); }
void CmdAnyKey(LineContext& c) { NotBuiltYet(c); }
