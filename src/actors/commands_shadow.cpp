// Commands: shadow (stubs until built).
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

void CmdShadowBy(LineContext& c) { NotBuiltYet(c); }
void CmdShadowOne(LineContext& c) { NotBuiltYet(c); }
