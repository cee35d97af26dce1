// The shortest way through the candidate points of the walk triangles: what
// FindWay falls back to when its step counts cut the depth-first search
// short. Two points are joined when one triangle holds both (a triangle is
// convex, so the leg stays walkable).
#include <algorithm>
#include <functional>
#include <queue>

#include "actors/walk.h"
#include "actors/walk_local.h"

namespace walk_internal {

namespace {

using Item = std::pair<int, int>;  // distance, point

// The fallback's buffers, kept from one call to the next (per scene).
struct GraphBuffers {
  std::vector<int> dist, hops, prev;
  std::vector<Item> heap;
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

}  // namespace

int GraphWay(const Mesh& m, POS p, POS q, std::vector<POS>& way) {
  Graph g{m, p, q, HoldingSet(m, p), HoldingSet(m, q)};
  GraphBuffers& b = g_buffers;
  size_t n = m.nodes.size() + 2;
  b.dist.assign(n, -1), b.hops.assign(n, 0), b.prev.assign(n, -1);
  b.heap.clear();
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open(std::greater<>{}, std::move(b.heap));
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

}  // namespace walk_internal
