#pragma once
// Walk geometry for the actors tests: triangles and sections written
// straight into the scene tables.
#include <array>
#include <vector>

#include "game/walk/walk.h"
#include "scene/scene.h"

namespace walk_test {

using Tri3 = std::array<POS, 3>;

inline void SetTriangles(const std::vector<Tri3>& tris) {
  SceneTables& s = Scene();
  s.walk_count = 0;
  for (const Tri3& t : tris) {
    WalkTriangle w;
    std::copy(t.begin(), t.end(), w.p);
    s.walk[static_cast<size_t>(s.walk_count++)] = w;
  }
}

// An unscaled perspective: every figure has scale 1.0 (clearance 50 / 3).
inline void FullScale() { Scene().perspective = Perspective{0, -1000, -999, 1.0f}; }

// Element `idx` as a section at (x, y) with the given corners; the centre is
// where the diagonals cross (given here), and it blocks when `convex`.
inline void SetSection(int idx, POS at, std::array<POS, 4> corners, POS centre, bool convex = true) {
  SceneTables& s = Scene();
  Element& e = s.element[static_cast<size_t>(idx)];
  e = Element{};
  e.x = at.x, e.y = at.y;
  std::copy(corners.begin(), corners.end(), e.corner);
  e.centre = centre;
  e.convex = convex ? 1 : 0;
  if (s.element_count <= idx) s.element_count = static_cast<int16_t>(idx + 1);
}

// A fresh scene with no triangles and no sections.
inline void ClearWalkScene() {
  Scene().walk_count = 0;
  Scene().element_count = 0;
  FullScale();
  ResetWalk();
}

inline std::vector<POS> Points() {
  const WalkTrace& t = Trace();
  return {t.point.begin(), t.point.begin() + t.count};
}

}  // namespace walk_test

inline bool operator==(POS a, POS b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& o, POS p) { return o << "(" << p.x << ", " << p.y << ")"; }
