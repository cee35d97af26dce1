// Pointing at areas: the hot-spot areas of the scene, their direction areas
// and the exit-arrow forms.
#include <cstdint>
#include <cstring>
#include <string>

#include "game/screens/pointing.h"
#include "scene/scene.h"

namespace {

constexpr char kWalkArea[] = "WALKAREA";
// AreaNameAt and MouseOverSpecArea return this text when no direction area lies under the hot
// spot.
constexpr char kNoArea[] = "            ";  // 12 spaces

// Per-scene: the area switches the scripts set (SETAREA, SETSPECAREA,
// IGNOREAREA), indexed like the scene's areas; all on at scene start.
struct AreaSwitches {
  // One byte per scene area, 1 for on.
  uint8_t enabled[kMaxAreas];
  uint8_t special[kMaxAreas];
  uint8_t ignored[kMaxAreas];
};

AreaSwitches& Switches() {
  // Built on first use with enabled and special on and ignored off, the same state that
  // ResetAreaSwitches restores.
  static AreaSwitches switches = [] {
    AreaSwitches s{};
    std::memset(s.enabled, 1, sizeof s.enabled);
    std::memset(s.special, 1, sizeof s.special);
    return s;
  }();
  return switches;
}

int64_t Cross(Point16 a, Point16 b, int x, int y) {
  // The sign tells on which side of the line a to b the point lies. int64_t is used because a
  // 16-bit difference times another can pass the range of int.
  return static_cast<int64_t>(b.x - a.x) * (y - a.y) - static_cast<int64_t>(b.y - a.y) * (x - a.x);
}

// The point lies in the triangle or on its edge.
bool InTriangle(const std::array<Point16, 3>& t, int x, int y) {
  const int64_t d1 = Cross(t[0], t[1], x, y), d2 = Cross(t[1], t[2], x, y), d3 = Cross(t[2], t[0], x, y);
  // The point is inside, or on an edge, when no two cross products have opposite signs. This holds
  // for either winding of the triangle.
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

int AreaCount() {
  const int n = Scene().last_area + 1;
  // Clamps last_area + 1 to 0 .. kMaxAreas, so a last_area of -1 gives no areas.
  return n < 0 ? 0 : (n > kMaxAreas ? kMaxAreas : n);
}

// The last area under (x, y) that `usable` accepts, or -1.
template <typename Usable>
int FindArea(int x, int y, Usable usable) {
  // Searches from the last area down, so a later area wins where areas overlap.
  for (int i = AreaCount() - 1; i >= 0; --i)
    if (InSpecArea(i, x, y) && usable(i)) return i;
  return -1;
}

}  // namespace

void SetAreaSwitch(int area, int which, bool on) {
  // An area or a switch kind out of range is ignored without a sign.
  if (area < 0 || area >= kMaxAreas) return;
  uint8_t* table[] = {Switches().enabled, Switches().special, Switches().ignored};
  if (which >= 0 && which < 3) table[which][area] = on ? 1 : 0;
}

bool AreaSwitch(int area, int which) {
  if (area < 0 || area >= kMaxAreas || which < 0 || which >= 3) return false;
  const uint8_t* table[] = {Switches().enabled, Switches().special, Switches().ignored};
  return table[which][area] != 0;
}

void ResetAreaSwitches() {
  std::memset(Switches().enabled, 1, sizeof Switches().enabled);
  std::memset(Switches().special, 1, sizeof Switches().special);
  std::memset(Switches().ignored, 0, sizeof Switches().ignored);
}

bool DirectionArea(int i) {
  const SceneTables& s = Scene();
  for (int k = 0; k < s.arrow_count && k < kMaxAreas; ++k)
    if (s.arrow[static_cast<size_t>(k)] == i) return Switches().enabled[i] != 0;
  return false;
}

bool InSpecArea(int i, int x, int y) {
  if (i < 0 || i >= AreaCount()) return false;
  // A disabled area still answers any mode other than pointing. An area with its special switch
  // off answers no mode.
  const bool usable = Switches().special[i] && (Switches().enabled[i] || Cursor().cursor_mode != kModePoint);
  if (!usable) return false;
  const Area& a = Scene().area[static_cast<size_t>(i)];
  // The triangle count is capped at kMaxAreaTriangles.
  const int n = a.triangle_count < kMaxAreaTriangles ? a.triangle_count : kMaxAreaTriangles;
  for (int t = 0; t < n; ++t)
    if (InTriangle(a.triangle[static_cast<size_t>(t)], x, y)) return true;
  return false;
}

bool InAnySpecArea(int x, int y) {
  PointingState& p = Pointing();
  // walk_area is cleared on every call. It becomes true only when "WALKAREA" is the area found,
  // and then no macro is requested.
  p.walk_area = false;
  const bool arrows = ArrowMode(Cursor().cursor_mode);
  // In the arrow modes only direction areas count, so a click with an exit arrow ignores every
  // other area.
  const int i = FindArea(x, y, [&](int k) { return !arrows || DirectionArea(k); });
  if (i < 0) return false;
  const char* name = Scene().area[static_cast<size_t>(i)].name;
  if (std::strcmp(name, kWalkArea) == 0) {
    p.walk_area = true;
    return false;
  }
  return RequestMacro(name);
}

std::string MouseOverSpecArea() {
  const PointingState& p = Pointing();
  // Looks only at direction areas, whatever the cursor mode.
  const int i = FindArea(p.hot_x, p.hot_y, [](int k) { return DirectionArea(k); });
  return i < 0 ? std::string(kNoArea) : std::string(Scene().area[static_cast<size_t>(i)].name);
}

int ArrowModeOfArea(std::string_view name) {
  struct Arrow {
    const char* name;
    int mode;
  };
  static constexpr Arrow kArrows[] = {{"LEWO", kModeArrowLeft}, {"PRAWO", kModeArrowRight}, {"DOL", kModeArrowDown},
                                      {"TO_IN", kModeArrowIn},  {"UP", kModeArrowUp},       {"TO_OUT", kModeArrowOut}};
  for (const Arrow& a : kArrows)
    if (name == a.name) return a.mode;
  return -1;
}

std::string AreaNameAt(int x, int y) {
  const bool point = Cursor().cursor_mode == kModePoint;
  // Ignored areas are skipped only in pointing mode.
  const int i = FindArea(x, y, [&](int k) { return !(point && Switches().ignored[k]); });
  if (i < 0) return {};
  const char* name = Scene().area[static_cast<size_t>(i)].name;
  // A "WALKAREA" found on top yields an empty name, even when another area lies beneath it.
  return std::strcmp(name, kWalkArea) == 0 ? std::string() : std::string(name);
}
