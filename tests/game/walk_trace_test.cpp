// Path correction: straightening, leaving sections, detours and their caps.
#include <gtest/gtest.h>

#include <ostream>

#include "walk_fixtures.h"

using namespace walk_test;

namespace {

class WalkTraceFix : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearWalkScene();
    // A wide open floor around the origin.
    SetTriangles({{{{-300, -300}, {300, -300}, {-300, 300}}}, {{{300, -300}, {-300, 300}, {300, 300}}}});
  }
  void SetPath(std::vector<POS> pts) {
    Trace().count = static_cast<int16_t>(pts.size());
    std::copy(pts.begin(), pts.end(), Trace().point.begin());
  }
  // A 40 x 40 square around the origin, corners clockwise on screen from the top left.
  void SquareSection(int idx = 0, POS at = {0, 0}) {
    SetSection(idx, at, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  }
};

TEST_F(WalkTraceFix, ClearTraceDropsNearlyStraightAndRepeatedPoints) {
  SetPath({{0, 0}, {50, 5}, {100, 0}});
  ClearTrace();
  EXPECT_EQ(Points(), (std::vector<POS>{{0, 0}, {100, 0}}));
  SetPath({{0, 0}, {50, 6}, {100, 0}});
  ClearTrace();
  EXPECT_EQ(Trace().count, 3) << "6 pixels off stays";
  SetPath({{0, 0}, {0, 0}, {0, 0}, {30, 40}, {30, 40}});
  ClearTrace();
  EXPECT_EQ(Points(), (std::vector<POS>{{0, 0}, {30, 40}}));
  SetPath({{0, 0}, {40, 40}, {0, 0}});
  ClearTrace();
  EXPECT_EQ(Trace().count, 3) << "a point out and back again is a real corner";
}

TEST_F(WalkTraceFix, SectionAcrossThePathTakesTheLeftSideOnATie) {
  SquareSection();
  SetPath({{-100, 0}, {100, 0}});
  CorrectTrace(0);
  // The left detour (corners 3, 2, below the square); corner cutting keeps only the corners.
  EXPECT_EQ(Points(), (std::vector<POS>{{-100, 0}, {-31, 31}, {31, 31}, {100, 0}}));
}

TEST_F(WalkTraceFix, SectionAcrossThePathTakesTheShorterSide) {
  SquareSection();
  SetPath({{-100, 10}, {100, 10}});  // nearer to the bottom side
  CorrectTrace(0);
  std::vector<POS> path = Points();
  ASSERT_GE(path.size(), 3u);
  for (size_t i = 1; i + 1 < path.size(); ++i) EXPECT_GT(path[i].y, 20) << path[i];
  for (size_t i = 0; i + 1 < path.size(); ++i)
    EXPECT_TRUE(LineInWalkArea(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y)) << i;
}

TEST_F(WalkTraceFix, StartInsideASectionLeavesByTheNearestSide) {
  SquareSection();
  SetPath({{-15, 0}, {-100, 0}});
  CorrectTrace(0);
  EXPECT_EQ(Points(), (std::vector<POS>{{-15, 0}, {-25, -5}, {-100, 0}}));
}

TEST_F(WalkTraceFix, EndInsideASectionGivesTheWalkUpOnlyForCallers1) {
  SquareSection();
  SetPath({{-100, 0}, {15, 0}});
  CorrectTrace(1);
  EXPECT_EQ(Trace().count, 0);
  SetPath({{-100, 0}, {15, 0}});
  CorrectTrace(0);
  std::vector<POS> path = Points();
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.back(), (POS{15, 0}));
  EXPECT_EQ(path[path.size() - 2], (POS{25, -5})) << "5 pixels outside the right side";
}

TEST_F(WalkTraceFix, DisabledSectionsDoNotBlock) {
  SetSection(0, {0, 0}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0}, false);
  SetPath({{-100, 0}, {100, 0}});
  CorrectTrace(0);
  EXPECT_EQ(Points(), (std::vector<POS>{{-100, 0}, {100, 0}}));
}

TEST_F(WalkTraceFix, CornerOnTheCentreAndVerticalPathsStayFinite) {
  // A degenerate outline whose corner 0 is its centre.
  SetSection(0, {0, 0}, {{{0, 0}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  SetPath({{0, -100}, {0, 100}});
  CorrectTrace(0);
  std::vector<POS> path = Points();
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.front(), (POS{0, -100}));
  EXPECT_EQ(path.back(), (POS{0, 100}));
  for (POS p : path) EXPECT_LE(std::abs(p.x) + std::abs(p.y), 300) << p;
}

TEST_F(WalkTraceFix, ManySectionsAreDetouredWithinTheCaps) {
  // A row of squares across a long path, and overlapping pairs.
  for (int i = 0; i < 24; ++i) SquareSection(i, {static_cast<int16_t>(-276 + i * 24), 0});
  SetPath({{-299, 0}, {299, 0}});
  CorrectTrace(0);
  EXPECT_GE(Trace().count, 2);
  EXPECT_LE(Trace().count, kMaxPathPoints);
  EXPECT_EQ(Points().front(), (POS{-299, 0}));
}

TEST_F(WalkTraceFix, FullPathAroundASection) {
  SquareSection();
  ASSERT_TRUE(FindWay({-100, 5}, {100, -5}));
  CorrectTrace(0);
  std::vector<POS> path = Points();
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front(), (POS{-100, 5}));
  EXPECT_EQ(path.back(), (POS{100, -5}));
  for (size_t i = 0; i + 1 < path.size(); ++i)
    EXPECT_TRUE(LineInWalkArea(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y)) << i;
}

}  // namespace
