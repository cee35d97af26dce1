// Path correction (CorrectTrace) and the path editing calls.
#include <algorithm>
#include <cmath>

#include "game/walk/walk.h"
#include "game/walk/walk_local.h"

using namespace walk_internal;

namespace {

// The path of the hero's walk (per scene).
WalkTrace g_trace;

POS At(int i) { return g_trace.point[static_cast<size_t>(i)]; }

// True when m lies less than `limit` pixels from the line through a and b
// (from a itself when a and b coincide): the truncated distance is below the
// limit exactly when the distance is, so the test is made on squares, in
// integers.
bool NearLine(POS a, POS m, POS b, int limit) {
  int64_t ex = int64_t{b.x} - a.x, ey = int64_t{b.y} - a.y;
  int64_t px = int64_t{m.x} - a.x, py = int64_t{m.y} - a.y;
  __int128 len2 = ex * ex + ey * ey, lim2 = int64_t{limit} * limit;
  if (len2 == 0) return px * px + py * py < lim2;
  __int128 cross = px * ey - py * ex;
  return cross * cross < lim2 * len2;
}

// Moves the path's end points out of sections; false when callfrom 1 gives
// the walk up. The replaced points go to first / last.
bool MoveEndsOut(int callfrom, std::optional<POS>& first, std::optional<POS>& last) {
  int16_t s = -1;
  if (PointInAnySecArea(At(0).x, At(0).y, &s)) {
    first = At(0);
    g_trace.point[0] = NearestSectionExit(At(0), s);
  }
  int end = g_trace.count - 1;
  if (PointInAnySecArea(At(end).x, At(end).y, &s)) {
    if (callfrom == 1) {
      g_trace.count = 0;
      return false;
    }
    last = At(end);
    g_trace.point[static_cast<size_t>(end)] = NearestSectionExit(At(end), s);
  }
  return true;
}

// Leads the path around every section it crosses. Detours are capped in
// number, per section and by the path's room, so two sections can never
// send the path back and forth for ever.
void DetourSections() {
  std::array<int, kMaxElements> per_section{};
  int last_detoured = -1, detours = 0;
  for (int i = 0; i < g_trace.count - 1 && detours < kMaxDetours; ++i) {
    POS entry;
    auto hit = FirstSectionCrossed(i, last_detoured, entry);
    if (!hit || per_section[static_cast<size_t>(hit->section)] >= kMaxDetoursPerSection) continue;
    int segment = 0, side = 0;
    POS leave;
    if (!FindSectionExit(i, *hit, segment, side, leave)) continue;
    DetourBuffer d;
    DetourAroundSection(*hit, side, entry, leave, d);
    if (g_trace.count - (segment - i) + d.count > kMaxPathPoints) break;
    last_detoured = hit->section;
    ++per_section[static_cast<size_t>(hit->section)];
    ++detours;
    ShortenTrace(i + 1, segment);
    CorrectTraceAfter(i, d);
    i += d.count - 1;  // the loop's step brings i to the detour's last segment
  }
}

// Cuts corners: a point is dropped when the straight line past it is walkable.
void CutCorners() {
  const Mesh& m = PreparedMesh();
  for (int i = 0; i < g_trace.count - 2; ++i) {
    for (int j = i; j < g_trace.count - 2;) {
      if (LineWalkable(m, At(i).x, At(i).y, At(j + 2).x, At(j + 2).y)) {
        ShortenTrace(i + 1, j + 1);
        j = i;
      } else {
        ++j;
      }
    }
  }
}

}  // namespace

WalkTrace& Trace() { return g_trace; }

void ResetWalk() {
  g_trace = WalkTrace{};
  ResetSearch();
}

namespace walk_internal {

void DropTracePoint(int idx) { ShortenTrace(idx, idx); }

void ShortenTrace(int ip, int ik) {
  ip = std::max(ip, 0);
  ik = std::min<int>(ik, g_trace.count - 1);
  if (ik < ip) return;
  auto begin = g_trace.point.begin();
  std::copy(begin + ik + 1, begin + g_trace.count, begin + ip);
  g_trace.count = static_cast<int16_t>(g_trace.count - (ik - ip + 1));
}

bool CorrectTraceAfter(int idx, const DetourBuffer& d) {
  if (g_trace.count + d.count > kMaxPathPoints || idx < -1 || idx >= g_trace.count) return false;
  auto begin = g_trace.point.begin();
  std::copy_backward(begin + idx + 1, begin + g_trace.count, begin + g_trace.count + d.count);
  std::copy_n(d.point.begin(), d.count, begin + idx + 1);
  g_trace.count = static_cast<int16_t>(g_trace.count + d.count);
  return true;
}

bool InsertPoint(int idx, POS p) {
  DetourBuffer one;
  one.point[0] = p;
  one.count = 1;
  return CorrectTraceAfter(idx - 1, one);
}

}  // namespace walk_internal

void ClearTrace() {
  for (bool removed = true; removed;) {
    removed = false;
    for (int i = 0; i < g_trace.count - 2 && !removed; ++i) {
      if (NearLine(At(i), At(i + 1), At(i + 2), kStraightness)) {
        DropTracePoint(i + 1);
        removed = true;
      }
    }
  }
}

void CorrectTrace(int callfrom) {
  if (g_trace.count <= 0) return;
  ClearTrace();
  std::optional<POS> first, last;
  if (!MoveEndsOut(callfrom, first, last)) return;
  DetourSections();
  CutCorners();
  if (first) InsertPoint(0, *first);
  if (last) InsertPoint(g_trace.count, *last);
}
