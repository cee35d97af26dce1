// Sections against the path: where a path segment enters and leaves a
// section, the detours around it, the way out of a section, and the
// walkable-line and nearest-walkable-point probes.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "game/walk/walk.h"
#include "game/walk/walk_local.h"

namespace walk_internal {

namespace {

POS PathPoint(int i) { return Trace().point[static_cast<size_t>(i)]; }

// odcinek_przecina_odcinek: side j of section i against path segment ip. A
// side or segment with equal end X values has its second X moved by 1, so
// no slope divides by zero.
std::optional<POS> odcinek_przecina_odcinek(int ip, int i, int j) {
  WPoint a = SectionCorner(i, j), b = SectionCorner(i, j + 1);
  POS p = PathPoint(ip), q = PathPoint(ip + 1);
  double ax = a.x, bx = b.x, px = p.x, qx = q.x;
  if (bx == ax) bx += 1;
  if (qx == px) qx += 1;
  double s1 = (b.y - a.y) / (bx - ax), s2 = (q.y - p.y) / (qx - px);
  if (s1 == s2) return std::nullopt;
  double x = (p.y - s2 * px - (a.y - s1 * ax)) / (s1 - s2);
  if (x < std::min(ax, bx) || x > std::max(ax, bx) || x < std::min(px, qx) || x > std::max(px, qx))
    return std::nullopt;
  double y = s1 * (x - ax) + a.y;
  return ToPos(static_cast<int64_t>(x), static_cast<int64_t>(y));
}

double Scale(POS c) { return ScaleAtPoint(c.x, c.y); }

// The crossing `c` moved by the clearance in X and by |slope| times it in Y:
// toward the side `from` lies on (sign +1, rounded) or away from it (sign -1,
// truncated). A vertical segment moves the point by the clearance in Y alone.
POS Shift(POS c, POS from, double slope_mag, int sign) {
  double d = kClearance * Scale(c);
  double sx = from.x <= c.x ? -1 : 1, sy = from.y <= c.y ? -1 : 1;
  auto whole = [sign](double v) { return sign > 0 ? std::lround(v) : static_cast<long>(std::trunc(v)); };
  if (from.x == c.x) return ToPos(c.x, whole(c.y + sign * sy * d));
  return ToPos(whole(c.x + sign * sx * d), whole(c.y + sign * sy * d * slope_mag));
}

POS ClampToBox(POS p, POS a, POS b) {
  return {std::clamp(p.x, std::min(a.x, b.x), std::max(a.x, b.x)),
          std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y))};
}

double SlopeTo(POS from, POS c) {
  return from.x == c.x ? 1.0 : (static_cast<double>(from.y) - c.y) / (static_cast<double>(from.x) - c.x);
}

}  // namespace

std::optional<SectionHit> FirstSectionCrossed(int ip, int ignore, POS& entry) {
  POS p = PathPoint(ip);
  std::optional<SectionHit> best;
  long best_dist = kNearestCrossingLimit;
  for (int i = 0; i < SectionCount(); ++i) {
    if (i == ignore || !SectionEnabled(i)) continue;
    for (int k = 0; k < 4; ++k) {
      auto c = odcinek_przecina_odcinek(ip, i, k);
      if (!c) continue;
      long d = std::lround(std::sqrt(static_cast<double>(
          (int64_t{c->x} - p.x) * (c->x - p.x) + (int64_t{c->y} - p.y) * (c->y - p.y))));
      if (d < best_dist) best_dist = d, best = SectionHit{i, k, *c};
    }
  }
  if (!best) return best;
  // The entry point: the crossing moved back toward point ip, kept on the segment.
  POS c = best->point;
  entry = Shift(c, p, std::fabs(std::round(SlopeTo(p, c))), +1);
  entry = ClampToBox(entry, p, c);
  return best;
}

bool FindSectionExit(int ip, const SectionHit& hit, int& segment, int& side, POS& leave) {
  for (int j = ip; j < Trace().count - 1; ++j) {
    for (int k = 0; k < 4; ++k) {
      if (j == ip && k == hit.side) continue;
      auto c = odcinek_przecina_odcinek(j, hit.section, k);
      if (!c) continue;
      POS from = PathPoint(j);
      leave = Shift(*c, from, std::fabs(std::trunc(SlopeTo(from, *c))), -1);
      leave = ClampToBox(leave, *c, PathPoint(j + 1));
      segment = j, side = k;
      return true;
    }
  }
  return false;
}

namespace {

// A corner of the section pushed out from its centre by the clearance.
POS PushedCorner(int s, int k) {
  WPoint c = SectionCorner(s, k), m = SectionCentre(s);
  double dx = static_cast<double>(c.x) - m.x, dy = static_cast<double>(c.y) - m.y;
  double dist = std::sqrt(dx * dx + dy * dy);
  POS cp = ToPos(c.x, c.y);
  if (dist == 0) return cp;  // a corner on the centre has no outward direction
  double push = kClearance * Scale(cp) / dist;
  return ToPos(static_cast<int64_t>(c.x + dx * push), static_cast<int64_t>(c.y + dy * push));
}

int DetourLength(const DetourBuffer& d) {
  int len = 0;
  for (int i = 1; i < d.count; ++i) {
    len += TruncatedDistance(d.point[static_cast<size_t>(i - 1)], d.point[static_cast<size_t>(i)]);
    if (InWalkArea(d.point[static_cast<size_t>(i)].x, d.point[static_cast<size_t>(i)].y) == 0)
      len += kOutsidePenalty;
  }
  return len;
}

// rob_trase_w_prawo / rob_trase_w_lewo: corners from `first` stepping by
// `step` until the corner `last` has been added (at most four).
void BuildDetour(int s, int first, int step, int last, POS entry, POS leave, DetourBuffer& d) {
  d.count = 0;
  d.point[static_cast<size_t>(d.count++)] = entry;
  int k = first & 3;
  for (int n = 0; n < 4; ++n, k = (k + step) & 3) {
    d.point[static_cast<size_t>(d.count++)] = PushedCorner(s, k);
    if (k == (last & 3)) break;
  }
  d.point[static_cast<size_t>(d.count++)] = leave;
}

}  // namespace

void DetourAroundSection(const SectionHit& hit, int exit_side, POS entry, POS leave, DetourBuffer& d) {
  DetourBuffer right, left;
  BuildDetour(hit.section, hit.side + 1, +1, exit_side, entry, leave, right);
  BuildDetour(hit.section, hit.side, -1, exit_side + 1, entry, leave, left);
  d = DetourLength(right) < DetourLength(left) ? right : left;
}

POS NearestSectionExit(POS p, int s) {
  double best = std::numeric_limits<double>::infinity();
  POS exit = p;
  for (int k = 0; k < 4; ++k) {
    WPoint a = SectionCorner(s, k), b = SectionCorner(s, k + 1);
    double ex = static_cast<double>(b.x) - a.x, ey = static_cast<double>(b.y) - a.y, len2 = ex * ex + ey * ey;
    double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
    // A side of zero length is measured to its corner.
    double t = len2 == 0 ? 0 : (px * ex + py * ey) / len2;
    double dist = std::trunc(len2 == 0 ? std::hypot(px, py) : std::fabs(px * ey - py * ex) / std::sqrt(len2));
    if (dist >= best) continue;
    best = dist;
    double fx = a.x + t * ex, fy = a.y + t * ey;
    exit = ToPos(static_cast<int64_t>(fx) + (ey > 0 ? kExitClearance : -kExitClearance),
                 static_cast<int64_t>(fy) + (ex < 0 ? kExitClearance : -kExitClearance));
  }
  return exit;
}

}  // namespace walk_internal

bool LineInWalkArea(int x1, int y1, int x2, int y2) {
  return walk_internal::LineWalkable(walk_internal::PreparedMesh(), x1, y1, x2, y2);
}

void NearestWalkablePoint(int x, int y, int16_t& xw, int16_t& yw) {
  int best = kProbeReach;
  double best_angle = 0;
  bool found = false;
  for (int n = 0; n < kProbeDirections; ++n) {
    double a = n * kProbeAngleStep * kPi / 180;
    for (int k = 0; k < best; ++k) {
      if (InWalkArea(static_cast<int>(x + k * std::sin(a)), static_cast<int>(y + k * std::cos(a))) == 0) continue;
      best = k, best_angle = a, found = true;
      break;
    }
  }
  // Nothing walkable within reach: the point stays where it is.
  xw = walk_internal::Clamp16(found ? static_cast<int64_t>(x + best * std::sin(best_angle)) : x);
  yw = walk_internal::Clamp16(found ? static_cast<int64_t>(y + best * std::cos(best_angle)) : y);
}
