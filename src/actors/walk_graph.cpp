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

struct Graph {
  const Mesh& m;
  POS p, q;
  size_t n;  // nodes: the mesh's, then p, then q
  std::vector<std::vector<int>> extra;  // per triangle: p and/or q when it holds them

  POS At(size_t i) const { return i < m.nodes.size() ? m.nodes[i] : (i == m.nodes.size() ? p : q); }

  template <typename F>
  void Neighbours(size_t u, F visit) const {
    POS a = At(u);
    for (size_t t = 0; t < m.tri.size(); ++t) {
      if (!InTriangle(m.tri[t], a.x, a.y)) continue;
      for (int v : m.tri_nodes[t]) visit(static_cast<size_t>(v));
      for (int v : extra[t]) visit(static_cast<size_t>(v));
    }
  }
};

}  // namespace

int GraphWay(const Mesh& m, POS p, POS q, std::vector<POS>& way) {
  Graph g{m, p, q, m.nodes.size() + 2, std::vector<std::vector<int>>(m.tri.size())};
  size_t src = m.nodes.size(), dst = src + 1;
  for (size_t t = 0; t < m.tri.size(); ++t) {
    if (InTriangle(m.tri[t], p.x, p.y)) g.extra[t].push_back(static_cast<int>(src));
    if (InTriangle(m.tri[t], q.x, q.y)) g.extra[t].push_back(static_cast<int>(dst));
  }
  std::vector<int> dist(g.n, -1), hops(g.n, 0), prev(g.n, -1);
  using Item = std::pair<int, size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  dist[src] = 0;
  hops[src] = 1;
  open.push({0, src});
  while (!open.empty()) {
    const int d = open.top().first;
    const size_t u = open.top().second;
    open.pop();
    if (d != dist[u]) continue;
    if (u == dst) break;
    if (hops[u] >= kSearchStackSize) continue;
    g.Neighbours(u, [&](size_t v) {
      int nd = d + Len1(g.At(u), g.At(v));
      if (v == u || (dist[v] >= 0 && dist[v] <= nd)) return;
      dist[v] = nd, prev[v] = static_cast<int>(u), hops[v] = hops[u] + 1;
      open.push({nd, v});
    });
  }
  if (dist[dst] < 0) return -1;
  way.clear();
  for (int v = static_cast<int>(dst); v >= 0; v = prev[static_cast<size_t>(v)]) way.push_back(g.At(static_cast<size_t>(v)));
  std::reverse(way.begin(), way.end());
  if (way.size() == 1) way.push_back(q);  // p equals q: still a path of two points
  return dist[dst];
}

}  // namespace walk_internal
