// Point tests of the walk areas and sections, the element order tests and
// the search helpers.
#include <gtest/gtest.h>

#include <ostream>

#include "walk_fixtures.h"

using namespace walk_test;

namespace {

// Clears the walk scene before each test, so no triangle or section carries over from one test to
// the next.
class WalkPoint : public ::testing::Test {
 protected:
  void SetUp() override { ClearWalkScene(); }
};

TEST(WalkOverLine, Table) {
  // A point (xb, yb) and a line (x1, y1)-(x2, y2); e.g. (5, 6) is one pixel below (5, 5) on y = x,
  // so it counts as over.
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
  for (const Case& c : cases)
    EXPECT_EQ(OverLine(c.xb, c.yb, c.x1, c.y1, c.x2, c.y2), c.over)
        << c.xb << "," << c.yb << " vs " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

TEST_F(WalkPoint, OneTriangleEdgesCountAsInsideInAnyVertexOrder) {
  // One triangle in three vertex orders; (25, 50) and (75, 50) sit exactly on its slanted sides,
  // and each miss is one pixel outside.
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

TEST_F(WalkPoint, SharedEdgeBelongsToBothAndStartSkips) {
  // The triangles share the diagonal; answers are triangle numbers from 1, with 0 for none, and
  // the third argument resumes after that number, so (90, 90), held only by the second, gives 0
  // past 2.
  SetTriangles({{{{0, 0}, {100, 0}, {0, 100}}}, {{{100, 0}, {0, 100}, {100, 100}}}});
  EXPECT_EQ(InWalkArea(50, 50), 1);
  EXPECT_EQ(InWalkArea(50, 50, 1), 2);
  EXPECT_EQ(InWalkArea(90, 90), 2);
  EXPECT_EQ(InWalkArea(90, 90, 2), 0);
}

TEST_F(WalkPoint, DegenerateTriangleHoldsOnlyItsSegment) {
  // The vertices are collinear on y = x, so only points on that segment count.
  SetTriangles({{{{0, 0}, {10, 10}, {20, 20}}}});
  EXPECT_EQ(InWalkArea(5, 5), 1);
  EXPECT_EQ(InWalkArea(5, 6), 0);
}

TEST_F(WalkPoint, SectionsTestOnlyWhenConvexAndFirstWins) {
  // Squares around (100, 100): section 0 spans 80 to 120 with its flag false, section 1 is the
  // same square, and section 2 spans 70 to 130, so x 125 lies only in section 2.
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

TEST_F(WalkPoint, ScaleClampsAndSurvivesBaseEqualToHorizon) {
  // y 250 lies halfway between 100 and 400 and expects half the value at 900; y 0 and y 900 clamp
  // to the ends; the second setting makes both bounds 200.
  Scene().perspective = Perspective{0, 100, 400, 1.0f};
  EXPECT_FLOAT_EQ(skalapost_w_punkcie(0, 250), 0.5f / 3);
  EXPECT_FLOAT_EQ(skalapost_w_punkcie(0, 0), 0.1f / 3);
  EXPECT_FLOAT_EQ(skalapost_w_punkcie(0, 900), 1.0f / 3);
  Scene().perspective = Perspective{0, 200, 200, 1.0f};
  EXPECT_FLOAT_EQ(skalapost_w_punkcie(0, 300), 1.0f / 3);
}

TEST_F(WalkPoint, ElementOrder) {
  // A square outline, corners clockwise on screen from the top left.
  SetSection(0, {100, 100}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  // The square spans 80 to 120: UnderPosElement holds from x 120 on and OverPosElement up to x 80,
  // each edge included.
  EXPECT_TRUE(UnderPosElement(120, 0));
  EXPECT_FALSE(UnderPosElement(119, 0));
  EXPECT_TRUE(OverPosElement(80, 0));
  EXPECT_FALSE(OverPosElement(81, 0));
  EXPECT_TRUE(OverElement(100, 70, 0)) << "above the top side";
  EXPECT_FALSE(OverElement(100, 130, 0));
  EXPECT_TRUE(UnderElement(100, 130, 0)) << "below the bottom side";
  EXPECT_FALSE(UnderElement(100, 70, 0));
}

TEST(WalkHelpers, CrossFindsPointsThatLookLikeTheOldNoCrossingValue) {
  // A crossing at (-1, -1) comes back as a value; in the third check the lines meet at (10, 10),
  // past the second segment's end at (11, 9).
  auto c = Cross({-3, -3}, {1, 1}, {-3, 1}, {1, -3});
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(*c, (POS{-1, -1}));
  EXPECT_FALSE(Cross({0, 0}, {10, 0}, {0, 5}, {10, 5}).has_value()) << "parallel";
  EXPECT_FALSE(Cross({0, 0}, {10, 10}, {20, 0}, {11, 9}).has_value()) << "lines cross outside";
  auto v = Cross({5, -10}, {5, 10}, {0, 0}, {10, 0});
  ASSERT_TRUE(v.has_value()) << "a vertical segment";
  EXPECT_EQ(*v, (POS{5, 0}));
  EXPECT_FALSE(Cross({3, 3}, {3, 3}, {3, 3}, {3, 3}).has_value()) << "zero-length sides";
  EXPECT_EQ(Len1({0, 0}, {3, 4}), 5);
  // dx = dy = 65535 gives about 92680.4, more than 16 bits can hold.
  EXPECT_EQ(Len1({-32768, -32768}, {32767, 32767}), 92680);
  // Expected to hold for a point inside the box spanned by the other two points, edges included.
  EXPECT_TRUE(Inside({5, 5}, {10, 0}, {5, 5}));
  EXPECT_FALSE(Inside({11, 5}, {10, 0}, {5, 5}));
}

TEST_F(WalkPoint, NearestWalkablePointLooksDownFirst) {
  // The top edge runs along y 100; the point 10 pixels above it moves straight down onto that
  // edge.
  SetTriangles({{{{0, 100}, {200, 100}, {100, 300}}}});
  int16_t x = 0, y = 0;
  idz_do_obsz_dozw(100, 90, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  idz_do_obsz_dozw(100, 150, x, y);
  EXPECT_EQ(x, 100) << "a walkable point stays";
  EXPECT_EQ(y, 150);
  idz_do_obsz_dozw(1000, -500, x, y);
  EXPECT_EQ(x, 1000) << "nothing within reach: unchanged";
  EXPECT_EQ(y, -500);
}

TEST_F(WalkPoint, WalkableLineStopsAtSectionsAndEdges) {
  // Adding the section square from 80 to 120 puts it across the diagonal, so the same line then
  // fails.
  SetTriangles({{{{0, 0}, {200, 0}, {0, 200}}}, {{{200, 0}, {0, 200}, {200, 200}}}});
  EXPECT_TRUE(linia_w_obsz_dozw(10, 10, 190, 190));
  EXPECT_TRUE(linia_w_obsz_dozw(10, 10, 10, 10)) << "a zero-length line";
  EXPECT_FALSE(linia_w_obsz_dozw(10, 10, 300, 10));
  SetSection(0, {100, 100}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  EXPECT_FALSE(linia_w_obsz_dozw(10, 10, 190, 190));
}

}  // namespace
