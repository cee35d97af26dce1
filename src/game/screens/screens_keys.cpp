// The function keys of the frame loop: Backspace leaves the scene through its
// exit, P pauses, Escape closes the ring; M opens the map and F1 (or the right
// button with an object held, or the middle button) the inventory. Each press
// is taken once, also when its conditions keep it from acting, so a press
// never waits to act later.
#include <array>

#include "game/figures/figures.h"
#include "game/screens/pointing.h"
#include "game/session/session_loop.h"
#include "platform/input.h"
#include "scene/scene.h"
#include "game/screens/action_ring_local.h"
#include "game/session/game_clock.h"
#include "game/screens/menubar.h"
#include "game/screens/screens_local.h"
#include "game/session/session.h"

using namespace screens_internal;

namespace {

// Scene numbers whose map is open whatever their group.
constexpr std::array<int, 9> kMapScenes = {2, 4, 6, 8, 10, 12, 15, 19, 21};

bool Pressed(int key) { return DwScanKey(key) != 0; }

// Nothing on the screen keeps the player from leaving the scene.
bool InterfaceFree() {
  return !Session().interface_hidden && !TextOrMenuUp() && !RingIsOpen() && !ScriptsBlockInterface();
}

void SkipScene() {
  if (!InterfaceFree()) return;
  SkipTarget exit;
  if (!FindSkipExit(Scene().scene_number, exit)) return;
  RequestSceneChange(exit.scene, exit.entry);
}

void TogglePause() {
  const bool paused = !Session().paused;
  Session().paused = paused;
  GameClock().paused = paused;
}

bool InventoryAllowed() {
  return !RingIsOpen() && MenubarClosed() && !TextOrMenuUp() && !ScriptsBlockInterface() && HeroShown();
}

}  // namespace

bool SaveKeysAllowed() {
  return !RingIsOpen() && MenubarClosed() && !TextOrMenuUp() && !InfoLineOrInsertion() && HeroShown() &&
         !AnyAfterTake();
}

bool MapAllowed(int group, int scene_number) {
  if (group == 2 || group == 3) return true;
  for (int n : kMapScenes)
    if (n == scene_number) return true;
  return false;
}

void RunFrameKeys() {
  if (Pressed(kKeyBackspace)) SkipScene();
  if (Pressed(kKeyP)) TogglePause();
  if (Pressed(kKeyEscape) && RingIsOpen()) CloseActionRing();
}

void RunScreenKeys() {
  const bool ctrl = (ScanKey(kKeyLeftCtrl) & 0x80) != 0;
  if (Pressed(kKeyM) && !ctrl && SaveKeysAllowed() && MapAllowed(MapLocationNow(), Scene().scene_number)) {
    RunMapScreen();
    return;
  }
  const bool holding = Menubar().held.held || Cursor().cursor_mode == kModeHold;
  bool wanted = Pressed(kKeyF1);
  if (holding && DwGetMouseKey(kMouseRight)) wanted = true;
  if (DwGetMouseKey(kMouseMiddle)) wanted = true;
  if (wanted && InventoryAllowed()) RunInventoryScreen();
}

void ResetScreens() { ResetRing(); }
