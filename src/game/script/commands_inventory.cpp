// Commands of the inventory and pointer: they change the carried objects (the
// menubar) and the pointer.
#include <cstdio>

#include "game/script/commands.h"
#include "game/script/interpreter.h"
#include "game/screens/menubar.h"
#include "game/screens/screens.h"
#include "game/screens/pointing.h"
#include "graphics/sprite.h"

using actors_internal::ElementAt;
using actors_internal::Var;

// The pointer takes sprite par1's picture and becomes the tool named by
// element par2; the macro becomes the tool macro.
void CmdTake(LineContext& c) {
  ResetScreens();
  if (Menubar().held.held) MouseToToolF();
  const Element* element = ElementAt(c, c.line.par[2]);
  HoldSprite(c.line.par[1], element ? element->name : "");
  HideSprite(c.line.par[1]);
  UnBlockMouse();
  Interp().tool_action = 1;
  Interp().tool_macro = c.macro;
}

void CmdNoHave(LineContext&) { NoHaveF(); }
void CmdHaveTool(LineContext& c) { HaveToolF(c.line.par[1]); }
void CmdNoHaveTool(LineContext& c) { RemoveTool(c.line.name1); }

void CmdMouseToTool(LineContext&) {
  if (Menubar().held.held) MouseToToolF();
}

void CmdItemPresent(LineContext& c) {
  if (int16_t* v = Var(c, c.line.par[1])) *v = IsOnMenubar(c.line.name1) ? 1 : 0;
}

void CmdHaveGun(LineContext&) { SetArmedPointers(true); }

void CmdNoHaveGun(LineContext&) {
  SetArmedPointers(false);
  CursorState& p = Cursor();
  if (p.cursor_mode == kModeShoot) {
    p.cursor_mode = p.selected_mode = kModePoint;
    SetCursorName(kModePoint);
  }
}

void CmdCursorAs(LineContext&) {
  CursorState& p = Cursor();
  p.cursor_mode = kModeShoot;
  CursorForm().mode = kModeShoot;
  SetCursorName(kModeShoot);
}
