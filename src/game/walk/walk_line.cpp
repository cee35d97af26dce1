// The walkable-line test (LineInWalkArea): the samples every 4 pixels
// along a line must lie in no enabled section and in a walk triangle.
//
// Runs of samples that surely lie inside the triangle of the last one are
// passed over without testing each: a sample is the line's point truncated,
// less than a pixel off in X and in Y, so a point far enough inside every
// side keeps its sample inside. Sections are tested sample by sample, unless
// none can hold a point near the line.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "game/walk/walk.h"
#include "game/walk/walk_local.h"

namespace walk_internal {

namespace {

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// The samples of the line from (x1, y1) to (x2, y2): sample i is
// (x1 + i x 4 x dx / L, y1 + i x 4 x dy / L) truncated, for i below L / 4.
struct Samples {
  int64_t x1, y1, dx, dy, len, count;
  double ux = 0, uy = 0;  // from one sample's line point to the next's

  Samples(int ax, int ay, int bx, int by) : x1(ax), y1(ay), dx(int64_t{bx} - ax), dy(int64_t{by} - ay) {
    len = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    count = len / kSampleStep;
    if (len > 0) {
      ux = static_cast<double>(kSampleStep * dx) / static_cast<double>(len);
      uy = static_cast<double>(kSampleStep * dy) / static_cast<double>(len);
    }
  }
  int X(int64_t i) const { return static_cast<int>(x1 + i * kSampleStep * dx / len); }
  int Y(int64_t i) const { return static_cast<int>(y1 + i * kSampleStep * dy / len); }
};

// True when section s cannot hold any point of the box: it is a convex
// quadrilateral whose side tests hold its inside (a point well inside it
// passes them), and its corners' box misses the box.
bool SurelyApart(int s, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  std::array<WPoint, 4> c{};
  int64_t sx = 0, sy = 0;
  for (int k = 0; k < 4; ++k) c[static_cast<size_t>(k)] = SectionCorner(s, k), sx += c[k].x, sy += c[k].y;
  int64_t mx = sx / 4, my = sy / 4;
  int turn = 0;
  for (int k = 0; k < 4; ++k) {
    const WPoint &a = c[static_cast<size_t>(k)], &b = c[static_cast<size_t>((k + 1) % 4)],
                 &d = c[static_cast<size_t>((k + 2) % 4)];
    int corner = Sign(Orient(a.x, a.y, b.x, b.y, d.x, d.y));
    int middle = Sign(Orient(a.x, a.y, b.x, b.y, mx, my));
    if (corner == 0 || (turn != 0 && corner != turn) || middle != corner) return false;
    turn = corner;
  }
  if (!PointInSecArea(static_cast<int>(mx), static_cast<int>(my), s)) return false;
  auto [lx, hx] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
  auto [ly, hy] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
  return hx < x0 || lx > x1 || hy < y0 || ly > y1;
}

// The enabled sections a sample of the line might lie in.
struct NearSections {
  std::array<int16_t, kMaxElements> index{};
  int count = 0;

  explicit NearSections(const Samples& s) {
    int64_t x0 = std::min(s.x1, s.x1 + s.dx) - 1, x1 = std::max(s.x1, s.x1 + s.dx) + 1;
    int64_t y0 = std::min(s.y1, s.y1 + s.dy) - 1, y1 = std::max(s.y1, s.y1 + s.dy) + 1;
    for (int i = 0; i < SectionCount(); ++i)
      if (SectionEnabled(i) && !SurelyApart(i, x0, y0, x1, y1)) index[static_cast<size_t>(count++)] = static_cast<int16_t>(i);
  }
  bool Hold(int x, int y) const {
    for (int k = 0; k < count; ++k)
      if (PointInSecArea(x, y, index[static_cast<size_t>(k)])) return true;
    return false;
  }
};

// The samples that surely lie in t: from `lo` to `hi` (none when lo > hi).
// Along the line, each side's inward product changes linearly; a sample is
// off its line point by under a pixel in X and in Y, which moves the product
// by less than the side's |dx| + |dy|.
struct SureRun {
  int64_t lo = 1, hi = 0;
  int exit = -1;  // the side the line leaves by after `hi`, -1 when none
};

SureRun SureSamples(const Tri& t, const Samples& s) {
  double lo = 0, hi = static_cast<double>(s.count - 1);
  int exit = -1;
  for (int k = 0; k < 3 && lo <= hi; ++k) {
    POS a = t.v[k], b = t.v[(k + 1) % 3], c = t.v[(k + 2) % 3];
    int side = Sign(Orient(a.x, a.y, b.x, b.y, c.x, c.y));
    if (side == 0) return {};  // a flat triangle: test every sample
    double ex = static_cast<double>(b.x) - a.x, ey = static_cast<double>(b.y) - a.y;
    double at0 = side * static_cast<double>(Orient(a.x, a.y, b.x, b.y, s.x1, s.y1));
    double per = side * (ex * s.uy - ey * s.ux);
    double need = std::fabs(ex) + std::fabs(ey) + 1 - at0;  // and a pixel for rounding
    if (per > 0) lo = std::max(lo, std::ceil(need / per));
    else if (per < 0 && std::floor(need / per) < hi) hi = std::floor(need / per), exit = k;
    else if (per == 0 && need > 0) return {};
  }
  if (lo > hi) return {};
  return {static_cast<int64_t>(lo), static_cast<int64_t>(hi), exit};
}

// A triangle holding (x, y), -1 when none does. Any holder will do: those
// beyond side `exit` of `last` are tried first, then the others touching it.
int NextHolder(const Mesh& m, int last, int exit, int x, int y) {
  auto first_of = [&](const std::vector<int16_t>& list) {
    for (int16_t u : list)
      if (InTriangle(m.tri[static_cast<size_t>(u)], x, y)) return static_cast<int>(u);
    return -1;
  };
  int found = -1;
  if (last >= 0 && exit >= 0) found = first_of(m.beyond[static_cast<size_t>(last)][static_cast<size_t>(exit)]);
  if (found < 0 && last >= 0) found = first_of(m.touching[static_cast<size_t>(last)]);
  return found >= 0 ? found : FirstHolding(m, x, y) - 1;
}

}  // namespace

bool LineWalkable(const Mesh& m, int x1, int y1, int x2, int y2) {
  Samples s(x1, y1, x2, y2);
  NearSections sections(s);
  int hint = -1;  // the triangle of the last sample
  SureRun sure;   // the samples surely in it
  for (int64_t i = 0; i < s.count; ++i) {
    if (i >= sure.lo && i <= sure.hi) {
      i = sure.hi;  // the run is passed over
      continue;
    }
    int x = s.X(i), y = s.Y(i);
    if (sections.Hold(x, y)) return false;
    if (hint < 0 || !InTriangle(m.tri[static_cast<size_t>(hint)], x, y)) {
      hint = NextHolder(m, hint, sure.exit, x, y);
      if (hint < 0) return false;
      if (sections.count == 0) sure = SureSamples(m.tri[static_cast<size_t>(hint)], s);
    }
  }
  return true;
}

}  // namespace walk_internal
