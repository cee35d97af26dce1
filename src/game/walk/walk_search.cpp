// The path search (FindWay): a depth-first search over the walk triangles
// with a branch-and-bound cut, bounded by a count of search steps (one per
// triangle searched from a point).
//
// The search works on the prepared walk table (walk_mesh.cpp) and gives
// exactly the plain search's path whenever the plain search, counting its
// steps the same way, fits within the counts. It only leaves out work that
// cannot change that path:
// - a point whose way plus straight distance to the target cannot beat the
//   best is not searched (the plain search returns at once there);
// - a crossing point is searched once however many triangles hold it (the
//   repeated calls could find nothing new);
// - a candidate point that several pairs of one triangle share is searched
//   once from it (the repeated search would start from the same point with
//   the same triangles visited, and the best only shrinks, so it could find
//   nothing shorter);
// - a point or triangle from which the target lies more steps away than the
//   counts leave is not searched (below it the plain search would reach its
//   counts before the target). When that leaves the search with no path, it
//   counts as cut short by its counts, and the fallback's way is taken.
//
// A path reaching the target is kept only when it is shorter than the best:
// the plain rules keep it whenever the point before the target passed the
// cut, and a shorter path found meanwhile through another triangle of that
// point would be replaced by a longer one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/walk/walk.h"
#include "game/walk/walk_local.h"

using namespace walk_internal;

namespace {

// The search's counters of the last FindWay (per scene).
SearchReport g_report;

// What one search lends the next (per scene): each node's straight distance
// to the target, worked out when first needed and valid while its stamp is
// the current one.
struct Workspace {
  std::vector<int> to_target;
  std::vector<uint8_t> to_goal;  // the fewest steps from a triangle holding the node to the target's
  std::vector<uint32_t> stamp;
  uint32_t now = 0;
};
Workspace g_work;

int64_t Dist2(POS a, POS b) {
  int64_t dx = int64_t{a.x} - b.x, dy = int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

class PathSearch {
 public:
  PathSearch(const Mesh& mesh, const SearchBounds& bounds, Workspace& work);

  bool Run(POS p, POS q);
  SearchReport Report() const { return {steps_, limited_}; }
  int BestLength() const { return best_; }

 private:
  void Aim(POS target);
  int ToTarget(int node);
  // The bound: a way of this length so far plus `rest` must beat the best.
  bool Worth(int seg, int rest) const { return way_len_ + seg + rest < best_; }
  // Worth for a segment of squared length d2, without its square root:
  // trunc(sqrt(d2)) < r exactly when d2 < r x r.
  bool Within(int64_t d2, int rest) const {
    int64_t r = int64_t{best_} - way_len_ - rest;
    return r > 0 && d2 < r * r;
  }
  int Limit() const { return found_ == 0 ? bounds_.cap : first_path_step_ + bounds_.after_path; }
  bool MayReach(const TriSet& holding);
  void Start(POS x, const TriSet& holding);
  void Visit(POS x, int seg, const TriSet& holding);
  bool Explore(int t, POS from);
  void CrossSides(int t, POS from);
  // The nodes searched from one point inside one triangle.
  struct Tried {
    std::array<int16_t, kMaxTriedNodes> node;  // filled up to count
    int count = 0;
    bool Has(int n) const { return std::find(node.begin(), node.begin() + count, n) != node.begin() + count; }
    void Add(int n) {
      if (count < kMaxTriedNodes) node[static_cast<size_t>(count++)] = static_cast<int16_t>(n);
    }
  };
  void TryPair(const PairCandidates& pc, POS from, Tried& tried);
  void Push(POS p, int seg);
  void Pop() { way_len_ -= seg_[static_cast<size_t>(--depth_)]; }
  void SaveWay();

  const Mesh& mesh_;
  SearchBounds bounds_;
  Workspace& work_;
  std::array<POS, kSearchStackSize> stack_{};
  std::array<int, kSearchStackSize> seg_{};  // length of the segment ending at each stack point
  int depth_ = 0;
  int way_len_ = 0;  // WayLen(): the sum of seg_
  TriSet visited_;
  POS target_{};
  TriSet target_in_;  // the triangles holding the target
  int best_ = kNoBestLength;
  int found_ = 0;
  int steps_ = 0;
  int first_path_step_ = 0;
  bool limited_ = false;
  bool pruned_ = false;  // a point was left out for lack of steps
  std::array<uint8_t, kMaxWalkTriangles> to_goal_{};  // fewest steps from each triangle to the target's
};

PathSearch::PathSearch(const Mesh& mesh, const SearchBounds& bounds, Workspace& work)
    : mesh_(mesh), bounds_(bounds), work_(work) {
  if (work_.to_target.size() != mesh_.nodes.size()) {
    work_.to_target.assign(mesh_.nodes.size(), 0);
    work_.to_goal.assign(mesh_.nodes.size(), 0);
    work_.stamp.assign(mesh_.nodes.size(), 0);
  }
}

void PathSearch::Aim(POS target) {
  target_ = target;
  target_in_ = HoldingSet(mesh_, target);
  size_t n = mesh_.tri.size();
  std::fill_n(to_goal_.begin(), n, kNoHops);
  target_in_.ForEach([&](int u) {
    const uint8_t* row = mesh_.hops.data() + static_cast<size_t>(u) * n;
    for (size_t t = 0; t < n; ++t) to_goal_[t] = std::min(to_goal_[t], row[t]);
  });
  if (++work_.now == 0) {  // the stamps wrapped: forget every distance
    std::fill(work_.stamp.begin(), work_.stamp.end(), 0);
    work_.now = 1;
  }
}

int PathSearch::ToTarget(int node) {
  size_t n = static_cast<size_t>(node);
  if (work_.stamp[n] != work_.now) {
    work_.to_target[n] = TruncatedDistance(mesh_.nodes[n], target_);
    uint8_t h = kNoHops;
    mesh_.node_tris[n].ForEach([&](int t) { h = std::min(h, to_goal_[static_cast<size_t>(t)]); });
    work_.to_goal[n] = h;
    work_.stamp[n] = work_.now;
  }
  return work_.to_target[n];
}

// True when some unvisited triangle holding the point lies no more steps
// from the target's than the counts leave, or when the counts are used up
// (searching on then reaches them).
bool PathSearch::MayReach(const TriSet& holding) {
  int left = Limit() - steps_ - 1;
  if (left < 0) return true;
  bool may = false;
  holding.Minus(visited_).ForEach([&](int t) { may = may || to_goal_[static_cast<size_t>(t)] <= left; });
  if (!may) pruned_ = true;
  return may;
}

void PathSearch::Push(POS p, int seg) {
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

void PathSearch::Start(POS x, const TriSet& holding) {
  if (Worth(0, TruncatedDistance(x, target_))) Visit(x, 0, holding);
}

// Searches on from x (already found worth it), whose segment from the top of
// the stack is `seg`, through the unvisited triangles holding it in index
// order (those the target lies too many steps from are passed over).
void PathSearch::Visit(POS x, int seg, const TriSet& holding) {
  if (depth_ >= kMaxSearchDepth || !MayReach(holding)) return;
  Push(x, seg);
  for (int t = holding.Next(0); t >= 0 && !limited_; t = holding.Next(t + 1)) {
    if (visited_.Has(t)) continue;
    if (steps_ >= Limit()) {
      limited_ = true;
    } else if (steps_ + 1 + to_goal_[static_cast<size_t>(t)] > Limit()) {
      pruned_ = true;
    } else {
      ++steps_;
      if (Explore(t, x)) break;
    }
  }
  Pop();
}

// Searches on from `from` inside triangle t; true when the target is in t.
bool PathSearch::Explore(int t, POS from) {
  visited_.Set(t);
  if (target_in_.Has(t)) {
    Push(target_, TruncatedDistance(from, target_));
    if (way_len_ < best_) SaveWay();
    Pop();
    visited_.Clear(t);
    return true;
  }
  CrossSides(t, from);
  Tried tried;
  for (const PairCandidates& pc : mesh_.pairs[static_cast<size_t>(t)])
    if (!limited_) TryPair(pc, from, tried);
  visited_.Clear(t);
  return false;
}

// The crossings of the straight line to the target with the sides of t.
void PathSearch::CrossSides(int t, POS from) {
  const Tri& tri = mesh_.tri[static_cast<size_t>(t)];
  std::array<POS, 3> crossed{};
  int crossed_count = 0;
  for (int k = 0; k < 3 && !limited_; ++k) {
    auto c = Cross(from, target_, tri.v[k], tri.v[(k + 1) % 3]);
    if (!c || std::find_if(crossed.begin(), crossed.begin() + crossed_count, [&](POS d) {
                return d.x == c->x && d.y == c->y;
              }) != crossed.begin() + crossed_count)
      continue;
    crossed[static_cast<size_t>(crossed_count++)] = *c;
    int seg = TruncatedDistance(from, *c);
    if (!Worth(seg, TruncatedDistance(*c, target_))) continue;
    TriSet holding = HoldingSet(mesh_, *c);
    if (holding.Minus(visited_).Any()) Visit(*c, seg, holding);
  }
}

// The candidate points of t and another triangle: nearest to `from` first
// (Sort; equal distances keep their order), those not yet tried from it.
void PathSearch::TryPair(const PairCandidates& pc, POS from, Tried& tried) {
  if (visited_.Has(pc.other)) return;
  std::array<int16_t, kMaxPairCandidates> order;  // filled up to n
  std::array<int64_t, kMaxPairCandidates> key;
  int n = 0, left = Limit() - steps_ - 1;
  for (int i = 0; i < pc.count; ++i) {
    int node = pc.node[static_cast<size_t>(i)];
    int64_t d = Dist2(from, mesh_.nodes[static_cast<size_t>(node)]);
    if (!Within(d, ToTarget(node)) || tried.Has(node)) continue;
    if (left >= 0 && work_.to_goal[static_cast<size_t>(node)] > left) {  // Visit would pass it over
      pruned_ = true;
      continue;
    }
    int j = n++;
    for (; j > 0 && key[static_cast<size_t>(j - 1)] > d; --j) {
      order[static_cast<size_t>(j)] = order[static_cast<size_t>(j - 1)];
      key[static_cast<size_t>(j)] = key[static_cast<size_t>(j - 1)];
    }
    order[static_cast<size_t>(j)] = static_cast<int16_t>(node), key[static_cast<size_t>(j)] = d;
  }
  for (int j = 0; j < n && !limited_; ++j) {
    int node = order[static_cast<size_t>(j)];
    const TriSet& holding = mesh_.node_tris[static_cast<size_t>(node)];
    tried.Add(node);
    // The best may have improved since the candidates were picked.
    if (!Within(key[static_cast<size_t>(j)], ToTarget(node)) || !holding.Minus(visited_).Any()) continue;
    Visit(mesh_.nodes[static_cast<size_t>(node)], static_cast<int>(std::sqrt(static_cast<double>(key[static_cast<size_t>(j)]))),
          holding);
  }
}

// True when some triangle holding p and some holding q are in one group.
bool SameGroup(const Mesh& m, const TriSet& at_p, const TriSet& at_q) {
  bool same = false;
  at_p.ForEach([&](int a) {
    at_q.ForEach([&](int b) { same = same || m.group[static_cast<size_t>(a)] == m.group[static_cast<size_t>(b)]; });
  });
  return same;
}

bool PathSearch::Run(POS p, POS q) {
  Trace().count = 0;
  Aim(q);
  if (!target_in_.Any()) return false;  // a target outside the walk area: no search
  TriSet at_p = HoldingSet(mesh_, p), at_q = target_in_;
  if (!SameGroup(mesh_, at_p, at_q)) return false;  // separate regions: no search either
  Start(p, at_p);
  if (at_p.Any()) {
    Aim(p);
    int before = best_;
    Start(q, at_q);
    WalkTrace& tr = Trace();
    if (best_ < before) std::reverse(tr.point.begin(), tr.point.begin() + tr.count);
  }
  if (pruned_ && Trace().count == 0) limited_ = true;
  return Trace().count > 0;
}

}  // namespace

const SearchReport& LastSearch() { return g_report; }

bool FindWay(POS p, POS q) { return FindWay(p, q, SearchBounds{}); }

bool FindWay(POS p, POS q, const SearchBounds& bounds) {
  const Mesh& mesh = PreparedMesh();
  PathSearch search(mesh, bounds, g_work);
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
  g_work = Workspace{};
  ForgetMesh();
  ForgetWays();
}

int TruncatedDistance(POS p, POS q) { return static_cast<int>(std::sqrt(static_cast<double>(Dist2(p, q)))); }

bool Inside(POS p, POS a, POS b) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

namespace {

// True when both ends of segment cd lie 2 pixels or more from the line
// through a and b, on the same side of it.
bool OneSide(POS a, POS b, POS c, POS d) {
  double ex = static_cast<double>(b.x) - a.x, ey = static_cast<double>(b.y) - a.y;
  double len2 = ex * ex + ey * ey;
  double oc = ex * (static_cast<double>(c.y) - a.y) - ey * (static_cast<double>(c.x) - a.x);
  double od = ex * (static_cast<double>(d.y) - a.y) - ey * (static_cast<double>(d.x) - a.x);
  if (len2 == 0 || oc == 0 || od == 0 || (oc > 0) != (od > 0)) return false;
  return oc * oc >= 4 * len2 && od * od >= 4 * len2;
}

}  // namespace

// Cross: the lines' crossing, truncated, when it lies in both segments'
// boxes. A vertical segment's X difference counts as 1/256.
std::optional<POS> Cross(POS p1, POS p2, POS p3, POS p4) {
  // The crossing must lie in both boxes: boxes apart have none, and neither
  // has a segment lying 2 pixels or more to one side of the other's line (the
  // truncated crossing stays within a pixel of both segments).
  if (std::max(p1.x, p2.x) < std::min(p3.x, p4.x) || std::max(p3.x, p4.x) < std::min(p1.x, p2.x) ||
      std::max(p1.y, p2.y) < std::min(p3.y, p4.y) || std::max(p3.y, p4.y) < std::min(p1.y, p2.y) ||
      OneSide(p1, p2, p3, p4) || OneSide(p3, p4, p1, p2))
    return std::nullopt;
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
