// The hero's direction, his legs along the path, and the walk commands.
#include <gtest/gtest.h>

#include <ostream>

#include "game/figures/hero.h"
#include "script_fixture.h"
#include "walk_fixtures.h"

using namespace walk_test;

namespace {

// A direction in degrees and the view and facing that ViewFromDegrees must give for it.
struct DirCase {
  int degrees;
  int16_t view, facing;
};

// Each pair of rows marks both sides of a sector edge. For example, 21 gives profile -1 and 22
// gives diagonal front. 0 and 360 both give profile -1, and 158 to 202 give profile 1.
TEST(HeroDirection, SectorBoundaries) {
  const DirCase cases[] = {
      {0, kViewProfile, -1},    {21, kViewProfile, -1},  {22, kViewDiagFront, -1}, {67, kViewDiagFront, -1},
      {68, kViewFront, 1},      {111, kViewFront, 1},    {112, kViewDiagFront, 1}, {157, kViewDiagFront, 1},
      {158, kViewProfile, 1},   {180, kViewProfile, 1},  {202, kViewProfile, 1},   {203, kViewDiagBack, -1},
      {248, kViewDiagBack, -1}, {249, kViewBack, 1},     {292, kViewBack, 1},      {293, kViewDiagBack, 1},
      {338, kViewDiagBack, 1},  {339, kViewProfile, -1}, {360, kViewProfile, -1},
  };
  for (const DirCase& c : cases) {
    // The outputs start at values that no row expects, so a call that left them untouched would
    // fail.
    int16_t view = -1, facing = 0;
    ViewFromDegrees(c.degrees, view, facing);
    EXPECT_EQ(view, c.view) << c.degrees;
    EXPECT_EQ(facing, c.facing) << c.degrees;
  }
}

class HeroWalk : public script_test::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    ClearWalkScene();
    ResetHero();
    // The two triangles cover the whole rectangle from 0 to 600 across and 0 to 400 down, so every
    // point the tests use lies in the walk area.
    SetTriangles({{{{0, 0}, {600, 0}, {0, 400}}}, {{{600, 0}, {0, 400}, {600, 400}}}});
    Hero().x = 100, Hero().y = 300;
    Hero().step_length = 10;
  }
  // Frames of the hero's walk until he stops (at most `limit`).
  static int WalkFrames(int limit = 2000) {
    int n = 0;
    // The limit ends the loop if walking never clears; a return equal to the limit means the walk
    // did not end.
    for (; Hero().walking && n < limit; ++n) RunHeroWalk(0, false);
    return n;
  }
};

// From (100, 300), a target at x 200 on his own row gives profile facing -1, and one at x 0 gives
// facing 1. A target on his own point must leave the view as it was and must not start a walk.
TEST_F(HeroWalk, SetDirToLevelTargetsAndItsOwnPoint) {
  SetDirTo(200, 300, 1);
  EXPECT_EQ(Hero().view, kViewProfile);
  EXPECT_EQ(Hero().facing, -1);
  SetDirTo(0, 300, 1);
  EXPECT_EQ(Hero().view, kViewProfile);
  EXPECT_EQ(Hero().facing, 1);
  Hero().view = kViewBack;
  SetDirTo(100, 300, 1);  // where he stands: no NaN, the view stays
  EXPECT_EQ(Hero().view, kViewBack);
  EXPECT_FALSE(WalkRuskTo(100, 300));
  EXPECT_EQ(Hero().view, kViewBack);
}

TEST_F(HeroWalk, WalksAndSnapsExactlyOntoTheTarget) {
  ASSERT_TRUE(StartHeroWalk(400, 200, -1));
  EXPECT_EQ(Hero().walking, 1);
  int frames = WalkFrames();
  EXPECT_LT(frames, 2000);
  // The walk must end exactly on the target, not one step short of it or past it.
  EXPECT_FLOAT_EQ(Hero().x, 400);
  EXPECT_FLOAT_EQ(Hero().y, 200);
}

// WalkRuskTo returns false and places him at once, so no walk frames are needed.
TEST_F(HeroWalk, ShortLegPutsHimOnTheTargetAtOnce) {
  EXPECT_FALSE(WalkRuskTo(110, 303));  // 10 x 3 is within 15 x 6
  EXPECT_EQ(Hero().walking, 0);
  EXPECT_FLOAT_EQ(Hero().x, 110);
  EXPECT_FLOAT_EQ(Hero().y, 303);
}

// With a step length of 0, StartHeroWalk returns false and the hero already stands at x 400, so no
// walk frames run.
TEST_F(HeroWalk, StepLengthZeroEndsTheLeg) {
  Hero().step_length = 0;
  EXPECT_FALSE(StartHeroWalk(400, 200, -1));
  EXPECT_EQ(WalkFrames(10), 0);
  EXPECT_FLOAT_EQ(Hero().x, 400);
}

// A 40-by-40 section centred at (250, 300) lies on his straight line. The trace needs more than
// two points for the path to bend round it, and every frame's position is checked against the
// section.
TEST_F(HeroWalk, WalksAroundASection) {
  SetSection(0, {250, 300}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  ASSERT_TRUE(StartHeroWalk(400, 300, -1));
  EXPECT_GT(Trace().count, 2);
  bool inside = false;
  for (int n = 0; Hero().walking && n < 2000; ++n) {
    RunHeroWalk(0, false);
    inside = inside || PointInSecArea(static_cast<int>(Hero().x), static_cast<int>(Hero().y), 0);
  }
  EXPECT_FALSE(inside);
  EXPECT_FLOAT_EQ(Hero().x, 400);
}

// The macro stays not ready on every walk frame and becomes ready only once RunHeroWalk ends the
// walk; its next frame then runs LET.
TEST_F(HeroWalk, WalkToWakesItsMacroOnTheLastStep) {
  Load("[M]\nWALKTO RUSK 300 300 -\nLET A 1\n");
  ActiveMacro("M");
  Frames(1);
  EXPECT_EQ(Hero().walking, 1);
  EXPECT_EQ(Run("M").ready, 0);
  Frames(3);
  EXPECT_EQ(Var("A"), 0) << "the macro waits for the walk";
  while (Hero().walking) {
    EXPECT_EQ(Run("M").ready, 0);
    RunHeroWalk(0, false);
  }
  EXPECT_EQ(Run("M").ready, 1);
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
}

// At (100, 100) the point lies in the walk area and inside the section, which spans 80 to 120.
// Moving A to 700 puts it outside both, since the area is 600 wide. The script is loaded again so
// that M starts from its first line.
TEST_F(HeroWalk, PointCommands) {
  Var("A") = 100, Var("B") = 100;
  SetSection(0, {100, 100}, {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}}, {0, 0});
  Load("[M]\nPOINTINWALKAREA A B C\nPOINTINSECAREA A B D\n");
  ActiveMacro("M");
  Frames(2);
  EXPECT_EQ(Var("C"), 1);
  EXPECT_EQ(Var("D"), 1);
  Var("A") = 700;
  Load("[M]\nPOINTINWALKAREA A B C\nPOINTINSECAREA A B D\n");
  ActiveMacro("M");
  Frames(2);
  EXPECT_EQ(Var("C"), 0);
  EXPECT_EQ(Var("D"), 0);
}

}  // namespace
