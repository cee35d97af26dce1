// The shortest way through the candidate points of the walk triangles: what
// FindWay falls back to when its step counts cut the depth-first search
// short. Two points are joined when one triangle holds both (a triangle is
// convex, so the leg stays walkable).
//
// The ways between every two candidate points are worked out once per walk
// table, on its first fallback; a query then only joins its two points to
// the candidate points of their triangles. Tables with too many candidate
// points search each query on its own.
#include <algorithm>
#include <climits>
#include <functional>
#include <queue>

#include "actors/walk.h"
#include "actors/walk_local.h"

namespace walk_internal {

namespace {

using Item = std::pair<int, int>;  // distance, point

// The per-query search's buffers, kept from one call to the next (per scene).
struct GraphBuffers {
  std::vector<int> dist, hops, prev;
};
GraphBuffers g_buffers;

// The points are the mesh's nodes, then p, then q.
struct Graph {
  const Mesh& m;
  POS p, q;
  TriSet at_p, at_q;

  int Src() const { return static_cast<int>(m.nodes.size()); }
  int Dst() const { return Src() + 1; }
  POS At(int i) const { return i < Src() ? m.nodes[static_cast<size_t>(i)] : (i == Src() ? p : q); }
  const TriSet& Holding(int i) const { return i < Src() ? m.node_tris[static_cast<size_t>(i)] : (i == Src() ? at_p : at_q); }

  // Every point sharing a triangle with point u, triangle by triangle.
  template <typename F>
  void Neighbours(int u, F visit) const {
    Holding(u).ForEach([&](int t) {
      for (int v : m.tri_nodes[static_cast<size_t>(t)]) visit(v);
      if (at_p.Has(t)) visit(Src());
      if (at_q.Has(t)) visit(Dst());
    });
  }
};

// The shortest ways between every two nodes of one prepared mesh (per scene:
// rebuilt when the mesh is). Entries are [from * n + to].
struct NodeTable {
  uint32_t serial = 0;
  size_t n = 0;
  std::vector<int32_t> dist;  // -1: no way
  std::vector<int16_t> next;  // the node after `from` on the way to `to`
  std::vector<uint8_t> legs;  // legs of the way, at most 255
  // A query's buffers: a mark per node, the nodes around p and around q.
  std::vector<size_t> seen;
  std::vector<std::pair<int, int>> from_p, to_q;
};
NodeTable g_table;

// Every node sharing a triangle with each node, with the leg's length.
std::vector<std::vector<std::pair<int, int>>> NodeLegs(const Mesh& m) {
  std::vector<std::vector<std::pair<int, int>>> legs(m.nodes.size());
  std::vector<size_t> seen(m.nodes.size(), SIZE_MAX);
  for (size_t u = 0; u < m.nodes.size(); ++u) {
    seen[u] = u;
    m.node_tris[u].ForEach([&](int t) {
      for (int v : m.tri_nodes[static_cast<size_t>(t)]) {
        if (seen[static_cast<size_t>(v)] == u) continue;
        seen[static_cast<size_t>(v)] = u;
        legs[u].push_back({v, Len1(m.nodes[u], m.nodes[static_cast<size_t>(v)])});
      }
    });
  }
  return legs;
}

// Shortest ways from every node to `to` (legs are symmetric, so the search
// from `to` gives each node's next step toward it).
void FillColumn(NodeTable& tb, const std::vector<std::vector<std::pair<int, int>>>& legs, size_t to) {
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  auto at = [&](size_t from) { return from * tb.n + to; };
  tb.dist[at(to)] = 0, tb.next[at(to)] = static_cast<int16_t>(to), tb.legs[at(to)] = 0;
  open.push({0, static_cast<int>(to)});
  while (!open.empty()) {
    auto [d, u] = open.top();
    open.pop();
    size_t ui = static_cast<size_t>(u);
    if (d != tb.dist[at(ui)]) continue;
    for (auto [v, w] : legs[ui]) {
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
  auto legs = NodeLegs(m);
  for (size_t to = 0; to < tb.n; ++to) FillColumn(tb, legs, to);
  return &tb;
}

// The nodes of the triangles in `tris`, each once, with its distance to p.
void NodesAround(const Mesh& m, const TriSet& tris, POS p, std::vector<size_t>& seen, size_t mark,
                 std::vector<std::pair<int, int>>& out) {
  out.clear();
  tris.ForEach([&](int t) {
    for (int v : m.tri_nodes[static_cast<size_t>(t)]) {
      if (seen[static_cast<size_t>(v)] == mark) continue;
      seen[static_cast<size_t>(v)] = mark;
      out.push_back({v, Len1(p, m.nodes[static_cast<size_t>(v)])});
    }
  });
}

// The table's shortest way from p to q: p, the nodes, q. -1 when none fits.
int TableWay(const Mesh& m, NodeTable& tb, POS p, POS q, std::vector<POS>& way) {
  TriSet at_p = HoldingSet(m, p), at_q = HoldingSet(m, q);
  std::vector<size_t>& seen = tb.seen;
  std::vector<std::pair<int, int>>&from_p = tb.from_p, &to_q = tb.to_q;
  seen.assign(m.nodes.size(), SIZE_MAX);
  NodesAround(m, at_p, p, seen, 0, from_p);
  NodesAround(m, at_q, q, seen, 1, to_q);
  int best = at_p.Meets(at_q) ? Len1(p, q) : INT_MAX;
  int best_a = -1, best_b = -1;
  for (auto [a, da] : from_p)
    for (auto [b, db] : to_q) {
      size_t e = static_cast<size_t>(a) * tb.n + static_cast<size_t>(b);
      if (tb.dist[e] < 0 || tb.legs[e] + 3 > kSearchStackSize) continue;
      int len = da + tb.dist[e] + db;
      if (len < best) best = len, best_a = a, best_b = b;
    }
  if (best == INT_MAX) return -1;
  way.clear();
  way.push_back(p);
  if (best_a >= 0)
    for (int v = best_a;; v = tb.next[static_cast<size_t>(v) * tb.n + static_cast<size_t>(best_b)]) {
      way.push_back(m.nodes[static_cast<size_t>(v)]);
      if (v == best_b) break;
    }
  way.push_back(q);
  return best;
}

// The shortest way searched for this query alone.
int SearchWay(const Mesh& m, POS p, POS q, std::vector<POS>& way) {
  Graph g{m, p, q, HoldingSet(m, p), HoldingSet(m, q)};
  GraphBuffers& b = g_buffers;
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
    if (b.hops[static_cast<size_t>(u)] >= kSearchStackSize) continue;
    g.Neighbours(u, [&, d = d, u = u](int v) {
      size_t vi = static_cast<size_t>(v);
      int nd = d + Len1(g.At(u), g.At(v));
      if (v == u || (b.dist[vi] >= 0 && b.dist[vi] <= nd)) return;
      b.dist[vi] = nd, b.prev[vi] = u, b.hops[vi] = b.hops[static_cast<size_t>(u)] + 1;
      open.push({nd, v});
    });
  }
  int found = b.dist[static_cast<size_t>(dst)];
  if (found >= 0) {
    way.clear();
    for (int v = dst; v >= 0; v = b.prev[static_cast<size_t>(v)]) way.push_back(g.At(v));
    std::reverse(way.begin(), way.end());
    if (way.size() == 1) way.push_back(q);  // p equals q: still a path of two points
  }
  return found;
}

}  // namespace

int GraphWay(const Mesh& m, POS p, POS q, std::vector<POS>& way) {
  if (NodeTable* tb = TableOf(m)) {
    int len = TableWay(m, *tb, p, q, way);
    if (len >= 0) return len;
  }
  return SearchWay(m, p, q, way);
}

void ForgetWays() {
  g_table = NodeTable{};
  g_buffers = GraphBuffers{};
}

}  // namespace walk_internal
