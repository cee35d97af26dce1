// Commands of the inventory and pointer.
// Not built yet: each reports so once through the script trace and does nothing.
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

void CmdTake(LineContext& c) { NotBuiltYet(c); }
void CmdNoHave(LineContext& c) { NotBuiltYet(c); }
void CmdHaveGun(LineContext& c) { NotBuiltYet(c); }
void CmdNoHaveGun(LineContext& c) { NotBuiltYet(c); }
void CmdHaveTool(LineContext& c) { NotBuiltYet(c); }
void CmdNoHaveTool(LineContext& c) { NotBuiltYet(c); }
void CmdCursorAs(LineContext& c) { NotBuiltYet(c); }
void CmdMouseToTool(LineContext& c) { NotBuiltYet(c); }
void CmdItemPresent(LineContext& c) { NotBuiltYet(c); }
