// The shortest way through the candidate points of the walk triangles: what
// FindWay falls back to when its step counts cut the depth-first search
// short. Its legs start at a point held by a triangle and end at a point
// the triangle holds (a triangle is convex: the leg stays walkable) or at a
// candidate point of the triangle and another (as the search moves); every
// point but the ends is held by a triangle.
//
// The ways from every candidate point to one are worked out once per walk
// table, the first time a query ends near that point (PrepareWalkTable works
// out all of them ahead of play); a query then only joins its two ends to
// them. Tables with too many candidate points search each query on its own.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <queue>

#include "game/walk/walk.h"
#include "game/walk/walk_local.h"

namespace walk_internal {

namespace {

using Item = std::pair<int, int>;  // weight, point
using Legs = std::vector<std::vector<std::pair<int, int>>>;  // per point: (other point, weight)

// A leg's weight: its length in sixteenths of a pixel, rounded up, plus a
// pixel. Truncated lengths would make a way split into many short legs look
// shorter than a straight one, and the way would run out of points; here
// every leg costs, so the way takes few of them. Weights fit in an int: a
// way has at most kMaxTableNodes + 1 legs of at most 2^17 x 16 + 16 each.
int Weight(POS a, POS b) {
  double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) * 16)) + 16;
}

// The moves out of each node, and into each (per prepared mesh).
void NodeLegs(const Mesh& m, Legs& out, Legs& in) {
  out.assign(m.nodes.size(), {});
  in.assign(m.nodes.size(), {});
  std::vector<size_t> seen(m.nodes.size(), SIZE_MAX);
  for (size_t u = 0; u < m.nodes.size(); ++u) {
    seen[u] = u;
    m.node_tris[u].ForEach([&](int t) {
      for (int v : m.tri_moves[static_cast<size_t>(t)]) {
        size_t vi = static_cast<size_t>(v);
        if (seen[vi] == u) continue;
        seen[vi] = u;
        int w = Weight(m.nodes[u], m.nodes[vi]);
        out[u].push_back({v, w});
        in[vi].push_back({static_cast<int>(u), w});
      }
    });
  }
}

// The shortest ways between every two nodes of one prepared mesh (per scene:
// rebuilt with the mesh, emptied by ForgetWays). Entries are [to * n + from]:
// the column of a node `to` lies in one piece and is worked out whole when
// first needed.
struct NodeTable {
  uint32_t serial = 0;
  size_t n = 0;
  Legs in;                      // the moves into each node
  std::vector<uint8_t> filled;  // per node `to`: its column is worked out
  std::vector<int32_t> dist;  // -1: no way
  std::vector<int16_t> next;  // the node after `from` on the way to `to`
  std::vector<uint8_t> legs;  // legs of the way, at most 255
  // A query's buffers: a mark per node, the nodes after p and before q.
  std::vector<size_t> seen;
  std::vector<std::pair<int, int>> from_p, to_q;
};
NodeTable g_table;

// The ways from every node to `to`, searched backward from it. A column
// depends on no other, so working them out one at a time, in any order,
// gives the same table.
void FillColumn(NodeTable& tb, size_t to) {
  if (tb.filled[to]) return;
  tb.filled[to] = 1;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  auto at = [&](size_t from) { return to * tb.n + from; };
  tb.dist[at(to)] = 0, tb.next[at(to)] = static_cast<int16_t>(to), tb.legs[at(to)] = 0;
  open.push({0, static_cast<int>(to)});
  while (!open.empty()) {
    auto [d, u] = open.top();
    open.pop();
    size_t ui = static_cast<size_t>(u);
    if (d != tb.dist[at(ui)]) continue;
    for (auto [v, w] : tb.in[ui]) {
      size_t vi = static_cast<size_t>(v);
      int nd = d + w;
      if (tb.dist[at(vi)] >= 0 && tb.dist[at(vi)] <= nd) continue;
      tb.dist[at(vi)] = nd, tb.next[at(vi)] = static_cast<int16_t>(u);
      tb.legs[at(vi)] = static_cast<uint8_t>(std::min(255, tb.legs[at(ui)] + 1));
      open.push({nd, v});
    }
  }
}

NodeTable* TableOf(const Mesh& m) {
  if (m.nodes.size() > static_cast<size_t>(kMaxTableNodes)) return nullptr;
  if (g_table.serial == m.serial) return &g_table;
  NodeTable& tb = g_table;
  tb.serial = m.serial;
  tb.n = m.nodes.size();
  tb.dist.assign(tb.n * tb.n, -1);
  tb.next.assign(tb.n * tb.n, -1);
  tb.legs.assign(tb.n * tb.n, 0);
  tb.filled.assign(tb.n, 0);
  Legs out;
  NodeLegs(m, out, tb.in);
  return &tb;
}

// The nodes of `lists` for the triangles in `tris`, each once, with the
// weight of its leg from (or to) p.
void NodesOf(const Mesh& m, const std::vector<std::vector<int>>& lists, const TriSet& tris, POS p,
             std::vector<size_t>& seen, size_t mark, std::vector<std::pair<int, int>>& out) {
  out.clear();
  tris.ForEach([&](int t) {
    for (int v : lists[static_cast<size_t>(t)]) {
      if (seen[static_cast<size_t>(v)] == mark) continue;
      seen[static_cast<size_t>(v)] = mark;
      out.push_back({v, Weight(p, m.nodes[static_cast<size_t>(v)])});
    }
  });
}

// The table's shortest way from p to q: p, the nodes, q. False when none fits.
bool TableWay(const Mesh& m, NodeTable& tb, POS p, POS q, std::vector<POS>& way) {
  TriSet at_p = HoldingSet(m, p), at_q = HoldingSet(m, q);
  tb.seen.assign(m.nodes.size(), SIZE_MAX);
  NodesOf(m, m.tri_moves, at_p, p, tb.seen, 0, tb.from_p);  // where p can go
  NodesOf(m, m.tri_nodes, at_q, q, tb.seen, 1, tb.to_q);    // whence q can be reached
  for (auto [b, db] : tb.to_q) FillColumn(tb, static_cast<size_t>(b));
  int best = at_p.Meets(at_q) ? Weight(p, q) : INT_MAX;
  int best_a = -1, best_b = -1;
  for (auto [a, da] : tb.from_p)
    for (auto [b, db] : tb.to_q) {
      size_t e = static_cast<size_t>(b) * tb.n + static_cast<size_t>(a);
      if (tb.dist[e] < 0 || tb.legs[e] + 3 > kSearchStackSize) continue;
      int len = da + tb.dist[e] + db;
      if (len < best) best = len, best_a = a, best_b = b;
    }
  if (best == INT_MAX) return false;
  way.clear();
  way.push_back(p);
  if (best_a >= 0)
    for (int v = best_a;; v = tb.next[static_cast<size_t>(best_b) * tb.n + static_cast<size_t>(v)]) {
      way.push_back(m.nodes[static_cast<size_t>(v)]);
      if (v == best_b) break;
    }
  way.push_back(q);
  return true;
}

// The per-query search's buffers, kept from one call to the next (per
// scene, emptied by ForgetWays).
struct SearchBuffers {
  std::vector<int> dist, hops, prev;
};
SearchBuffers g_buffers;

// The points of a per-query search are the mesh's nodes, then p, then q.
struct Graph {
  const Mesh& m;
  POS p, q;
  TriSet at_p, at_q;

  int Src() const { return static_cast<int>(m.nodes.size()); }
  int Dst() const { return Src() + 1; }
  POS At(int i) const { return i < Src() ? m.nodes[static_cast<size_t>(i)] : (i == Src() ? p : q); }
  const TriSet& Holding(int i) const { return i < Src() ? m.node_tris[static_cast<size_t>(i)] : at_p; }

  // Every move out of point u (never out of q), triangle by triangle.
  template <typename F>
  void Moves(int u, F visit) const {
    Holding(u).ForEach([&](int t) {
      for (int v : m.tri_moves[static_cast<size_t>(t)]) visit(v);
      if (at_q.Has(t)) visit(Dst());
    });
  }
};

// The shortest way searched for this query alone, of at most
// kSearchStackSize points.
bool SearchWay(const Mesh& m, POS p, POS q, std::vector<POS>& way) {
  Graph g{m, p, q, HoldingSet(m, p), HoldingSet(m, q)};
  SearchBuffers& b = g_buffers;
  size_t n = m.nodes.size() + 2;
  b.dist.assign(n, -1), b.hops.assign(n, 0), b.prev.assign(n, -1);
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  int src = g.Src(), dst = g.Dst();
  b.dist[static_cast<size_t>(src)] = 0;
  b.hops[static_cast<size_t>(src)] = 1;
  open.push({0, src});
  while (!open.empty()) {
    const auto [d, u] = open.top();
    open.pop();
    if (d != b.dist[static_cast<size_t>(u)]) continue;
    if (u == dst) break;
    if (b.hops[static_cast<size_t>(u)] >= kSearchStackSize - 1) continue;
    g.Moves(u, [&, d = d, u = u](int v) {
      size_t vi = static_cast<size_t>(v);
      int nd = d + Weight(g.At(u), g.At(v));
      if (v == u || (b.dist[vi] >= 0 && b.dist[vi] <= nd)) return;
      b.dist[vi] = nd, b.prev[vi] = u, b.hops[vi] = b.hops[static_cast<size_t>(u)] + 1;
      open.push({nd, v});
    });
  }
  if (b.dist[static_cast<size_t>(dst)] < 0) return false;
  way.clear();
  for (int v = dst; v >= 0; v = b.prev[static_cast<size_t>(v)]) way.push_back(g.At(v));
  std::reverse(way.begin(), way.end());
  return true;
}

}  // namespace

int GraphWay(const Mesh& m, POS p, POS q, std::vector<POS>& way) {
  NodeTable* tb = TableOf(m);
  if (!(tb && TableWay(m, *tb, p, q, way)) && !SearchWay(m, p, q, way)) return -1;
  int len = 0;
  for (size_t i = 1; i < way.size(); ++i) len += TruncatedDistance(way[i - 1], way[i]);
  return len;
}

void ForgetWays() {
  g_table = NodeTable{};
  g_buffers = SearchBuffers{};
}

}  // namespace walk_internal

void PrepareWalkTable() {
  using namespace walk_internal;
  if (NodeTable* tb = TableOf(PreparedMesh()))
    for (size_t to = 0; to < tb->n; ++to) FillColumn(*tb, to);
}
