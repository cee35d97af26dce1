// The path search (FindWay): a depth-first search over the walk triangles
// with a branch-and-bound cut, bounded by a count of search steps.
//
// Everything that does not depend on the searched points (the normalised
// triangles and the candidate points of every triangle pair, already pulled
// and merged) is worked out once per walk table and kept until the table
// changes. The search then visits exactly the points the plain search
// visits, in the same order, except that a crossing point is searched once
// however many triangles hold it (the repeated calls could find nothing new).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "actors/walk.h"
#include "actors/walk_local.h"

using namespace walk_internal;

namespace {

// The prepared walk table (per scene: rebuilt whenever the table differs).
Mesh g_mesh;

// The search's counters of the last FindWay (per scene).
SearchReport g_report;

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

// Every distinct candidate point, and which triangles hold it.
void CollectNodes(Mesh& m) {
  m.nodes.clear();
  for (const auto& list : m.pairs)
    for (const PairCandidates& pc : list)
      for (int i = 0; i < pc.count; ++i) m.nodes.push_back(pc.point[static_cast<size_t>(i)]);
  std::sort(m.nodes.begin(), m.nodes.end(), [](POS a, POS b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  m.nodes.erase(std::unique(m.nodes.begin(), m.nodes.end(), [](POS a, POS b) { return a.x == b.x && a.y == b.y; }),
                m.nodes.end());
  m.tri_nodes.assign(m.tri.size(), {});
  for (size_t n = 0; n < m.nodes.size(); ++n)
    for (size_t t = 0; t < m.tri.size(); ++t)
      if (InTriangle(m.tri[t], m.nodes[n].x, m.nodes[n].y)) m.tri_nodes[t].push_back(static_cast<int>(n));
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

// True when some triangle holding p and some holding q are in one group.
bool SameGroup(const Mesh& m, POS p, POS q) {
  for (size_t a = 0; a < m.tri.size(); ++a) {
    if (!InTriangle(m.tri[a], p.x, p.y)) continue;
    for (size_t b = 0; b < m.tri.size(); ++b)
      if (m.group[b] == m.group[a] && InTriangle(m.tri[b], q.x, q.y)) return true;
  }
  return false;
}

bool SameTable(const Mesh& m, int count) {
  if (m.count != count) return false;
  for (int i = 0; i < count; ++i)
    if (std::memcmp(m.source[static_cast<size_t>(i)].p, Scene().walk[static_cast<size_t>(i)].p,
                    sizeof(Point16) * 3) != 0)
      return false;
  return true;
}

const Mesh& PreparedMesh() {
  int n = TriangleCount();
  if (SameTable(g_mesh, n)) return g_mesh;
  g_mesh.count = n;
  std::copy_n(Scene().walk.begin(), n, g_mesh.source.begin());
  g_mesh.tri.assign(static_cast<size_t>(n), Tri{});
  for (int i = 0; i < n; ++i) g_mesh.tri[static_cast<size_t>(i)] = TriangleAt(i);
  g_mesh.pairs.assign(static_cast<size_t>(n), {});
  for (int t = 0; t < n; ++t) {
    for (int u = 0; u < n; ++u) {
      if (u == t) continue;
      PairCandidates pc;
      pc.other = static_cast<int16_t>(u);
      pc.count = static_cast<int16_t>(
          Merge(pc.point.data(), Collect(g_mesh.tri[static_cast<size_t>(t)], g_mesh.tri[static_cast<size_t>(u)],
                                         pc.point.data())));
      if (pc.count > 0) g_mesh.pairs[static_cast<size_t>(t)].push_back(pc);
    }
  }
  CollectNodes(g_mesh);
  GroupTriangles(g_mesh);
  return g_mesh;
}

class PathSearch {
 public:
  PathSearch(const Mesh& mesh, const SearchBounds& bounds) : mesh_(mesh), bounds_(bounds) {}

  bool Run(POS p, POS q);
  SearchReport Report() const { return {steps_, limited_}; }
  int BestLength() const { return best_; }

 private:
  bool MayGoOn();
  void From(POS from);
  bool Explore(int t, POS from);
  bool Holds(int t, POS p) const { return InTriangle(mesh_.tri[static_cast<size_t>(t)], p.x, p.y); }
  bool AnyUnvisitedHolds(POS p) const;
  void Push(POS p);
  void Pop() { way_len_ -= seg_[static_cast<size_t>(--depth_)]; }
  void SaveWay();

  const Mesh& mesh_;
  SearchBounds bounds_;
  std::array<POS, kSearchStackSize> stack_{};
  std::array<int, kSearchStackSize> seg_{};  // length of the segment ending at each stack point
  int depth_ = 0;
  int way_len_ = 0;  // WayLen(): the sum of seg_
  std::array<uint8_t, kMaxWalkTriangles> visited_{};
  POS target_{};
  int best_ = kNoBestLength;
  int found_ = 0;
  int steps_ = 0;
  int first_path_step_ = 0;
  bool limited_ = false;
};

bool PathSearch::MayGoOn() {
  if (depth_ >= kMaxSearchDepth) return false;
  bool within = found_ == 0 ? steps_ < bounds_.cap : steps_ < first_path_step_ + bounds_.after_path;
  if (!within) limited_ = true;
  return within;
}

void PathSearch::Push(POS p) {
  int seg = depth_ > 0 ? Len1(stack_[static_cast<size_t>(depth_ - 1)], p) : 0;
  stack_[static_cast<size_t>(depth_)] = p;
  seg_[static_cast<size_t>(depth_++)] = seg;
  way_len_ += seg;
}

// SaveWay: the stack becomes the path and its length the best.
void PathSearch::SaveWay() {
  WalkTrace& tr = Trace();
  std::copy_n(stack_.begin(), depth_, tr.point.begin());
  tr.count = static_cast<int16_t>(depth_);
  best_ = way_len_;
  if (found_++ == 0) first_path_step_ = steps_;
}

bool PathSearch::AnyUnvisitedHolds(POS p) const {
  for (size_t u = 0; u < mesh_.tri.size(); ++u)
    if (!visited_[u] && Holds(static_cast<int>(u), p)) return true;
  return false;
}

void PathSearch::From(POS from) {
  if (!MayGoOn()) return;
  ++steps_;
  Push(from);
  if (way_len_ + Len1(from, target_) < best_) {
    for (size_t t = 0; t < mesh_.tri.size(); ++t)
      if (!visited_[t] && Holds(static_cast<int>(t), from) && Explore(static_cast<int>(t), from)) break;
  }
  Pop();
}

// Searches on from `from` inside triangle t; true when the target is in t.
bool PathSearch::Explore(int t, POS from) {
  const Tri& tri = mesh_.tri[static_cast<size_t>(t)];
  visited_[static_cast<size_t>(t)] = 1;
  if (Holds(t, target_)) {
    Push(target_);
    SaveWay();
    Pop();
    visited_[static_cast<size_t>(t)] = 0;
    return true;
  }
  std::array<POS, 3> crossed{};
  int crossed_count = 0;
  for (int k = 0; k < 3; ++k) {
    auto c = Cross(from, target_, tri.v[k], tri.v[(k + 1) % 3]);
    if (!c || std::find_if(crossed.begin(), crossed.begin() + crossed_count, [&](POS d) {
                return d.x == c->x && d.y == c->y;
              }) != crossed.begin() + crossed_count)
      continue;
    crossed[static_cast<size_t>(crossed_count++)] = *c;
    if (AnyUnvisitedHolds(*c)) From(*c);
  }
  for (const PairCandidates& pc : mesh_.pairs[static_cast<size_t>(t)]) {
    if (visited_[static_cast<size_t>(pc.other)]) continue;
    // Sort: nearest to `from` first; equal distances keep their order.
    std::array<POS, kMaxPairCandidates> order = pc.point;
    std::stable_sort(order.begin(), order.begin() + pc.count,
                     [&](POS a, POS b) { return Dist2(a, from) < Dist2(b, from); });
    for (int i = 0; i < pc.count; ++i) From(order[static_cast<size_t>(i)]);
  }
  visited_[static_cast<size_t>(t)] = 0;
  return false;
}

bool PathSearch::Run(POS p, POS q) {
  Trace().count = 0;
  target_ = q;
  if (InWalkArea(q.x, q.y) == 0) return false;  // a target outside the walk area: no search
  if (!SameGroup(mesh_, p, q)) return false;     // separate regions: no search either
  From(p);
  if (InWalkArea(p.x, p.y) != 0) {
    target_ = p;
    int before = best_;
    From(q);
    WalkTrace& tr = Trace();
    if (best_ < before) std::reverse(tr.point.begin(), tr.point.begin() + tr.count);
  }
  return Trace().count > 0;
}

}  // namespace

const SearchReport& LastSearch() { return g_report; }

bool FindWay(POS p, POS q) { return FindWay(p, q, SearchBounds{}); }

bool FindWay(POS p, POS q, const SearchBounds& bounds) {
  const Mesh& mesh = PreparedMesh();
  PathSearch search(mesh, bounds);
  bool found = search.Run(p, q);
  g_report = search.Report();
  if (!g_report.limited) return found;
  // The counts cut the search short: a shortest way through the candidate
  // points replaces its path when the search found none or a longer one.
  std::vector<POS> way;
  int len = GraphWay(mesh, p, q, way);
  if (len < 0 || (found && len >= search.BestLength())) return found;
  WalkTrace& tr = Trace();
  std::copy(way.begin(), way.end(), tr.point.begin());
  tr.count = static_cast<int16_t>(way.size());
  return true;
}

void walk_internal::ResetSearch() {
  g_report = {};
  g_mesh = Mesh{};
}

int Len1(POS p, POS q) { return static_cast<int>(std::sqrt(static_cast<double>(Dist2(p, q)))); }

bool Inside(POS p, POS a, POS b) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// Cross: the lines' crossing, truncated, when it lies in both segments'
// boxes. A vertical segment's X difference counts as 1/256.
std::optional<POS> Cross(POS p1, POS p2, POS p3, POS p4) {
  auto slope = [](POS a, POS b) {
    double dx = static_cast<double>(b.x) - a.x;
    return (static_cast<double>(b.y) - a.y) / (dx == 0 ? 1.0 / 256 : dx);
  };
  double a1 = slope(p1, p2), a2 = slope(p3, p4);
  if (a1 == a2) return std::nullopt;
  double b1 = p1.y - a1 * p1.x, b2 = p3.y - a2 * p3.x;
  double x = (b2 - b1) / (a1 - a2), y = a1 * x + b1;
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 40000 || std::fabs(y) > 40000)
    return std::nullopt;
  POS c = ToPos(static_cast<int64_t>(x), static_cast<int64_t>(y));
  if (Inside(c, p1, p2) && Inside(c, p3, p4)) return c;
  return std::nullopt;
}
