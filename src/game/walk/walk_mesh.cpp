// The prepared walk table: everything the path search needs that does not
// depend on the searched points, worked out once per walk table (the
// normalised triangles, the candidate points of every triangle pair, already
// pulled and merged, which triangles hold each of them, a grid for point tests,
// the fewest steps between triangles and the groups of triangles).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/walk/walk.h"
#include "game/walk/walk_local.h"

namespace walk_internal {

namespace {

// The prepared walk table (per scene: rebuilt whenever the table differs,
// emptied by ResetSearch).
Mesh g_mesh;

int64_t Dist2(POS a, POS b) {
  int64_t dx = int64_t{a.x} - b.x, dy = int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

// Every candidate is pulled toward the candidates' mean; one that lands 2 or
// fewer pixels from an already kept one is dropped.
int Merge(POS* pt, int n) {
  int64_t sx = 0, sy = 0;
  for (int i = 0; i < n; ++i) sx += pt[i].x, sy += pt[i].y;
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    POS c = ToPos((sx + int64_t{kCandidatePull} * pt[i].x) / (n + kCandidatePull),
                  (sy + int64_t{kCandidatePull} * pt[i].y) / (n + kCandidatePull));
    bool near = false;
    for (int k = 0; k < kept && !near; ++k)
      near = Dist2(c, pt[k]) <= kCandidateMergeDistance * kCandidateMergeDistance;
    if (!near) pt[kept++] = c;
  }
  return kept;
}

// The corners of u in t, the corners of t in u, and every crossing of a side
// of t with a side of u.
int Collect(const Tri& t, const Tri& u, POS* out) {
  int n = 0;
  for (POS c : u.v)
    if (InTriangle(t, c.x, c.y)) out[n++] = c;
  for (POS c : t.v)
    if (InTriangle(u, c.x, c.y)) out[n++] = c;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (auto c = Cross(t.v[i], t.v[(i + 1) % 3], u.v[j], u.v[(j + 1) % 3])) out[n++] = *c;
  return n;
}

bool Before(POS a, POS b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

// True when the triangles' boxes do not meet: Collect then finds nothing (a
// corner inside the other triangle lies in its box, and Cross needs the
// sides' boxes to meet), so the pair is passed over without it.
bool BoxesApart(const Tri& a, const Tri& b) {
  return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

// The candidate points of every pair, as indices into the sorted distinct nodes.
void CollectPairs(Mesh& m) {
  size_t n = m.tri.size();
  std::vector<std::vector<std::vector<POS>>> points(n);
  m.nodes.clear();
  for (size_t t = 0; t < n; ++t)
    for (size_t u = 0; u < n; ++u) {
      if (u == t || BoxesApart(m.tri[t], m.tri[u])) continue;
      std::array<POS, kMaxPairCandidates> pt{};
      int count = Merge(pt.data(), Collect(m.tri[t], m.tri[u], pt.data()));
      if (count == 0) continue;
      m.pairs[t].push_back(PairCandidates{static_cast<int16_t>(u), static_cast<int16_t>(count), {}});
      points[t].emplace_back(pt.begin(), pt.begin() + count);
      m.nodes.insert(m.nodes.end(), pt.begin(), pt.begin() + count);
    }
  std::sort(m.nodes.begin(), m.nodes.end(), Before);
  m.nodes.erase(std::unique(m.nodes.begin(), m.nodes.end(), [](POS a, POS b) { return a.x == b.x && a.y == b.y; }),
                m.nodes.end());
  for (size_t t = 0; t < n; ++t)
    for (size_t k = 0; k < m.pairs[t].size(); ++k)
      for (size_t i = 0; i < points[t][k].size(); ++i)
        m.pairs[t][k].node[i] =
            static_cast<int16_t>(std::lower_bound(m.nodes.begin(), m.nodes.end(), points[t][k][i], Before) -
                                 m.nodes.begin());
}

void HoldNodes(Mesh& m) {
  m.tri_nodes.assign(m.tri.size(), {});
  m.node_tris.assign(m.nodes.size(), TriSet{});
  for (size_t n = 0; n < m.nodes.size(); ++n) {
    m.node_tris[n] = HoldingSet(m, m.nodes[n]);
    m.node_tris[n].ForEach([&](int t) { m.tri_nodes[static_cast<size_t>(t)].push_back(static_cast<int>(n)); });
  }
  m.tri_moves = m.tri_nodes;
  for (size_t t = 0; t < m.tri.size(); ++t) {
    std::vector<int>& moves = m.tri_moves[t];
    for (const PairCandidates& pc : m.pairs[t]) moves.insert(moves.end(), pc.node.begin(), pc.node.begin() + pc.count);
    std::sort(moves.begin(), moves.end());
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
  }
}

double SegmentPointDistance(POS a, POS b, POS p) {
  double ex = b.x - a.x, ey = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
  double len2 = ex * ex + ey * ey;
  double s = len2 == 0 ? 0 : std::clamp((px * ex + py * ey) / len2, 0.0, 1.0);
  return std::hypot(px - s * ex, py - s * ey);
}

// True when the closed triangle comes within `margin` pixels of segment ab.
bool NearSide(const Tri& u, POS a, POS b, double margin) {
  if (InTriangle(u, a.x, a.y) || InTriangle(u, b.x, b.y)) return true;
  for (int i = 0; i < 3; ++i) {
    POS c = u.v[i], d = u.v[(i + 1) % 3];
    if (Cross(a, b, c, d) || SegmentPointDistance(a, b, c) <= margin || SegmentPointDistance(c, d, a) <= margin ||
        SegmentPointDistance(c, d, b) <= margin)
      return true;
  }
  return false;
}

// True when the closed triangles come within `margin` pixels of each other.
bool Near(const Tri& a, const Tri& b, double margin) {
  if (a.left - margin > b.right || b.left - margin > a.right || a.top - margin > b.bottom ||
      b.top - margin > a.bottom)
    return false;
  for (POS c : b.v)
    if (InTriangle(a, c.x, c.y)) return true;
  for (int k = 0; k < 3; ++k)
    if (NearSide(b, a.v[k], a.v[(k + 1) % 3], margin)) return true;
  return false;
}

// The triangles within 3 pixels of each one, and of each of its sides.
void FindTouching(Mesh& m) {
  constexpr double kMargin = 3;
  size_t n = m.tri.size();
  m.touching.assign(n, {});
  m.beyond.assign(n, {});
  for (size_t t = 0; t < n; ++t)
    for (size_t u = 0; u < n; ++u) {
      if (u == t || !Near(m.tri[t], m.tri[u], kMargin)) continue;
      m.touching[t].push_back(static_cast<int16_t>(u));
      for (int k = 0; k < 3; ++k)
        if (NearSide(m.tri[u], m.tri[t].v[k], m.tri[t].v[(k + 1) % 3], kMargin))
          m.beyond[t][static_cast<size_t>(k)].push_back(static_cast<int16_t>(u));
    }
}

// The fewest steps from each triangle into each other one, by breadth-first
// walks over what a step can reach: a crossing of one of a triangle's sides
// lies in the side's box and within a pixel and a half of its line (it is
// truncated), so only the triangles touching it can hold one; its pairs'
// candidate points are held by their own holders.
void CountHops(Mesh& m) {
  size_t n = m.tri.size();
  std::vector<TriSet> reach(n);
  for (size_t t = 0; t < n; ++t) {
    for (int16_t u : m.touching[t]) reach[t].Set(u);
    for (const PairCandidates& pc : m.pairs[t])
      for (int i = 0; i < pc.count; ++i) reach[t].Add(m.node_tris[static_cast<size_t>(pc.node[static_cast<size_t>(i)])]);
    reach[t].Clear(static_cast<int>(t));
  }
  m.hops.assign(n * n, kNoHops);
  for (size_t from = 0; from < n; ++from) {
    TriSet seen, frontier;
    frontier.Set(static_cast<int>(from));
    for (int h = 0; frontier.Any() && h < kNoHops; ++h) {
      seen.Add(frontier);
      TriSet next;
      frontier.ForEach([&](int u) {
        m.hops[static_cast<size_t>(u) * n + from] = static_cast<uint8_t>(h);
        next.Add(reach[static_cast<size_t>(u)]);
      });
      frontier = next.Minus(seen);
    }
  }
}

bool BoxesNear(const Tri& a, const Tri& b) {
  constexpr int kMargin = 2;
  return a.left - kMargin <= b.right && b.left - kMargin <= a.right && a.top - kMargin <= b.bottom &&
         b.top - kMargin <= a.bottom;
}

void GroupTriangles(Mesh& m) {
  size_t n = m.tri.size();
  m.group.assign(n, -1);
  for (size_t seed = 0; seed < n; ++seed) {
    if (m.group[seed] >= 0) continue;
    std::vector<size_t> open{seed};
    m.group[seed] = static_cast<int>(seed);
    while (!open.empty()) {
      size_t t = open.back();
      open.pop_back();
      for (size_t u = 0; u < n; ++u)
        if (m.group[u] < 0 && BoxesNear(m.tri[t], m.tri[u])) m.group[u] = static_cast<int>(seed), open.push_back(u);
    }
  }
}

bool SameTable(const Mesh& m, int count) {
  if (m.count != count) return false;
  const auto& walk = Scene().walk;
  for (int i = 0; i < count; ++i)
    if (std::memcmp(m.source[static_cast<size_t>(i)].p, walk[static_cast<size_t>(i)].p, sizeof(Point16) * 3) != 0)
      return false;
  return true;
}

// Cells of at least 16 pixels, at most kGridCells a side.
void BuildGrid(Mesh& m) {
  constexpr int kGridCells = 64, kMinShift = 4;
  CellGrid& g = m.grid;
  g = CellGrid{};
  if (m.tri.empty()) return;
  int x0 = m.tri[0].left, y0 = m.tri[0].top, x1 = m.tri[0].right, y1 = m.tri[0].bottom;
  for (const Tri& t : m.tri)
    x0 = std::min<int>(x0, t.left), y0 = std::min<int>(y0, t.top), x1 = std::max<int>(x1, t.right),
    y1 = std::max<int>(y1, t.bottom);
  g.x0 = x0, g.y0 = y0, g.shift = kMinShift;
  while (((x1 - x0) >> g.shift) >= kGridCells || ((y1 - y0) >> g.shift) >= kGridCells) ++g.shift;
  g.cols = ((x1 - x0) >> g.shift) + 1, g.rows = ((y1 - y0) >> g.shift) + 1;
  std::vector<std::vector<int16_t>> cells(static_cast<size_t>(g.cols * g.rows));
  for (size_t i = 0; i < m.tri.size(); ++i) {
    const Tri& t = m.tri[i];
    for (int cy = (t.top - y0) >> g.shift; cy <= (t.bottom - y0) >> g.shift; ++cy)
      for (int cx = (t.left - x0) >> g.shift; cx <= (t.right - x0) >> g.shift; ++cx)
        cells[static_cast<size_t>(cy * g.cols + cx)].push_back(static_cast<int16_t>(i));
  }
  g.start.assign(cells.size() + 1, 0);
  for (size_t c = 0; c < cells.size(); ++c) {
    g.start[c + 1] = g.start[c] + static_cast<uint32_t>(cells[c].size());
    g.tris.insert(g.tris.end(), cells[c].begin(), cells[c].end());
  }
}

// The grid cell holding (x, y), or -1 outside the grid.
int CellOf(const CellGrid& g, int64_t x, int64_t y) {
  if (g.cols == 0 || x < g.x0 || y < g.y0) return -1;
  int64_t cx = (x - g.x0) >> g.shift, cy = (y - g.y0) >> g.shift;
  if (cx >= g.cols || cy >= g.rows) return -1;
  return static_cast<int>(cy * g.cols + cx);
}

}  // namespace

int FirstHolding(const Mesh& m, int x, int y, int start) {
  int c = CellOf(m.grid, x, y);
  if (c < 0) return 0;
  for (uint32_t k = m.grid.start[static_cast<size_t>(c)]; k < m.grid.start[static_cast<size_t>(c) + 1]; ++k) {
    int t = m.grid.tris[k];
    if (t >= start && InTriangle(m.tri[static_cast<size_t>(t)], x, y)) return t + 1;
  }
  return 0;
}

TriSet HoldingSet(const Mesh& m, POS p) {
  TriSet s;
  int c = CellOf(m.grid, p.x, p.y);
  if (c < 0) return s;
  for (uint32_t k = m.grid.start[static_cast<size_t>(c)]; k < m.grid.start[static_cast<size_t>(c) + 1]; ++k) {
    int t = m.grid.tris[k];
    if (InTriangle(m.tri[static_cast<size_t>(t)], p.x, p.y)) s.Set(t);
  }
  return s;
}

const Mesh& PreparedMesh() {
  int n = TriangleCount();
  if (SameTable(g_mesh, n)) return g_mesh;
  static uint32_t serial = 0;
  g_mesh.count = n;
  g_mesh.serial = ++serial == 0 ? ++serial : serial;
  std::copy_n(Scene().walk.begin(), n, g_mesh.source.begin());
  g_mesh.tri.assign(static_cast<size_t>(n), Tri{});
  for (int i = 0; i < n; ++i) g_mesh.tri[static_cast<size_t>(i)] = TriangleAt(i);
  BuildGrid(g_mesh);
  g_mesh.pairs.assign(static_cast<size_t>(n), {});
  CollectPairs(g_mesh);
  HoldNodes(g_mesh);
  FindTouching(g_mesh);
  CountHops(g_mesh);
  GroupTriangles(g_mesh);
  return g_mesh;
}

void ForgetMesh() { g_mesh = Mesh{}; }

}  // namespace walk_internal
