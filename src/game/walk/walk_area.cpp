// Point tests over the walk triangles and the sections, and the element
// order tests used for the depth of figures. All products are taken in 64
// bits, so any 16-bit coordinate of a file is safe.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/walk/walk.h"
#include "game/walk/walk_local.h"

namespace walk_internal {

Tri TriangleAt(int i) {
  const WalkTriangle& w = Scene().walk[static_cast<size_t>(i)];
  Tri t;
  std::copy(std::begin(w.p), std::end(w.p), t.v);
  // Files may list the vertices in any order; the tests need them by X.
  std::stable_sort(t.v, t.v + 3, [](POS a, POS b) { return a.x < b.x; });
  t.top = std::min({t.v[0].y, t.v[1].y, t.v[2].y});
  t.bottom = std::max({t.v[0].y, t.v[1].y, t.v[2].y});
  t.left = t.v[0].x;
  t.right = t.v[2].x;
  return t;
}

int TriangleCount() { return std::clamp<int>(Scene().walk_count, 0, kMaxWalkTriangles); }

bool InTriangle(const Tri& t, int x, int y) {
  if (x < t.left || x > t.right || y < t.top || y > t.bottom) return false;
  const POS(&v)[3] = t.v;
  int64_t a = Orient(v[0].x, v[0].y, v[1].x, v[1].y, x, y);
  int64_t b = Orient(v[1].x, v[1].y, v[2].x, v[2].y, x, y);
  int64_t c = Orient(v[2].x, v[2].y, v[0].x, v[0].y, x, y);
  bool has_neg = a < 0 || b < 0 || c < 0;
  bool has_pos = a > 0 || b > 0 || c > 0;
  if (has_neg && has_pos) return false;
  if (has_neg || has_pos) return true;
  // A degenerate triangle: the point is on its line and inside its box.
  return true;
}

int SectionCount() { return std::clamp<int>(Scene().element_count, 0, kMaxElements); }

WPoint SectionCorner(int idx, int k) {
  const Element& e = Scene().element[static_cast<size_t>(idx)];
  const Point16& c = e.corner[k & 3];
  return {int32_t{e.x} + c.x, int32_t{e.y} + c.y};
}

WPoint SectionCentre(int idx) {
  const Element& e = Scene().element[static_cast<size_t>(idx)];
  return {int32_t{e.x} + e.centre.x, int32_t{e.y} + e.centre.y};
}

int16_t Clamp16(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

POS ToPos(int64_t x, int64_t y) { return {Clamp16(x), Clamp16(y)}; }

}  // namespace walk_internal

using namespace walk_internal;

namespace {

// OverLine over wide coordinates. The line's slope a = dy / dx is never
// divided out: the test is multiplied through by dx (flipping when dx < 0).
// A vertical line counts as the steep slope dy x 10^7, as the game has it.
bool OverLineWide(int64_t xb, int64_t yb, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  int64_t dx = x2 - x1, dy = y2 - y1;
  if (dx == 0) {
    if (xb == x1 || dy == 0) return 0 <= yb - y1;
    // |(xb - x1) x dy x 10^7| exceeds any coordinate difference.
    return (xb - x1) * dy < 0;
  }
  int64_t lhs = (xb - x1) * dy, rhs = (yb - y1) * dx;
  return dx > 0 ? lhs <= rhs : lhs >= rhs;
}

bool OverSide(int x, int y, WPoint a, WPoint b) { return OverLineWide(x, y, a.x, a.y, b.x, b.y); }

bool ValidSection(int idx) { return idx >= 0 && idx < SectionCount(); }

}  // namespace

bool OverLine(int xb, int yb, int x1, int y1, int x2, int y2) {
  return OverLineWide(xb, yb, x1, y1, x2, y2);
}

int InWalkArea(int xp, int yp, int start) { return FirstHolding(PreparedMesh(), xp, yp, std::max(start, 0)); }

bool SectionEnabled(int idx) {
  if (!ValidSection(idx)) return false;
  const Element& e = Scene().element[static_cast<size_t>(idx)];
  return e.convex != 0 && !e.placeholder;
}

bool PointInSecArea(int x, int y, int idx) {
  if (!ValidSection(idx)) return false;
  for (int k = 0; k < 4; ++k) {
    WPoint a = SectionCorner(idx, k), b = SectionCorner(idx, k + 1);
    bool inside = a.x < b.x ? OverSide(x, y, a, b) : !OverSide(x, y, b, a);
    if (!inside) return false;
  }
  return true;
}

bool PointInAnySecArea(int x, int y, int16_t* obsz) {
  for (int i = 0; i < SectionCount(); ++i) {
    if (SectionEnabled(i) && PointInSecArea(x, y, i)) {
      if (obsz) *obsz = static_cast<int16_t>(i);
      return true;
    }
  }
  return false;
}

double PerspectiveScale(double y, double horizon, double factor, double base_y) {
  // A perspective whose reference line is its horizon draws figures unscaled.
  if (base_y == horizon) return 1.0;
  const double scale = (y - horizon) * factor / (base_y - horizon);
  if (!(scale >= 0.1)) return 0.1;  // also catches a NaN factor
  return scale > 1.0 ? 1.0 : scale;
}

float ScaleAtPoint(int, int y) {
  const Perspective& p = Scene().perspective;
  return static_cast<float>(PerspectiveScale(y, p.horizon, p.factor, p.reference) / 3.0);
}

bool UnderPosElement(int y, int idx) {
  if (!ValidSection(idx)) return false;
  for (int k = 0; k < 4; ++k)
    if (y < SectionCorner(idx, k).y) return false;
  return true;
}

bool OverPosElement(int y, int idx) {
  if (!ValidSection(idx)) return false;
  for (int k = 0; k < 4; ++k)
    if (y > SectionCorner(idx, k).y) return false;
  return true;
}

bool OverElement(int x, int y, int idx) {
  if (!ValidSection(idx)) return false;
  for (int k = 0; k < 4; ++k) {
    WPoint a = SectionCorner(idx, k), b = SectionCorner(idx, k + 1);
    if (a.x < b.x && !OverSide(x, y, a, b)) return true;
  }
  return false;
}

bool UnderElement(int x, int y, int idx) {
  if (!ValidSection(idx)) return false;
  for (int k = 0; k < 4; ++k) {
    WPoint a = SectionCorner(idx, k), b = SectionCorner(idx, k + 1);
    if (a.x > b.x && OverSide(x, y, b, a)) return true;
  }
  return false;
}
