// Path finding on 100-triangle meshes: FindWay + CorrectTrace against
// Detour's path query + straight-path pass (recastnavigation) on the same
// triangles and the same point pairs.
//   mean time per pair  vs  Detour's (goal: ratio <= 2)
//   worst pair of FindWay + CorrectTrace over every mesh (goal: <= 50 us)
// Meshes: an open floor, a jittered grid, a maze (a grid with holes), a
// spiral corridor, and two separate regions (pairs across them).
// BM_FindOnly times FindWay alone and BM_Correct CorrectTrace alone on the
// searched paths, to tell the search from the correction.
#include <benchmark/benchmark.h>

#include "median_times.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/walk/walk.h"
#include "scene/scene.h"

namespace {

using Tri3 = std::array<POS, 3>;

struct Lcg {
  uint32_t s;
  uint32_t Next() { return s = s * 1664525u + 1013904223u, s >> 8; }
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

POS P(double x, double y) { return {static_cast<int16_t>(std::lround(x)), static_cast<int16_t>(std::lround(y))}; }

std::vector<Tri3> Grid(Lcg& r, int cols, int rows, int cell, int jitter, int holes, int x0 = 0) {
  std::vector<std::vector<POS>> v(rows + 1, std::vector<POS>(cols + 1));
  for (int y = 0; y <= rows; ++y)
    for (int x = 0; x <= cols; ++x) {
      bool inner = x > 0 && y > 0 && x < cols && y < rows;
      int j = inner ? jitter : 0;
      v[y][x] = P(x0 + x * cell + r.Range(-j, j), 10 + y * cell + r.Range(-j, j));
    }
  std::vector<Tri3> t;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      bool flip = jitter > 0 && (r.Next() & 1);
      Tri3 h[2] = {{v[y][x], v[y][x + 1], v[y + 1][x + 1]}, {v[y][x], v[y + 1][x + 1], v[y + 1][x]}};
      if (flip) h[0] = {v[y][x], v[y][x + 1], v[y + 1][x]}, h[1] = {v[y][x + 1], v[y + 1][x + 1], v[y + 1][x]};
      for (const Tri3& tri : h)
        if (r.Range(0, 99) >= holes) t.push_back(tri);
    }
  return t;
}

// A corridor 24 pixels wide along a spiral, 50 quads.
std::vector<Tri3> Spiral() {
  std::vector<POS> in, out;
  for (int k = 0; k <= 50; ++k) {
    double a = k * 0.25, rad = 40 + k * 4.0;
    in.push_back(P(320 + rad * std::cos(a), 240 + rad * std::sin(a)));
    out.push_back(P(320 + (rad + 24) * std::cos(a), 240 + (rad + 24) * std::sin(a)));
  }
  std::vector<Tri3> t;
  for (int k = 0; k < 50; ++k) t.push_back({in[k], out[k], out[k + 1]}), t.push_back({in[k], out[k + 1], in[k + 1]});
  return t;
}

struct Mesh {
  std::string name;
  std::vector<Tri3> tris;
  std::vector<std::pair<POS, POS>> pairs;
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
};

POS PointIn(Lcg& r, const Tri3& t) {
  double a = r.Range(1, 98) / 100.0, b = r.Range(1, 98) / 100.0;
  if (a + b > 1) a = 1 - a, b = 1 - b;
  return P(t[0].x + a * (t[1].x - t[0].x) + b * (t[2].x - t[0].x), t[0].y + a * (t[1].y - t[0].y) + b * (t[2].y - t[0].y));
}

// The triangles as a Detour navigation mesh (x, 0, y), one polygon each.
void BuildNavMesh(Mesh& m) {
  std::map<std::pair<int, int>, unsigned short> index;
  std::vector<unsigned short> verts, polys;
  for (const Tri3& t : m.tris)
    for (POS p : t)
      if (index.emplace(std::make_pair(p.x, p.y), static_cast<unsigned short>(verts.size() / 3)).second)
        verts.insert(verts.end(), {static_cast<unsigned short>(p.x + 1000), 0, static_cast<unsigned short>(p.y + 1000)});
  for (const Tri3& t : m.tris) {
    for (POS p : t) polys.push_back(index[{p.x, p.y}]);
    polys.insert(polys.end(), {0xffff, 0xffff, 0xffff});
  }
  size_t n = m.tris.size();
  for (size_t a = 0; a < n; ++a)  // neighbours across shared edges
    for (int e = 0; e < 3; ++e)
      for (size_t b = 0; b < n && polys[a * 6 + 3 + e] == 0xffff; ++b)
        for (int f = 0; f < 3 && b != a; ++f)
          if (polys[a * 6 + e] == polys[b * 6 + (f + 1) % 3] && polys[a * 6 + (e + 1) % 3] == polys[b * 6 + f])
            polys[a * 6 + 3 + e] = static_cast<unsigned short>(b);
          else if (polys[a * 6 + e] == polys[b * 6 + f] && polys[a * 6 + (e + 1) % 3] == polys[b * 6 + (f + 1) % 3])
            polys[a * 6 + 3 + e] = static_cast<unsigned short>(b);
  std::vector<unsigned short> flags(n, 1);
  std::vector<unsigned char> areas(n, 0);
  dtNavMeshCreateParams p{};
  p.verts = verts.data();
  p.vertCount = static_cast<int>(verts.size() / 3);
  p.polys = polys.data();
  p.polyFlags = flags.data();
  p.polyAreas = areas.data();
  p.polyCount = static_cast<int>(n);
  p.nvp = 3;
  p.bmin[0] = -1000, p.bmin[1] = -1, p.bmin[2] = -1000;
  p.bmax[0] = 3000, p.bmax[1] = 1, p.bmax[2] = 3000;
  p.cs = 1, p.ch = 1;
  p.walkableHeight = 2, p.walkableRadius = 0, p.walkableClimb = 1;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) std::fprintf(stderr, "bench_walk: Detour refused mesh %s\n", m.name.c_str());
  m.nav = dtAllocNavMesh();
  m.nav->init(data, size, DT_TILE_FREE_DATA);
  m.query = dtAllocNavMeshQuery();
  m.query->init(m.nav, 2048);
}

std::vector<Mesh>& Meshes() {
  static std::vector<Mesh> meshes = [] {
    Lcg r{2026};
    std::vector<Mesh> ms;
    ms.push_back({"floor", Grid(r, 10, 5, 60, 0, 0), {}});
    ms.push_back({"jittered", Grid(r, 10, 5, 60, 15, 0), {}});
    ms.push_back({"maze", Grid(r, 13, 5, 45, 0, 23), {}});
    ms.push_back({"spiral", Spiral(), {}});
    std::vector<Tri3> two = Grid(r, 5, 5, 50, 0, 0), right = Grid(r, 5, 5, 50, 0, 0, 400);
    two.insert(two.end(), right.begin(), right.end());
    ms.push_back({"two_regions", two, {}});
    for (Mesh& m : ms) {
      if (m.tris.size() > 100) m.tris.resize(100);
      size_t half = m.tris.size() / 2;
      for (int i = 0; i < 64; ++i) {
        bool across = m.name == "two_regions";
        size_t a = across ? r.Next() % half : r.Next() % m.tris.size();
        size_t b = across ? half + r.Next() % half : r.Next() % m.tris.size();
        m.pairs.push_back({PointIn(r, m.tris[a]), PointIn(r, m.tris[b])});
      }
      BuildNavMesh(m);
    }
    return ms;
  }();
  return meshes;
}

void UseMesh(const Mesh& m) {
  SceneTables& s = Scene();
  s.walk_count = static_cast<int16_t>(m.tris.size());
  for (size_t i = 0; i < m.tris.size(); ++i) std::copy(m.tris[i].begin(), m.tris[i].end(), s.walk[i].p);
  s.element_count = 0;
  s.perspective = Perspective{0, 0, 480, 1.0f};
}

void FindAndCorrect(POS p, POS q) {
  if (FindWay(p, q)) CorrectTrace(0);
  benchmark::DoNotOptimize(Trace().count);
}

int DetourPath(const Mesh& m, POS p, POS q) {
  dtQueryFilter filter;
  const float ext[3] = {2, 2, 2};
  // Mesh vertices are stored 1000 above bmin (-1000), so world X and Z are scene X and Y.
  float sp[3] = {static_cast<float>(p.x), -1, static_cast<float>(p.y)};
  float ep[3] = {static_cast<float>(q.x), -1, static_cast<float>(q.y)};
  float ns[3], ne[3], straight[3 * 128];
  dtPolyRef s = 0, e = 0, path[256];
  int count = 0, scount = 0;
  m.query->findNearestPoly(sp, ext, &filter, &s, ns);
  m.query->findNearestPoly(ep, ext, &filter, &e, ne);
  m.query->findPath(s, e, ns, ne, &filter, path, &count, 256);
  if (count > 0) m.query->findStraightPath(ns, ne, path, count, straight, nullptr, nullptr, &scount, 128);
  benchmark::DoNotOptimize(scount);
  return scount;
}

void BM_FindWay(benchmark::State& state) {
  const Mesh& m = Meshes()[static_cast<size_t>(state.range(0))];
  UseMesh(m);
  for (auto _ : state)
    for (auto [p, q] : m.pairs) FindAndCorrect(p, q);
  state.SetLabel(m.name);
}

void BM_Detour(benchmark::State& state) {
  const Mesh& m = Meshes()[static_cast<size_t>(state.range(0))];
  for (auto _ : state)
    for (auto [p, q] : m.pairs) DetourPath(m, p, q);
  state.SetLabel(m.name);
}

BENCHMARK(BM_FindWay)->DenseRange(0, 4);

void BM_FindOnly(benchmark::State& state) {
  const Mesh& m = Meshes()[static_cast<size_t>(state.range(0))];
  UseMesh(m);
  for (auto _ : state)
    for (auto [p, q] : m.pairs) benchmark::DoNotOptimize(FindWay(p, q));
  state.SetLabel(m.name);
}
BENCHMARK(BM_FindOnly)->DenseRange(0, 4);

void BM_Correct(benchmark::State& state) {
  const Mesh& m = Meshes()[static_cast<size_t>(state.range(0))];
  UseMesh(m);
  std::vector<WalkTrace> traces;
  for (auto [p, q] : m.pairs) {
    FindWay(p, q);
    traces.push_back(Trace());
  }
  for (auto _ : state)
    for (const WalkTrace& t : traces) {
      Trace() = t;
      CorrectTrace(0);
    }
  state.SetLabel(m.name);
}
BENCHMARK(BM_Correct)->DenseRange(0, 3);
BENCHMARK(BM_Detour)->DenseRange(0, 4);

// The slowest pair of FindWay + CorrectTrace: each pair's best of 5 runs.
void WorstPair(double& worst_us, std::string& where) {
  worst_us = 0;
  for (const Mesh& m : Meshes()) {
    UseMesh(m);
    for (auto [p, q] : m.pairs) {
      double best = 1e9;
      for (int k = 0; k < 5; ++k) {
        auto t0 = std::chrono::steady_clock::now();
        FindAndCorrect(p, q);
        best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      }
      if (best > worst_us) worst_us = best, where = m.name;
    }
  }
}

// Prints the ratios after the usual table (CPU time: the machine is shared).
class RatioReporter : public MedianTimesReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (size_t i = 0; i < Meshes().size(); ++i) {
      std::string arg = "/" + std::to_string(i);
      double ours = times_["BM_FindWay" + arg], theirs = times_["BM_Detour" + arg];
      if (theirs > 0)
        std::printf("%-12s FindWay+CorrectTrace / Detour: %.2f (goal <= 2)\n", Meshes()[i].name.c_str(), ours / theirs);
    }
    for (const Mesh& m : Meshes()) {  // how many pairs each side connects
      UseMesh(m);
      int detour = 0, ours = 0, limited = 0;
      long steps = 0;
      for (auto [p, q] : m.pairs) {
        detour += DetourPath(m, p, q) > 0, ours += FindWay(p, q);
        limited += LastSearch().limited, steps += LastSearch().steps;
      }
      std::printf("%-12s pairs with a path: FindWay %d, Detour %d of %zu; cut by the step counts %d, mean steps %.1f\n",
                  m.name.c_str(), ours, detour, m.pairs.size(), limited, static_cast<double>(steps) / m.pairs.size());
    }
    double worst = 0;
    std::string where;
    WorstPair(worst, where);
    std::printf("worst pair of FindWay+CorrectTrace: %.1f us on %s (goal <= 50 us)\n", worst, where.c_str());
  }

};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
