// The display layer over a recording display: set-up rules, the visible
// window's range, the updating flag, lost devices and the hooks.
#include <gtest/gtest.h>

#include "graphics/display_layer.h"
#include "graphics/surface.h"
#include "platform/display.h"

namespace {

// A display that remembers where each frame started and answers as told.
class RecordingDisplay final : public Display {
 public:
  struct Log {
    std::vector<const uint16_t*> frames;
    bool open_ok = true;
    int desktop_w = 1920, desktop_h = 1080;
    PresentResult answer = PresentResult::Shown;
    bool restore_ok = true;
    int restores = 0;
    bool windowed = true;
  };
  explicit RecordingDisplay(Log& log) : log_(log) {}
  bool Open(const DisplaySettings& s, std::string& error) override {
    log_.windowed = s.windowed;
    if (!log_.open_ok) error = "refused";
    return log_.open_ok;
  }
  void Close() override {}
  PresentResult Present(const Frame& frame) override {
    if (log_.answer != PresentResult::Shown) return log_.answer;
    log_.frames.push_back(frame.pixels);
    return PresentResult::Shown;
  }
  bool Restore() override {
    ++log_.restores;
    if (log_.restore_ok) log_.answer = PresentResult::Shown;
    return log_.restore_ok;
  }
  bool SetWindowed(bool w) override {
    log_.windowed = w;
    return true;
  }
  bool Windowed() const override { return log_.windowed; }
  void SetFilter(ScaleFilter) override {}
  int RefreshRate() const override { return 60; }
  void DesktopSize(int& w, int& h) const override { w = log_.desktop_w, h = log_.desktop_h; }
  std::string Describe() const override { return "recording"; }
  uint64_t Presents() const override { return log_.frames.size(); }

 private:
  Log& log_;
};

int restored = 0, final_draws = 0;
void CountRestore() { ++restored; }
void CountFinalDraw() { ++final_draws; }

class DisplayLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    restored = final_draws = 0;
    SelectDisplay(std::make_unique<RecordingDisplay>(log_));
    ASSERT_EQ(SysInitDraw(CountRestore), 0);
  }
  void TearDown() override {
    SysStopDraw();
    Surface().view_x = Surface().view_y = 0;
  }
  int Start(int mode = kGrWindowed) { return SysInitGraphics2D(mode, 640, 480, 16, 1024, 480, 0); }
  // The column of the work surface the last frame started at.
  long LastColumn() const { return log_.frames.back() - WorkSurfacePixels(); }

  RecordingDisplay::Log log_;
};

TEST_F(DisplayLayerTest, StartsLockedClearedAndPresented) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(CurrentDisplayState().state, kGrRunning);
  EXPECT_EQ(CurrentDisplayState().mode, kGrWindowed);
  EXPECT_NE(Surface().pixels, nullptr);
  EXPECT_EQ(Surface().pitch, 1024);
  EXPECT_EQ(log_.frames.size(), 2u);  // two internal presents
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(final_draws, 0);
}

TEST_F(DisplayLayerTest, RefusedModesAndAFailedOpenLeaveNothing) {
  EXPECT_EQ(SysInitGraphics2D(0, 640, 480, 16, 1024, 480, 0), kDisplayModeRefused);
  EXPECT_EQ(SysInitGraphics2D(kGrWindowed, 640, 480, 8, 1024, 480, 0), kDisplayModeRefused);
  EXPECT_EQ(SysInitGraphics2D(kGrWindowed, 640, 480, 16, 2048, 480, 0), kDisplayModeRefused);
  log_.open_ok = false;
  EXPECT_EQ(Start(), kDisplayNoBackend);
  EXPECT_EQ(CurrentDisplayState().state, kGrOff);
  EXPECT_EQ(SysOpenError(), "refused");
  EXPECT_EQ(SysUpdateScreen(0), kDisplayNotShown);
}

TEST_F(DisplayLayerTest, AWindowTheDesktopCannotHoldBecomesFullScreen) {
  log_.desktop_w = 640, log_.desktop_h = 480;
  ASSERT_EQ(Start(kGrWindowed), 0);
  EXPECT_EQ(CurrentDisplayState().mode, kGrFullScreen);
  EXPECT_FALSE(log_.windowed);
}

TEST_F(DisplayLayerTest, TheVisibleWindowNeverLeavesTheWorkSurface) {
  ASSERT_EQ(Start(), 0);
  const struct {
    int x, y;
    long column;  // where the frame starts
  } cases[] = {
      {384, 0, 384}, {400, 0, 384},  {-1, 0, 384},  {0, 0, 0},
      {383, 1, 0},   {383, -1, 0},   {100000, 0, 0}, {-100000, 0, 0},
  };
  for (const auto& c : cases) {
    Surface().view_x = c.x, Surface().view_y = c.y;
    ASSERT_EQ(SysUpdateScreen(0), 0);
    EXPECT_EQ(LastColumn(), c.column) << c.x << "," << c.y;
  }
}

TEST_F(DisplayLayerTest, TheUpdatingFlagClearsOnEveryWayOut) {
  ASSERT_EQ(Start(), 0);
  log_.answer = PresentResult::NotShown;
  EXPECT_EQ(SysUpdateScreen(0), kDisplayNotShown);
  EXPECT_FALSE(SysUpdating());
  log_.answer = PresentResult::Lost;
  log_.restore_ok = false;
  EXPECT_EQ(SysUpdateScreen(0), kDisplayNotShown);
  EXPECT_FALSE(SysUpdating());
  EXPECT_EQ(CurrentDisplayState().state, kGrLost);
  log_.restore_ok = true;
  EXPECT_EQ(SysUpdateScreen(0), 0);  // the screen is not frozen
  EXPECT_EQ(CurrentDisplayState().state, kGrRunning);
}

TEST_F(DisplayLayerTest, ALostDeviceIsRebuiltAndTheGameRedraws) {
  ASSERT_EQ(Start(), 0);
  SetFinalDraw(CountFinalDraw);
  const size_t shown = log_.frames.size();
  log_.answer = PresentResult::Lost;
  EXPECT_EQ(SysUpdateScreen(0), 0);
  EXPECT_EQ(log_.restores, 1);
  EXPECT_EQ(restored, 2);
  EXPECT_EQ(log_.frames.size(), shown + 1);
  EXPECT_EQ(final_draws, 1);
}

TEST_F(DisplayLayerTest, InternalPresentsNeitherRebuildNorCallTheHook) {
  ASSERT_EQ(Start(), 0);
  SetFinalDraw(CountFinalDraw);
  EXPECT_EQ(SysUpdateScreen(20), 0);
  EXPECT_EQ(final_draws, 0);
  SysMarkLost();
  EXPECT_EQ(SysUpdateScreen(20), kDisplayNotShown);
  EXPECT_EQ(log_.restores, 0);
  EXPECT_EQ(SysUpdateScreen(0), 0);
  EXPECT_EQ(log_.restores, 1);
  EXPECT_EQ(final_draws, 1);
}

TEST_F(DisplayLayerTest, LockAndUnlockPublishTheSurface) {
  EXPECT_EQ(SysLockScreen(), -1);  // not set up
  EXPECT_EQ(Surface().pixels, nullptr);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(SysUnLockScreen(), 0);
  EXPECT_EQ(Surface().pixels, nullptr);
  EXPECT_EQ(SysUnLockScreen(), -1);
  EXPECT_EQ(SysLockScreen(), 0);
  EXPECT_NE(Surface().pixels, nullptr);
}

TEST_F(DisplayLayerTest, SwitchingModesFollowsTheBackend) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(SysSetWindowed(false), 0);
  EXPECT_EQ(CurrentDisplayState().mode, kGrFullScreen);
  EXPECT_EQ(SysSetWindowed(true), 0);
  EXPECT_EQ(CurrentDisplayState().mode, kGrWindowed);
}

TEST_F(DisplayLayerTest, DebugTextStaysInsideTheSurface) {
  ASSERT_EQ(Start(), 0);
  for (const int x : {-5000, 0, 1000, 20000, 2000000}) {
    for (const int y : {-5000, 470, 100000}) {
      ClrSysText(x, y, 0, "%s %d", {"long text that runs past the right edge", 42});
      SysText(x, y, 0, "%d", {7});
    }
  }
  SUCCEED();  // the sanitizers watch for writes outside the surface
}

TEST(DisplayLayerTables, ErrorTextsAndColours) {
  EXPECT_STREQ(GetDXError(12345, 0), "Unknown Error.");
  EXPECT_NE(std::string(GetDXError(kDisplayNoBackend, 0)).find("display"), std::string::npos);
  Surface().is555 = 0;
  EXPECT_EQ(ConvertGDIColor(0, 0xFFFFFF), 0xFFFFu);
  EXPECT_EQ(ConvertGDIColor(0, 0x0000FF), 0xF800u);  // 0x00BBGGRR: red
  EXPECT_EQ(ConvertGDIColor(0, 0xFF0000), 0x001Fu);
  Surface().is555 = 1;
  EXPECT_EQ(ConvertGDIColor(0, 0xFFFFFF), 0x7FFFu);
  Surface().is555 = 0;
}

TEST(DisplayFrames, HashesDifferWhenAPixelDoes) {
  std::vector<uint16_t> pixels(16 * 4, 0x1234);
  Frame frame{pixels.data(), 8, 4, 16};
  const uint64_t first = HashFrame(frame);
  pixels[16 * 3 + 7] = 0x1235;
  EXPECT_NE(HashFrame(frame), first);
  pixels[16 * 3 + 8] = 0;  // outside the frame's width
  pixels[16 * 3 + 7] = 0x1234;
  EXPECT_EQ(HashFrame(frame), first);
}

// The headless display's hash is the last frame's as it was shown: the
// game's buffer changing afterwards does not change it; a frame larger than
// the picture it opened with is hashed too.
TEST(DisplayFrames, TheHeadlessHashIsTheLastFrameAsShown) {
  std::unique_ptr<Display> display = MakeHeadlessDisplay(true);
  DisplaySettings settings;
  settings.width = 8, settings.height = 4;
  std::string error;
  ASSERT_TRUE(display->Open(settings, error)) << error;
  EXPECT_EQ(HeadlessFrameHash(*display), 0u);
  std::vector<uint16_t> pixels(16 * 4, 0x1234);
  const Frame frame{pixels.data(), 8, 4, 16};
  display->Present(frame);
  pixels[16 * 2 + 3] = 0x4321;
  display->Present(frame);
  const uint64_t shown = HashFrame(frame);
  pixels[16 * 2 + 3] = 0x1111;
  EXPECT_EQ(HeadlessFrameHash(*display), shown);
  const Frame wide{pixels.data(), 16, 4, 16};
  display->Present(wide);
  EXPECT_EQ(HeadlessFrameHash(*display), HashFrame(wide));
  EXPECT_EQ(display->Presents(), 3u);
}

}  // namespace
