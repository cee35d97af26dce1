// The map on the virtual clock: M opens it, the marker of the map location
// steps one frame every 30 ms, Escape closes it and the game resumes.
#include "game/screens_fixture.h"

using namespace screens_test;

namespace {

std::vector<int> seen;  // marker frames seen by the clock's idle calls
bool escape_posted = false;

int MarkerFrameShown() {
  for (int i = 0; i < SpriteCount(); ++i) {
    const SpriteRecord* r = SpriteAt(i);
    if (r->depth != kScreenDepth + 1 || !r->visible || !r->image) continue;
    const auto* img = static_cast<const uint16_t*>(r->image);
    return img[0] > 1 ? img[2] / 0x0800 - 1 : -1;
  }
  return -1;
}

int WatchMap() {
  const int frame = MarkerFrameShown();
  if (frame >= 0 && (seen.empty() || seen.back() != frame)) seen.push_back(frame);
  if (TimerTicks() >= 60 && !escape_posted) {  // 300 ms
    escape_posted = true;
    InputEvent e;
    e.kind = InputEventKind::KeyDown;
    e.a = UsageOfScanCode(1);
    PostInputEvent(e);
    e.kind = InputEventKind::KeyUp;
    PostInputEvent(e);
  }
  return 0;
}

class MapTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Restart the clock with the watcher as its idle call.
    StopInput();
    DoneTimers();
    ASSERT_EQ(InitTimers(&WatchMap), 0);
    ASSERT_EQ(InitInput(nullptr), 0);
    ASSERT_EQ(InitKeyboard(), 0);
    ASSERT_EQ(InitMouse(0, 0, 0, 0, 0, 0), 0);
    Served()["MAP2.BM"] = RawPictureFile(600, 212, 0x5555);
    for (int i = 0; i < 20; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "rusk%02d.bm", i);
      Served()[name] = RawPictureFile(40, 40, static_cast<uint16_t>(0x0800 * (i + 1)));
    }
    seen.clear();
    escape_posted = false;
  }
};

TEST_F(MapTest, MarkerStepsEvery30MsUntilEscape) {
  Session().map_location = 1;
  Scene().scene_number = 2;  // a scene of group 1 with a map
  const int sprites = SpriteCount();
  Press(50);  // M
  RunScreenKeys();
  ASSERT_TRUE(escape_posted);
  // 300 ms and the update's 40 ms: the frames 0 .. 10 or 11 in order, none skipped.
  ASSERT_GE(seen.size(), 11u);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i));
  EXPECT_FALSE(Session().paused);
  EXPECT_EQ(SpriteCount(), sprites);
}

TEST_F(MapTest, NotInScenesWithoutAMap) {
  Session().map_location = 1;
  Scene().scene_number = 3;
  Press(50);
  RunScreenKeys();
  EXPECT_FALSE(escape_posted);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
