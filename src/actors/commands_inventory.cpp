// Commands of the inventory and pointer: they change the carried objects and
// the pointer through the session's inventory calls.
#include <cstdio>

#include "actors/commands.h"
#include "actors/interpreter.h"
#include "actors/inventory_hooks.h"
#include "actors/pointing.h"
#include "graphics/sprite.h"

using actors_internal::ElementAt;
using actors_internal::Var;

namespace {

// These are no-op defaults, one per hook signature. NotCarried and NotHeld answer false, so
// without installed hooks nothing counts as carried or held.
void Nothing() {}
void NothingInt(int) {}
void NothingName(const char*) {}
void NothingHold(int, const char*) {}
void NothingArmed(bool) {}
bool NotCarried(const char*) { return false; }
bool NotHeld() { return false; }

// Only null members are filled, so a caller may install a partial set. Afterwards no member is
// null, and the commands call them without checks.
InventoryHooks WithDefaults(InventoryHooks h) {
  if (!h.have_tool) h.have_tool = &NothingInt;
  if (!h.mouse_to_tool) h.mouse_to_tool = &Nothing;
  if (!h.no_have) h.no_have = &Nothing;
  if (!h.is_on_menubar) h.is_on_menubar = &NotCarried;
  if (!h.remove_tool) h.remove_tool = &NothingName;
  if (!h.hold_sprite) h.hold_sprite = &NothingHold;
  if (!h.tool_held) h.tool_held = &NotHeld;
  if (!h.close_ring) h.close_ring = &Nothing;
  if (!h.armed_pointers) h.armed_pointers = &NothingArmed;
  if (!h.pack_bar) h.pack_bar = &Nothing;
  return h;
}

InventoryHooks& Installed() {
  // This is a function-local static, built with all defaults on first use, so the commands work
  // before any InstallInventoryHooks call. Installing replaces the whole set.
  static InventoryHooks hooks = WithDefaults({});  // per process: installed at start-up
  return hooks;
}

}  // namespace

const InventoryHooks& Inventory() { return Installed(); }
void InstallInventoryHooks(const InventoryHooks& hooks) { Installed() = WithDefaults(hooks); }

// The pointer takes sprite par1's picture and becomes the tool named by
// element par2; the macro becomes the tool macro.
void CmdTake(LineContext& c) {
  const InventoryHooks& inv = Inventory();
  // The order matters: the ring is closed and any tool already held goes back before the new
  // sprite is held. With no element par2, the name is empty.
  inv.close_ring();
  if (inv.tool_held()) inv.mouse_to_tool();
  const Element* element = ElementAt(c, c.line.par[2]);
  inv.hold_sprite(c.line.par[1], element ? element->name : "");
  // The scene sprite par1 is hidden once the pointer carries its picture. This macro is then
  // recorded as the tool macro for the tool action.
  HideSprite(c.line.par[1]);
  UnBlockMouse();
  Interp().tool_action = 1;
  Interp().tool_macro = c.macro;
}

void CmdNoHave(LineContext&) { Inventory().no_have(); }
void CmdHaveTool(LineContext& c) { Inventory().have_tool(c.line.par[1]); }
void CmdNoHaveTool(LineContext& c) { Inventory().remove_tool(c.line.name1); }

void CmdMouseToTool(LineContext&) {
  if (Inventory().tool_held()) Inventory().mouse_to_tool();
}

void CmdItemPresent(LineContext& c) {
  // Writes 1 or 0 into variable par1; nothing happens when that variable is invalid.
  if (int16_t* v = Var(c, c.line.par[1])) *v = Inventory().is_on_menubar(c.line.name1) ? 1 : 0;
}

void CmdHaveGun(LineContext&) { Inventory().armed_pointers(true); }

void CmdNoHaveGun(LineContext&) {
  Inventory().armed_pointers(false);
  PointingState& p = Pointing();
  // Only a pointer in shoot mode is moved back to point mode, both current and selected; other
  // modes are kept.
  if (p.cursor_mode == kModeShoot) {
    p.cursor_mode = p.selected_mode = kModePoint;
    SetCursorName(kModePoint);
  }
}

void CmdCursorAs(LineContext&) {
  PointingState& p = Pointing();
  // selected_mode is left as it was; only the current mode and the cursor form switch to shoot.
  p.cursor_mode = kModeShoot;
  CursorForm().mode = kModeShoot;
  SetCursorName(kModeShoot);
}
