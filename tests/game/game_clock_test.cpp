// The game clock's counting, its pause, the scroll requests and their
// bounds, and the pointer's tilt and zoom.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/surface.h"
#include "scene/scene.h"
#include "game/session/game_clock.h"

namespace {

// Each test starts from a zeroed clock, empty scene tables, no variables and the view at x 0,
// because these are globals that outlive a single test.
class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameClock();
    // A zeroed SceneTables is built on the heap and assigned, so no full-size temporary sits on
    // the stack.
    Scene() = *std::make_unique<SceneTables>();
    Variables() = VariableTable{};
    Surface().view_x = 0;
  }
  // One call stands for one sync period of kSyncPeriodMs, so `calls` periods of the timer pass.
  void Sync(int calls) {
    for (int i = 0; i < calls; ++i) SyncHandler();
  }
};

TEST_F(GameClockTest, HundredSixtyFiveMillisecondsGiveTwelveGameTicks) {
  Sync(165 / kSyncPeriodMs);
  EXPECT_EQ(GameClock().game_ticks.load(), 12u);
  // Both countdowns start at zero and go negative: the general one falls once per game tick, the
  // fine one by 33 over the same span.
  EXPECT_EQ(GameClock().general_countdown.load(), -12);
  EXPECT_EQ(GameClock().fine_countdown.load(), -33);
}

TEST_F(GameClockTest, PausedClockMovesNoCountdown) {
  GameClock().hero_countdown = 4;
  GameClock().person_timer[3] = 5;
  GameClock().paused = true;
  Sync(300);
  EXPECT_EQ(GameClock().game_ticks.load(), 0u);
  EXPECT_EQ(GameClock().hero_countdown.load(), 4);
  EXPECT_EQ(GameClock().person_timer[3].load(), 5);
  GameClock().paused = false;
  Sync(30);
  // After unpausing, the person timer is clamped at 0, while the hero countdown is not and goes
  // below zero.
  EXPECT_EQ(GameClock().person_timer[3].load(), 0);  // person timers stop at 0
  EXPECT_LT(GameClock().hero_countdown.load(), 0);
}

TEST_F(GameClockTest, AutomaticCounterStepsEverySixtyFourTicksOnTheMainThread) {
  Variables().var[0] = {"OCHR", 59};
  Variables().count = 1;
  // OCHR counts from 0 to 60, starting at 59.
  SetAutoCounter("OCHR", 0, 60);
  for (int step = 0; step < 2; ++step) {
    const uint32_t start = GameClock().game_ticks;
    const int16_t before = GetVariable("OCHR");
    while (GameClock().auto_steps == 0) SyncHandler();
    EXPECT_EQ(GameClock().game_ticks - start, static_cast<uint32_t>(kAutoCounterTicks));
    // The timer thread only records a pending step in auto_steps; ApplyClockRequests, run on the
    // main thread, writes the variable.
    EXPECT_EQ(GetVariable("OCHR"), before) << "the timer thread never writes the variable";
    ApplyClockRequests();
  }
  EXPECT_EQ(GetVariable("OCHR"), 0);  // 59 -> 60 -> back to the minimum
}

TEST_F(GameClockTest, ScrollingStopsAtTheScenesOwnMaximum) {
  Scene().max_scroll = 100;  // a background 740 pixels wide
  UpdateScrollDirection(kViewWidth - 1);
  // The pointer at the right edge asks for rightward scrolling; 200 handler calls would go past
  // 100, so the scene's max_scroll is what stops them.
  for (int i = 0; i < 200; ++i) ScrollHandler();
  ApplyClockRequests();
  EXPECT_EQ(Scene().scroll_x, 100);
  EXPECT_EQ(Surface().view_x, 100);
  UpdateScrollDirection(kViewWidth - 1);
  // At the maximum, a further request to the right leaves no direction set.
  EXPECT_EQ(GameClock().scroll_direction.load(), 0);
  UpdateScrollDirection(0);
  for (int i = 0; i < 10; ++i) ScrollHandler();
  ApplyClockRequests();
  // Ten calls to the left move the view from 100 to 60, 4 pixels per call.
  EXPECT_EQ(Scene().scroll_x, 60);
  for (int i = 0; i < 100; ++i) ScrollHandler();
  ApplyClockRequests();
  EXPECT_EQ(Scene().scroll_x, 0);
}

TEST_F(GameClockTest, NarrowBackgroundNeverScrolls) {
  Scene().max_scroll = 0;
  // The direction is forced here, so only max_scroll of 0 keeps the view still.
  GameClock().scroll_direction = 1;
  for (int i = 0; i < 10; ++i) ScrollHandler();
  ApplyClockRequests();
  EXPECT_EQ(Scene().scroll_x, 0);
}

TEST_F(GameClockTest, HeroAtTheRightPutsTheViewAtTheEnd) {
  Scene().canvas_width = 1016;
  Scene().max_scroll = 376;
  FollowHero(700);
  EXPECT_EQ(Scene().scroll_x, 376);
  FollowHero(100);
  EXPECT_EQ(Scene().scroll_x, 0);
  Scene().canvas_width = 800;
  FollowHero(650);
  // With an 800-wide canvas the same right-hand hero reaches only 160, below max_scroll, so the
  // canvas width bounds the scroll too.
  EXPECT_EQ(Scene().scroll_x, 160);
}

TEST_F(GameClockTest, BusyPointerStepsEveryTwoGameTicks) {
  GameClock().busy = true;
  for (int i = 0; i < 12; ++i) {
    Sync(kSyncCallsPerTick);
    ScrollHandler();
  }
  // Twelve ticks, at one step per two ticks, give about six frames; the bounds leave room for the
  // step's phase.
  EXPECT_GT(GameClock().busy_frame.load(), 3);
  EXPECT_LT(GameClock().busy_frame.load(), kBusyPointerFrames);
}

TEST(PointerAnimation, TiltFollowsTheMotionAndReturnsUpright) {
  PointerDraw() = PointerDrawState{};
  for (int i = 1; i <= 60; ++i) StepPointerAnimation(i * 10, 0, true);
  // Moving right 10 pixels per call tilts the pointer to 8; standing still returns it to
  // kTiltUpright; moving left tilts it to 0.
  EXPECT_EQ(PointerDraw().tilt, 8);
  for (int i = 0; i < 60; ++i) StepPointerAnimation(600, 0, true);
  EXPECT_EQ(PointerDraw().tilt, kTiltUpright);
  for (int i = 60; i > 0; --i) StepPointerAnimation(i, 0, true);
  EXPECT_EQ(PointerDraw().tilt, 0);
}

TEST(PointerAnimation, FormChangeZoomsOutAndBackIn) {
  PointerDraw() = PointerDrawState{};
  StepPointerAnimation(0, 1, false);
  EXPECT_LT(PointerDraw().zoom, 1.0f);
  // The zoom-out starts while the old form is still drawn; the new form appears only later, and
  // the zoom ends at exactly 1.
  EXPECT_EQ(PointerDraw().shown_form, 0);
  int calls = 1;
  while (PointerDraw().zoom_step != 0.0f && calls < 100) {
    StepPointerAnimation(0, 1, false);
    ++calls;
  }
  EXPECT_EQ(PointerDraw().shown_form, 1);
  EXPECT_EQ(PointerDraw().zoom, 1.0f);
  EXPECT_GT(calls, 15);
  EXPECT_LT(calls, 22);
}

}  // namespace
