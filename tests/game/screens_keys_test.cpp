// The function keys: each press acts once, also when its conditions kept it
// from acting (it never waits to act later); Backspace leaves through the
// exit table; P pauses and resumes.
#include "game/screens_fixture.h"
#include "game/talk/talk.h"

using namespace screens_test;

namespace {

constexpr int kBackspace = 14, kP = 25;

class KeysTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    InitSkipArray();
    SetSceneName("SC009");
    Scene().scene_number = 9;  // its exit leads to SC005B with entry 7
  }
};

TEST_F(KeysTest, BackspaceLeavesThroughTheExitTable) {
  Press(kBackspace);
  RunFrameKeys();
  EXPECT_TRUE(SceneLoop().scene_change);
  EXPECT_STREQ(Session().scene_name, "SC005B.CCG");
  EXPECT_EQ(GetVariable("LAST"), 7);
}

TEST_F(KeysTest, APressTakenWhileBlockedDoesNotActLater) {
  TalkState().text_shown = true;
  Press(kBackspace);
  RunFrameKeys();
  EXPECT_FALSE(SceneLoop().scene_change);
  TalkState().text_shown = false;
  RunFrameKeys();
  EXPECT_FALSE(SceneLoop().scene_change);  // the press was taken and spent
}

TEST_F(KeysTest, NoExitNoHiddenInterfaceNoChange) {
  Scene().scene_number = 1;  // no exit
  Press(kBackspace);
  RunFrameKeys();
  EXPECT_FALSE(SceneLoop().scene_change);
  Scene().scene_number = 9;
  Session().interface_hidden = true;
  Press(kBackspace);
  RunFrameKeys();
  EXPECT_FALSE(SceneLoop().scene_change);
}

TEST_F(KeysTest, HeldKeyActsOncePerPress) {
  Key(kP, true);
  UpdateInputDevices();
  RunFrameKeys();
  EXPECT_TRUE(Session().paused);
  EXPECT_TRUE(GameClock().paused);
  RunFrameKeys();  // still held: no second press
  UpdateInputDevices();
  RunFrameKeys();
  EXPECT_TRUE(Session().paused);
  Key(kP, false);
  Press(kP);
  RunFrameKeys();
  EXPECT_FALSE(Session().paused);
  EXPECT_FALSE(GameClock().paused);
}

TEST(MapRules, AllowedByGroupOrSceneNumber) {
  EXPECT_TRUE(MapAllowed(2, 50));
  EXPECT_TRUE(MapAllowed(3, 50));
  EXPECT_FALSE(MapAllowed(1, 50));
  EXPECT_FALSE(MapAllowed(0, 3));
  for (int n : {2, 4, 6, 8, 10, 12, 15, 19, 21}) EXPECT_TRUE(MapAllowed(1, n)) << n;
}

TEST(MapRules, MarkerCyclesEvery30MsOver20Frames) {
  EXPECT_EQ(MapMarkerFrame(0), 0);
  EXPECT_EQ(MapMarkerFrame(29), 0);
  EXPECT_EQ(MapMarkerFrame(30), 1);
  EXPECT_EQ(MapMarkerFrame(599), 19);
  EXPECT_EQ(MapMarkerFrame(600), 0);
  EXPECT_EQ(MapMarkerFrame(4294967295u), static_cast<int>(4294967295u / 30 % 20));
}

}  // namespace
