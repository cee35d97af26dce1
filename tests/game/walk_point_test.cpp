// Point tests of the walk areas and sections, the element order tests and
// the search helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "walk_fixtures.h"

using namespace walk_test;

namespace {

// Each test starts from an empty, fully scaled walk scene so that triangles and sections do not
// carry over.
class WalkPoint : public ::testing::Test {
 protected:
  void SetUp() override { ClearWalkScene(); }
};

// OverLine is true for a point on or below the line (Y grows down), whichever end is given first.
// A zero-length line is true when yb >= y1. The last case's cross products exceed the 16-bit
// range.
TEST(WalkOverLine, Table) {
  struct Case {
    int xb, yb, x1, y1, x2, y2;
    bool over;
  } cases[] = {
      {5, 5, 0, 0, 10, 10, true},       // on the line
      {5, 6, 0, 0, 10, 10, true},       // below (Y grows down)
      {5, 4, 0, 0, 10, 10, false},      // above
      {5, 6, 10, 10, 0, 0, true},       // the same line taken right to left: the same answer
      {5, 4, 10, 10, 0, 0, false},
      {0, 3, 0, 0, 0, 10, true},        // vertical line, the point on it and lower
      {-1, 0, 0, 0, 0, 10, true},       // left of a downward vertical line: steep negative product
      {1, 0, 0, 0, 0, 10, false},
      {3, 0, 2, 0, 2, 0, true},         // a zero-length line compares Y alone
      {3, -1, 2, 0, 2, 0, false},
      {32767, 32767, -32768, -32768, 32767, -32767, true},  // extreme coordinates do not overflow
  };
  // On failure, all six coordinates are printed so the failing row can be found.
  for (const Case& c : cases)
    EXPECT_EQ(OverLine(c.xb, c.yb, c.x1, c.y1, c.x2, c.y2), c.over)
        << c.xb << "," << c.yb << " vs " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

// Both windings must agree: edges and vertices count as inside, and a pixel beyond them does not.
// InWalkArea returns the triangle number counted from 1, or 0 when no triangle holds the point.
TEST_F(WalkPoint, OneTriangleEdgesCountAsInsideInAnyVertexOrder) {
  const Tri3 orders[] = {{{{0, 100}, {50, 0}, {100, 100}}},
                         {{{100, 100}, {50, 0}, {0, 100}}},
                         {{{50, 0}, {0, 100}, {100, 100}}}};
  for (const Tri3& t : orders) {
    SetTriangles({t});
    EXPECT_EQ(InWalkArea(50, 50), 1);
    EXPECT_EQ(InWalkArea(50, 100), 1) << "lower edge";
    EXPECT_EQ(InWalkArea(25, 50), 1) << "upper left edge";
    EXPECT_EQ(InWalkArea(75, 50), 1) << "upper right edge";
    EXPECT_EQ(InWalkArea(0, 100), 1) << "vertex";
    EXPECT_EQ(InWalkArea(50, 101), 0);
    EXPECT_EQ(InWalkArea(20, 30), 0);
    EXPECT_EQ(InWalkArea(101, 100), 0);
  }
}

// (50, 50) lies on the shared diagonal. A plain search finds triangle 1; starting with 1 skips it
// and finds 2. (90, 90) lies only in triangle 2, so starting with 2 finds nothing.
TEST_F(WalkPoint, SharedEdgeBelongsToBothAndStartSkips) {
  SetTriangles({{{{0, 0}, {100, 0}, {0, 100}}}, {{{100, 0}, {0, 100}, {100, 100}}}});
  EXPECT_EQ(InWalkArea(50, 50), 1);
  EXPECT_EQ(InWalkArea(50, 50, 1), 2);
  EXPECT_EQ(InWalkArea(90, 90), 2);
  EXPECT_EQ(InWalkArea(90, 90, 2), 0);
}

// With collinear corners, only points on the segment count: (5, 5) is in, and (5, 6), one pixel
// off, is out.
TEST_F(WalkPoint, DegenerateTriangleHoldsOnlyItsSegment) {
  SetTriangles({{{{0, 0}, {10, 10}, {20, 20}}}});
  EXPECT_EQ(InWalkArea(5, 5), 1);
  EXPECT_EQ(InWalkArea(5, 6), 0);
}

// Section 0 is not convex, so PointInAnySecArea passes over it. Sections 1 (±20) and 2 (±30) both
// cover the centre, and the lower index is reported. At 125 only section 2 covers the point, and
// at 135 neither does. Index 7 is beyond the three sections set.
TEST_F(WalkPoint, SectionsTestOnlyWhenConvexAndFirstWins) {
  SetSection(0, {100, 100}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0}, false);
  SetSection(1, {100, 100}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  SetSection(2, {100, 100}, {{{-30, -30}, {30, -30}, {30, 30}, {-30, 30}}}, {0, 0});
  EXPECT_TRUE(PointInSecArea(100, 100, 0)) << "the outline test ignores the flag";
  int16_t which = -1;
  EXPECT_TRUE(PointInAnySecArea(100, 100, &which));
  EXPECT_EQ(which, 1);
  EXPECT_TRUE(PointInAnySecArea(125, 100, &which));
  EXPECT_EQ(which, 2);
  EXPECT_FALSE(PointInAnySecArea(135, 100, nullptr));
  EXPECT_FALSE(PointInSecArea(0, 0, 7)) << "no such section";
}

// Each expectation is a third of a linear scale clamped to 0.1..1.0. For example, y 250 gives (250
// - 100) / (400 - 100) = 0.5, so 0.5 / 3. When the second and third values are equal (200, 200),
// the result must still be finite: 1.0 / 3.
TEST_F(WalkPoint, ScaleClampsAndSurvivesBaseEqualToHorizon) {
  Scene().perspective = Perspective{0, 100, 400, 1.0f};
  EXPECT_FLOAT_EQ(ScaleAtPoint(0, 250), 0.5f / 3);
  EXPECT_FLOAT_EQ(ScaleAtPoint(0, 0), 0.1f / 3);
  EXPECT_FLOAT_EQ(ScaleAtPoint(0, 900), 1.0f / 3);
  Scene().perspective = Perspective{0, 200, 200, 1.0f};
  EXPECT_FLOAT_EQ(ScaleAtPoint(0, 300), 1.0f / 3);
}

TEST(PerspectiveScale, ClampedAndGuarded) {
  EXPECT_DOUBLE_EQ(PerspectiveScale(300, 100, 1.0, 400), 200.0 / 300.0);
  EXPECT_DOUBLE_EQ(PerspectiveScale(50, 100, 1.0, 400), 0.1);
  EXPECT_DOUBLE_EQ(PerspectiveScale(900, 100, 1.0, 400), 1.0);
  EXPECT_DOUBLE_EQ(PerspectiveScale(300, 100, 1.0, 100), 1.0);
  EXPECT_DOUBLE_EQ(PerspectiveScale(300, 100, std::nan(""), 400), 0.1);
}

// The square spans 80..120 on each axis, and the cases pin each answer exactly at an edge: 120
// versus 119, and 80 versus 81.
TEST_F(WalkPoint, ElementOrder) {
  // A square outline, corners clockwise on screen from the top left.
  SetSection(0, {100, 100}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  EXPECT_TRUE(UnderPosElement(120, 0));
  EXPECT_FALSE(UnderPosElement(119, 0));
  EXPECT_TRUE(OverPosElement(80, 0));
  EXPECT_FALSE(OverPosElement(81, 0));
  EXPECT_TRUE(OverElement(100, 70, 0)) << "above the top side";
  EXPECT_FALSE(OverElement(100, 130, 0));
  EXPECT_TRUE(UnderElement(100, 130, 0)) << "below the bottom side";
  EXPECT_FALSE(UnderElement(100, 70, 0));
}

// (-1, -1) is a real crossing and must come back as a value. Vertical segments must work, while
// parallel, outside and zero-length cases give none. TruncatedDistance from (-32768, -32768) to
// (32767, 32767) is 65535 times root 2, or 92680.4 truncated, which is beyond 16 bits. Inside
// counts a point at a segment's end and rejects one past the X range of the two ends.
TEST(WalkHelpers, CrossFindsPointsThatLookLikeTheOldNoCrossingValue) {
  auto c = Cross({-3, -3}, {1, 1}, {-3, 1}, {1, -3});
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(*c, (POS{-1, -1}));
  EXPECT_FALSE(Cross({0, 0}, {10, 0}, {0, 5}, {10, 5}).has_value()) << "parallel";
  EXPECT_FALSE(Cross({0, 0}, {10, 10}, {20, 0}, {11, 9}).has_value()) << "lines cross outside";
  auto v = Cross({5, -10}, {5, 10}, {0, 0}, {10, 0});
  ASSERT_TRUE(v.has_value()) << "a vertical segment";
  EXPECT_EQ(*v, (POS{5, 0}));
  EXPECT_FALSE(Cross({3, 3}, {3, 3}, {3, 3}, {3, 3}).has_value()) << "zero-length sides";
  EXPECT_EQ(TruncatedDistance({0, 0}, {3, 4}), 5);
  EXPECT_EQ(TruncatedDistance({-32768, -32768}, {32767, 32767}), 92680);
  EXPECT_TRUE(Inside({5, 5}, {10, 0}, {5, 5}));
  EXPECT_FALSE(Inside({11, 5}, {10, 0}, {5, 5}));
}

// (100, 90) lies above the top edge at y 100, and the nearest point looked for straight down is
// (100, 100). When nothing is found, the output variables are left as they were.
TEST_F(WalkPoint, NearestWalkablePointLooksDownFirst) {
  SetTriangles({{{{0, 100}, {200, 100}, {100, 300}}}});
  int16_t x = 0, y = 0;
  NearestWalkablePoint(100, 90, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  NearestWalkablePoint(100, 150, x, y);
  EXPECT_EQ(x, 100) << "a walkable point stays";
  EXPECT_EQ(y, 150);
  NearestWalkablePoint(1000, -500, x, y);
  EXPECT_EQ(x, 1000) << "nothing within reach: unchanged";
  EXPECT_EQ(y, -500);
}

// The diagonal crosses the shared edge yet stays walkable. It only fails once a convex section is
// placed across it at the centre.
TEST_F(WalkPoint, WalkableLineStopsAtSectionsAndEdges) {
  SetTriangles({{{{0, 0}, {200, 0}, {0, 200}}}, {{{200, 0}, {0, 200}, {200, 200}}}});
  EXPECT_TRUE(LineInWalkArea(10, 10, 190, 190));
  EXPECT_TRUE(LineInWalkArea(10, 10, 10, 10)) << "a zero-length line";
  EXPECT_FALSE(LineInWalkArea(10, 10, 300, 10));
  SetSection(0, {100, 100}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  EXPECT_FALSE(LineInWalkArea(10, 10, 190, 190));
}

// Cross as the game computes it, with no quick rejection.
std::optional<POS> PlainCross(POS p1, POS p2, POS p3, POS p4) {
  // A vertical segment gets a run of 1/256 instead of 0, giving a steep but finite slope. For
  // example, (5, -10) to (5, 10) has a slope of 20 * 256 = 5120.
  auto slope = [](POS a, POS b) {
    double dx = static_cast<double>(b.x) - a.x;
    return (static_cast<double>(b.y) - a.y) / (dx == 0 ? 1.0 / 256 : dx);
  };
  double a1 = slope(p1, p2), a2 = slope(p3, p4);
  // Equal slopes, including two vertical segments, mean parallel lines and no crossing.
  if (a1 == a2) return std::nullopt;
  double b1 = p1.y - a1 * p1.x, b2 = p3.y - a2 * p3.x;
  double x = (b2 - b1) / (a1 - a2), y = a1 * x + b1;
  // Results that are non-finite or beyond ±40000 are dropped before they are narrowed to 16 bits.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 40000 || std::fabs(y) > 40000) return std::nullopt;
  // The value is truncated toward zero, then clamped to the int16 range.
  auto to16 = [](double v) { return static_cast<int16_t>(std::clamp<int64_t>(static_cast<int64_t>(v), -32768, 32767)); };
  POS c{to16(x), to16(y)};
  // The crossing of the two lines counts only when it lies within both segments' ranges as Inside
  // checks them.
  if (Inside(c, p1, p2) && Inside(c, p3, p4)) return c;
  return std::nullopt;
}

// Cross's quick rejections (boxes apart, a segment to one side of the other's
// line) never drop a crossing: random segments, vertical ones among them, at
// small and large scales.
TEST(WalkHelpers, CrossRejectsOnlyWhatHasNoCrossing) {
  // A linear congruential generator using the bits above the lowest 8, so each run draws the same
  // segments.
  uint32_t seed = 3;
  auto next = [&](int lo, int hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
  };
  int crossings = 0;
  // Four scales from 10 to 30000, with 50000 quadruples each. About a quarter of each segment pair
  // are made vertical by copying X.
  for (int range : {10, 60, 600, 30000})
    for (int k = 0; k < 50000; ++k) {
      std::array<POS, 4> p{};
      for (POS& c : p) c = {static_cast<int16_t>(next(-range, range)), static_cast<int16_t>(next(-range, range))};
      if (next(0, 3) == 0) p[1].x = p[0].x;
      if (next(0, 3) == 0) p[3].x = p[2].x;
      auto plain = PlainCross(p[0], p[1], p[2], p[3]);
      auto ours = Cross(p[0], p[1], p[2], p[3]);
      // Cross's quick rejections must never change the answer: presence first, then the exact
      // truncated point.
      ASSERT_EQ(ours.has_value(), plain.has_value()) << p[0] << p[1] << " x " << p[2] << p[3];
      if (ours) {
        ASSERT_EQ(*ours, *plain);
        ++crossings;
      }
    }
  // A floor on the number of real crossings, so the agreement is not carried by rejections alone.
  EXPECT_GT(crossings, 10000);
}

// The plain rule: every sample tested, in no enabled section and walkable.
bool EverySampleWalkable(int x1, int y1, int x2, int y2) {
  // Differences are taken in 64 bits to avoid overflow. Samples fall every 4 pixels along the
  // truncated length, short of the end: a length of 10 samples offsets 0 and 4. A line under 4
  // pixels has no samples and counts as walkable.
  int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  auto len = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  for (int64_t i = 0; i < len / 4; ++i) {
    int x = static_cast<int>(x1 + i * 4 * dx / len), y = static_cast<int>(y1 + i * 4 * dy / len);
    if (PointInAnySecArea(x, y, nullptr) || InWalkArea(x, y) == 0) return false;
  }
  return true;
}

// Passing over samples that surely stay in one triangle never changes the
// answer: random triangles (thin ones among them), random sections (some
// twisted, some far off) and random lines.
TEST_F(WalkPoint, WalkableLineAgreesWithTestingEverySample) {
  // A separate seed from the Cross test gives a different stream of scenes.
  uint32_t seed = 11;
  auto next = [&](int lo, int hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
  };
  int walkable = 0, blocked = 0;
  // There are 40 scenes of 1 to 30 triangles. Each triangle spreads its corners ±200 or ±20 from a
  // random first corner, so about half are thin.
  for (int scene = 0; scene < 40; ++scene) {
    ClearWalkScene();
    std::vector<Tri3> tris;
    for (int t = next(1, 30); t > 0; --t) {
      POS a{static_cast<int16_t>(next(0, 600)), static_cast<int16_t>(next(0, 400))};
      int spread = next(0, 1) ? 200 : 20;
      tris.push_back({a, POS{static_cast<int16_t>(a.x + next(-spread, spread)), static_cast<int16_t>(a.y + next(-spread, spread))},
                      POS{static_cast<int16_t>(a.x + next(-spread, spread)), static_cast<int16_t>(a.y + next(-spread, spread))}});
    }
    SetTriangles(tris);
    // Up to three sections go in at indices from k down to 1. Their corners are random and may be
    // twisted or far off, and half of them are swapped for one fixed proper quad.
    for (int k = next(0, 3); k > 0; --k) {
      std::array<POS, 4> corners{};
      for (POS& c : corners) c = {static_cast<int16_t>(next(-40, 40)), static_cast<int16_t>(next(-40, 40))};
      if (next(0, 1)) corners = {{{-20, -15}, {25, -20}, {20, 18}, {-22, 20}}};  // a proper one
      SetSection(k, {static_cast<int16_t>(next(0, 600)), static_cast<int16_t>(next(0, 400))}, corners, {0, 0});
    }
    for (int line = 0; line < 100; ++line) {
      // Each start is the midpoint of two corners of a triangle, or the corner itself when both
      // draws match. Half the ends are taken from the same triangle, and a quarter are replaced by
      // a random point that may lie outside every triangle.
      const Tri3& t = tris[static_cast<size_t>(next(0, static_cast<int>(tris.size()) - 1))];
      POS a = t[static_cast<size_t>(next(0, 2))], b = t[static_cast<size_t>(next(0, 2))];
      int x1 = (a.x + b.x) / 2, y1 = (a.y + b.y) / 2;
      const Tri3& u = next(0, 1) ? t : tris[static_cast<size_t>(next(0, static_cast<int>(tris.size()) - 1))];
      POS c = u[static_cast<size_t>(next(0, 2))], d = u[static_cast<size_t>(next(0, 2))];
      int x2 = (c.x + d.x) / 2, y2 = (c.y + d.y) / 2;
      if (next(0, 3) == 0) x2 = next(-20, 620), y2 = next(-20, 420);
      bool expected = EverySampleWalkable(x1, y1, x2, y2);
      // LineInWalkArea must agree exactly with the every-sample rule above.
      ASSERT_EQ(LineInWalkArea(x1, y1, x2, y2), expected)
          << "scene " << scene << " line (" << x1 << ", " << y1 << ") -> (" << x2 << ", " << y2 << ")";
      (expected ? walkable : blocked)++;
    }
  }
  // Both outcomes need enough cases for the comparison to mean anything.
  EXPECT_GT(walkable, 200);
  EXPECT_GT(blocked, 200);
}

}  // namespace
