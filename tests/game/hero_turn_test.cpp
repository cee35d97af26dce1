// Turns on the spot: the rows of the turn table, and a STAY that waits for
// its turn to end.
#include "figures_fixture.h"

using namespace figures_test;

namespace {

// One row of the turn table: the pose before the turn, the pose asked for, the oldgo flag passed
// on to MakeRotate, and the expected turning frames, each paired with the facing it is drawn with.
struct TurnCase {
  int old_view, old_facing, view, facing, oldgo;
  std::vector<std::pair<int, int>> frames;  // (turning frame, facing)
};

class TurnRows : public FiguresTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(TurnRows, FramesAndFacings) {
  const TurnCase& c = GetParam();
  WearPlainClothes();
  // MakeRotate takes the new pose first and the old one after, the reverse of the field order in
  // TurnCase; its return value is the number of entries it wrote into Hero().turn.
  int n = MakeRotate(c.view, c.facing, c.old_view, c.old_facing, c.oldgo);
  std::vector<std::pair<int, int>> got;
  for (int i = 0; i < n; ++i) got.emplace_back(Hero().turn[static_cast<size_t>(i)].frame, Hero().turn[static_cast<size_t>(i)].facing);
  EXPECT_EQ(got, c.frames);
  // An empty row means no turn at all, so turning must stay 0; any frames set it to 1.
  EXPECT_EQ(Hero().turning, n > 0 ? 1 : 0);
}

// Longer turns chain the shorter ones: front to back expects 17, 18 (front to profile) and then
// 19, 20 (profile to back). A reversal in profile goes through the front frames 15 and 16 before
// 17 and 18 with the new facing. With oldgo 1 the frames come from another range (2, 3 and 8) and
// all carry facing -1.
INSTANTIATE_TEST_SUITE_P(
    Hero, TurnRows,
    testing::Values(TurnCase{kViewFront, 1, kViewProfile, 1, 0, {{17, 1}, {18, 1}}},
                    TurnCase{kViewBack, 1, kViewProfile, -1, 0, {{13, -1}, {14, -1}}},
                    TurnCase{kViewProfile, 1, kViewBack, 1, 0, {{19, 1}, {20, 1}}},
                    TurnCase{kViewProfile, -1, kViewFront, 1, 0, {{15, -1}, {16, -1}}},
                    TurnCase{kViewFront, 1, kViewBack, 1, 0, {{17, 1}, {18, 1}, {19, 1}, {20, 1}}},
                    TurnCase{kViewBack, 1, kViewFront, 1, 0, {{13, 1}, {14, 1}, {15, 1}, {16, 1}}},
                    TurnCase{kViewProfile, 1, kViewProfile, -1, 0, {{15, 1}, {16, 1}, {17, -1}, {18, -1}}},
                    TurnCase{kViewProfile, -1, kViewProfile, 1, 0, {{19, -1}, {20, -1}, {13, 1}, {14, 1}}},
                    TurnCase{kViewFront, 1, kViewProfile, 1, 1, {{2, -1}, {3, -1}}},
                    TurnCase{kViewProfile, 1, kViewProfile, -1, 1, {{8, -1}}},
                    TurnCase{kViewFront, 1, kViewDiagFront, 1, 0, {{17, 1}}},
                    TurnCase{kViewFront, 1, kViewFront, 1, 0, {}}));

// STAY R from the front starts a turn on the first frame, and the view already reads profile while
// the turn runs. The LET line must not run until turning clears, and when it does the facing is
// -1.
TEST_F(FiguresTest, StayWaitsForItsTurn) {
  WearPlainClothes();
  Load("[M] STAY R LET A 1");
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 60, kViewFront, 1);
  ActiveMacro("M");
  Frames(1);
  ASSERT_EQ(Hero().turning, 1);
  EXPECT_EQ(Hero().view, kViewProfile);
  Frames(2);
  EXPECT_EQ(Var("A"), 0) << "the macro waits for the turn";
  // FigureFrame is stepped directly, at most ten times, so a turn that never ends fails the check
  // below instead of hanging the test.
  for (int i = 0; i < 10 && Hero().turning; ++i) FigureFrame(0, false);
  EXPECT_EQ(Hero().turning, 0);
  EXPECT_EQ(Hero().facing, -1);
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
}

// With the star the pose is set at once: there is no turn, and LET runs within the same two
// frames.
TEST_F(FiguresTest, StayWithStarTakesThePoseAtOnce) {
  WearPlainClothes();
  Load("[M] STAY L* LET A 1");
  PlaceHero(32, 60, kViewBack, 1);
  ActiveMacro("M");
  Frames(2);
  EXPECT_EQ(Hero().turning, 0);
  EXPECT_EQ(Hero().view, kViewProfile);
  EXPECT_EQ(Hero().facing, 1);
  EXPECT_EQ(Var("A"), 1);
}

}  // namespace
