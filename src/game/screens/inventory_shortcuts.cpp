// The inventory picture's hidden shortcuts for testers: money, the ending,
// the cut-scene scene, and the hero's menu switch.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "game/script/interpreter.h"
#include "scene/scene.h"
#include "game/screens/menubar.h"
#include "game/screens/screens_local.h"
#include "game/session/session.h"

namespace screens_internal {
namespace {

// The four hidden points, near the picture's corners (view pixels).
constexpr std::array<ScreenPoint, 4> kHiddenPoints = {{{14, 14}, {626, 14}, {14, 466}, {626, 466}}};
// The hero's entry into "SC000D.CCG" by map location 1, 2, 3.
constexpr std::array<int, 3> kCutSceneEntries = {6, 32, 75};

void GiveMoney() {
  ActiveMacro("MERIDAN");
  const std::vector<uint16_t> money = LoadScreenPicture("MONEY.BM");
  if (!money.empty()) FileObject("MONEY.BM", money.data());
}

void RequestEnding() {
  ScriptRequests& r = ScriptSession().requests;
  std::snprintf(r.movie, sizeof r.movie, "%s", "OUTRO.AVX");
  r.movie_second[0] = 0;
  r.ending = 1;
}

void GoToCutScene() {
  const int location = MapLocationNow();
  const bool known = location >= 1 && location <= static_cast<int>(kCutSceneEntries.size());
  RequestSceneChange("SC000D.CCG", known ? kCutSceneEntries[static_cast<size_t>(location - 1)] : -1);
}

void ToggleHeroMenu() {
  const bool on = GetVariable("RUSKISMENU") == 0;
  SetVariable("RUSKISMENU", on ? 1 : 0);
  Session().hero_menu = on;
}

}  // namespace

bool RunHiddenShortcut(int x, int y) {
  int which = -1;
  for (int i = 0; i < static_cast<int>(kHiddenPoints.size()); ++i) {
    const ScreenPoint p = kHiddenPoints[static_cast<size_t>(i)];
    if (std::abs(x - p.x) <= kHiddenPointRadius && std::abs(y - p.y) <= kHiddenPointRadius) which = i;
  }
  switch (which) {
    case 0: GiveMoney(); return false;  // the screen stays: the money shows in the grid
    case 1: RequestEnding(); return true;
    case 2: GoToCutScene(); return true;
    case 3: ToggleHeroMenu(); return false;
    default: return false;
  }
}

}  // namespace screens_internal
