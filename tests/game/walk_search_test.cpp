// The path search: the game's edge cases, its faults, and the comparison
// with the plain full search on generated meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "walk_fixtures.h"
#include "walk_reference.h"

using namespace walk_test;

namespace {

class WalkSearch : public ::testing::Test {
 protected:
  void SetUp() override { ClearWalkScene(); }
};

// A small deterministic generator (the same numbers on every platform).
struct Lcg {
  uint32_t s;
  uint32_t Next() { return s = s * 1664525u + 1013904223u, s >> 8; }
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

// A jittered grid of cols x rows cells of `cell` pixels, each cut by a random
// diagonal; `holes` in percent of the triangles are left out.
std::vector<Tri3> GridMesh(Lcg& r, int cols, int rows, int cell, int holes) {
  std::vector<std::vector<POS>> v(static_cast<size_t>(rows + 1), std::vector<POS>(static_cast<size_t>(cols + 1)));
  for (int y = 0; y <= rows; ++y)
    for (int x = 0; x <= cols; ++x) {
      bool inner = x > 0 && y > 0 && x < cols && y < rows;
      int j = inner ? cell / 4 : 0;
      v[static_cast<size_t>(y)][static_cast<size_t>(x)] = {static_cast<int16_t>(x * cell + r.Range(-j, j)),
                                                           static_cast<int16_t>(y * cell + r.Range(-j, j))};
    }
  std::vector<Tri3> tris;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      POS a = v[y][x], b = v[y][x + 1], c = v[y + 1][x], d = v[y + 1][x + 1];
      Tri3 halves[2];
      if (r.Next() & 1) halves[0] = {a, b, d}, halves[1] = {a, d, c};
      else halves[0] = {a, b, c}, halves[1] = {b, d, c};
      for (const Tri3& t : halves)
        if (r.Range(0, 99) >= holes) tris.push_back(t);
    }
  return tris;
}

// A corridor `width` pixels wide winding round (cx, cy): `quads` quads of two
// triangles, each turning by `turn` radians. Dead ends and long detours for
// the search.
std::vector<Tri3> Corridor(int quads, double turn, double radius, double grow, int width, int cx = 160, int cy = 160) {
  auto at = [&](int k, double r) {
    double a = k * turn, rad = r + k * grow;
    return POS{static_cast<int16_t>(std::lround(cx + rad * std::cos(a))),
               static_cast<int16_t>(std::lround(cy + rad * std::sin(a)))};
  };
  std::vector<Tri3> tris;
  for (int k = 0; k < quads; ++k) {
    POS i0 = at(k, radius), o0 = at(k, radius + width), i1 = at(k + 1, radius), o1 = at(k + 1, radius + width);
    tris.push_back({i0, o0, o1});
    tris.push_back({i0, o1, i1});
  }
  return tris;
}

TEST_F(WalkSearch, SameTriangleGivesTheTwoPoints) {
  SetTriangles({{{{0, 0}, {100, 0}, {0, 100}}}});
  ASSERT_TRUE(FindWay({10, 10}, {40, 20}));
  EXPECT_EQ(Points(), (std::vector<POS>{{10, 10}, {40, 20}}));
}

TEST_F(WalkSearch, TwoTrianglesSharingAnEdge) {
  SetTriangles({{{{0, 0}, {100, 0}, {0, 100}}}, {{{100, 0}, {0, 100}, {100, 100}}}});
  ASSERT_TRUE(FindWay({10, 10}, {90, 90}));
  std::vector<POS> path = Points();
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.front(), (POS{10, 10}));
  EXPECT_EQ(path.back(), (POS{90, 90}));
  for (POS p : path) EXPECT_NE(InWalkArea(p.x, p.y), 0) << p;
}

TEST_F(WalkSearch, TargetOnAnEdgeIsWalkableAndOutsideIsNoSearch) {
  SetTriangles({{{{0, 0}, {100, 0}, {0, 100}}}});
  EXPECT_TRUE(FindWay({10, 10}, {50, 50})) << "on the long edge";
  EXPECT_TRUE(FindWay({10, 10}, {50, 0})) << "on the top edge";
  EXPECT_FALSE(FindWay({10, 10}, {60, 60}));
  EXPECT_EQ(Trace().count, 0);
  EXPECT_EQ(LastSearch().steps, 0);
}

TEST_F(WalkSearch, SeparateRegionsGiveNoPathWithinTheBound) {
  Lcg r{7};
  std::vector<Tri3> left = GridMesh(r, 5, 5, 40, 0);
  std::vector<Tri3> tris = left;
  for (Tri3 t : left) {
    for (POS& p : t) p.x = static_cast<int16_t>(p.x + 400);
    tris.push_back(t);
  }
  SetTriangles(tris);
  EXPECT_FALSE(FindWay({20, 20}, {520, 180}));
  EXPECT_EQ(Trace().count, 0);
  EXPECT_EQ(LastSearch().steps, 0) << "separate groups need no search";
  EXPECT_FALSE(LastSearch().limited);
  // Touching boxes but no shared walkable point: the search itself runs dry.
  std::vector<Tri3> near = left;
  for (Tri3 t : left) {
    for (POS& p : t) p.x = static_cast<int16_t>(p.x + 201);
    near.push_back(t);
  }
  SetTriangles(near);
  EXPECT_FALSE(FindWay({20, 20}, {321, 180}));
  EXPECT_EQ(Trace().count, 0);
  EXPECT_LE(LastSearch().steps, kSearchStepCap);
}

TEST_F(WalkSearch, OpenFloorStaysWithinItsStepsAndRepeatsItself) {
  Lcg r{11};
  SetTriangles(GridMesh(r, 10, 5, 60, 0));  // 100 triangles
  for (int i = 0; i < 40; ++i) {
    POS p{static_cast<int16_t>(r.Range(1, 599)), static_cast<int16_t>(r.Range(1, 299))};
    POS q{static_cast<int16_t>(r.Range(1, 599)), static_cast<int16_t>(r.Range(1, 299))};
    ASSERT_TRUE(FindWay(p, q)) << p << " " << q << " steps " << LastSearch().steps << " limited "
                               << LastSearch().limited;
    std::vector<POS> first = Points();
    EXPECT_LE(LastSearch().steps, kSearchStepCap + kSearchStepsAfterPath);
    EXPECT_EQ(first.front(), p);
    EXPECT_EQ(first.back(), q);
    ASSERT_TRUE(FindWay(p, q));
    EXPECT_EQ(Points(), first);
  }
}

TEST_F(WalkSearch, LongCorridorFillsTheStackWithoutOverrunningIt) {
  // 120 thin triangles in a row: the path needs more points than the stack holds.
  std::vector<Tri3> tris;
  for (int i = 0; i < 100; ++i) {
    int16_t x = static_cast<int16_t>(i * 6);
    tris.push_back({{{x, 0}, {static_cast<int16_t>(x + 6), 0}, {x, 8}}});
    tris.push_back({{{static_cast<int16_t>(x + 6), 0}, {x, 8}, {static_cast<int16_t>(x + 6), 8}}});
  }
  tris.resize(100);
  SetTriangles(tris);
  FindWay({1, 1}, {298, 7}, SearchBounds{100000, 100000});
  EXPECT_LE(Trace().count, kSearchStackSize);
}

TEST_F(WalkSearch, ManyCandidatesPerPairAreAllKept) {
  // Two triangles overlapping in a six-pointed star: 6 side crossings.
  SetTriangles({{{{0, 30}, {50, -57}, {100, 30}}}, {{{0, -28}, {50, 59}, {100, -28}}}});
  EXPECT_TRUE(FindWay({50, -50}, {50, 50}));
  EXPECT_EQ(Points().front(), (POS{50, -50}));
  EXPECT_EQ(Points().back(), (POS{50, 50}));
}

// Truncated leg lengths can make a way through a crossing point shorter than
// the straight leg: here the way through (36, 28) counts 13 and the straight
// one 14. The straight leg, reached later from the same point through
// another triangle, must not replace the shorter way.
TEST_F(WalkSearch, AShorterWayIsNotReplacedByALongerOne) {
  SetTriangles({{{{53, 6}, {9, 48}, {0, 38}}},
                {{{60, 10}, {47, 26}, {10, 60}}},
                {{{38, 34}, {57, 24}, {24, 31}}},
                {{{43, 13}, {45, 39}, {2, 18}}}});
  ASSERT_TRUE(FindWay({37, 29}, {27, 19}));
  EXPECT_FALSE(LastSearch().limited);
  EXPECT_EQ(Points(), (std::vector<POS>{{37, 29}, {36, 28}, {27, 19}}));
}

// The bounds the comparisons run under: the game's, and wider ones that let
// the full search fit on most of these meshes.
const SearchBounds kComparedBounds[] = {SearchBounds{}, SearchBounds{400, 100}};

// Searches p -> q under `bounds` and, whenever the full search fits within
// the same counts, expects exactly its result. Counts the comparisons made.
void ExpectSameAsFullSearch(const std::vector<Tri3>& tris, POS p, POS q, const SearchBounds& bounds, long budget,
                            int& compared) {
  bool found = FindWay(p, q, bounds);
  ReferenceSearch ref(tris);
  bool ref_found = ref.Run(p, q, budget, bounds.cap, bounds.after_path);
  if (ref.gave_up || ref.cut) return;
  ++compared;
  ASSERT_EQ(found, ref_found) << p << " -> " << q << " within " << bounds.cap << "/" << bounds.after_path;
  ASSERT_EQ(Points(), ref.path) << p << " -> " << q << " within " << bounds.cap << "/" << bounds.after_path;
}

// Whenever the full search fits within the counts, the bounded search gives
// exactly its path.
TEST_F(WalkSearch, EqualsTheFullSearchOnGeneratedMeshes) {
  Lcg r{2026};
  int compared = 0, limited = 0;
  for (int mesh = 0; mesh < 60; ++mesh) {
    // One draw per statement (the order of a call's arguments is the
    // compiler's), last argument first: the meshes these tests were tuned on.
    int cols = r.Range(1, 4), rows = r.Range(1, 3);
    int holes = r.Range(0, 30);
    int cell = r.Range(20, 90);
    std::vector<Tri3> tris = GridMesh(r, cols, rows, cell, holes);
    SetTriangles(tris);
    for (int pair = 0; pair < 8; ++pair) {
      POS p{static_cast<int16_t>(r.Range(-5, cols * 90)), static_cast<int16_t>(r.Range(-5, rows * 90))};
      POS q{static_cast<int16_t>(r.Range(-5, cols * 90)), static_cast<int16_t>(r.Range(-5, rows * 90))};
      for (const SearchBounds& bounds : kComparedBounds) {
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsFullSearch(tris, p, q, bounds, 3'000'000, compared)) << "mesh " << mesh;
      }
      FindWay(p, q);
      limited += LastSearch().limited;
    }
  }
  EXPECT_GT(compared, 850);
  EXPECT_LT(limited, 24);  // scene-sized meshes rarely reach the counts: under one pair in twenty
}

// The same on winding corridors with side rooms, where most of the search
// runs into dead ends.
TEST_F(WalkSearch, EqualsTheFullSearchInCorridors) {
  Lcg r{99};
  int compared = 0;
  for (int mesh = 0; mesh < 12; ++mesh) {
    // One draw per statement, last argument first: the meshes these tests
    // were tuned on.
    int width = r.Range(12, 30), grow = r.Range(0, 6), radius = r.Range(40, 80);
    double turn = r.Range(20, 60) / 100.0;
    int quads = r.Range(4, 9);
    std::vector<Tri3> tris = Corridor(quads, turn, radius, grow, width);
    // A room hanging off the corridor's outside: a dead end.
    std::vector<Tri3> room = GridMesh(r, 2, 1, 30, 0);
    for (Tri3& t : room)
      for (POS& p : t) p.x = static_cast<int16_t>(p.x + tris[0][1].x), p.y = static_cast<int16_t>(p.y + tris[0][1].y);
    tris.insert(tris.end(), room.begin(), room.end());
    SetTriangles(tris);
    for (int pair = 0; pair < 8; ++pair) {
      const Tri3& a = tris[r.Next() % tris.size()];
      const Tri3& b = tris[r.Next() % tris.size()];
      POS p{static_cast<int16_t>((a[0].x + a[1].x + a[2].x) / 3), static_cast<int16_t>((a[0].y + a[1].y + a[2].y) / 3)};
      POS q{static_cast<int16_t>((b[0].x + b[1].x + b[2].x) / 3), static_cast<int16_t>((b[0].y + b[1].y + b[2].y) / 3)};
      for (const SearchBounds& bounds : kComparedBounds) {
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsFullSearch(tris, p, q, bounds, 100'000, compared)) << "mesh " << mesh;
      }
    }
  }
  EXPECT_GT(compared, 75);
}

// True when the closed triangle holds p.
bool Holds(const Tri3& t, POS p) {
  auto side = [&](POS a, POS b) { return (int64_t{b.x} - a.x) * (p.y - a.y) - (int64_t{b.y} - a.y) * (p.x - a.x); };
  int64_t s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

// True when the triangle holds a point within 3 pixels (in X and Y) of p.
bool Reaches(const Tri3& t, POS p) {
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy)
      if (Holds(t, POS{static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy)})) return true;
  return false;
}

// When the counts cut the search short before any path, the way through the
// candidate points takes over: it runs from p to q through walkable points,
// each leg starting in a triangle that reaches (within 3 pixels) the next point.
TEST_F(WalkSearch, CutSearchFallsBackToAWayThroughWalkablePoints) {
  std::vector<Tri3> tris = Corridor(50, 0.25, 40, 4, 24, 320, 240);  // 100 triangles
  SetTriangles(tris);
  Lcg r{5};
  for (int pair = 0; pair < 16; ++pair) {
    // Ends 40 triangles apart: five steps cannot get there.
    size_t ia = r.Next() % 60, ib = ia + 40;
    const Tri3& a = tris[ia];
    const Tri3& b = tris[ib];
    POS p{static_cast<int16_t>((a[0].x + a[1].x + a[2].x) / 3), static_cast<int16_t>((a[0].y + a[1].y + a[2].y) / 3)};
    POS q{static_cast<int16_t>((b[0].x + b[1].x + b[2].x) / 3), static_cast<int16_t>((b[0].y + b[1].y + b[2].y) / 3)};
    ASSERT_TRUE(FindWay(p, q, SearchBounds{5, 0})) << p << " -> " << q;
    EXPECT_TRUE(LastSearch().limited);
    std::vector<POS> path = Points();
    ASSERT_LE(path.size(), static_cast<size_t>(kSearchStackSize));
    EXPECT_EQ(path.front(), p);
    EXPECT_EQ(path.back(), q);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      POS a = path[i], b = path[i + 1];
      EXPECT_NE(InWalkArea(b.x, b.y), 0) << "point " << i + 1 << " " << b;
      EXPECT_TRUE(std::any_of(tris.begin(), tris.end(), [&](const Tri3& t) { return Holds(t, a) && Reaches(t, b); }))
          << "leg " << i << " " << a << " -> " << b;
    }
  }
}

// The fallback's table of ways is worked out whole ahead of play
// (PrepareWalkTable) or a piece at a time as queries first need it; either
// way, and whatever the order of the queries, the ways are the same.
TEST_F(WalkSearch, TheFallbackFindsTheSameWaysPreparedAheadOrAsNeeded) {
  std::vector<Tri3> tris = Corridor(50, 0.25, 40, 4, 24, 320, 240);  // 100 triangles
  SetTriangles(tris);
  auto centre = [&](size_t i) {
    const Tri3& t = tris[i];
    return POS{static_cast<int16_t>((t[0].x + t[1].x + t[2].x) / 3), static_cast<int16_t>((t[0].y + t[1].y + t[2].y) / 3)};
  };
  Lcg r{9};
  std::vector<std::pair<POS, POS>> pairs;
  for (int i = 0; i < 12; ++i) {
    size_t a = r.Next() % 60;
    pairs.push_back({centre(a), centre(a + 40)});
  }
  auto ways = [&](bool prepared, bool reversed) {
    ResetWalk();
    if (prepared) PrepareWalkTable();
    std::vector<std::vector<POS>> out(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
      size_t i = reversed ? pairs.size() - 1 - k : k;
      EXPECT_TRUE(FindWay(pairs[i].first, pairs[i].second, SearchBounds{5, 0}));
      EXPECT_TRUE(LastSearch().limited);  // the fallback's way
      out[i] = Points();
    }
    return out;
  };
  const std::vector<std::vector<POS>> ahead = ways(true, false);
  EXPECT_EQ(ways(false, false), ahead);
  EXPECT_EQ(ways(false, true), ahead);
}

}  // namespace
