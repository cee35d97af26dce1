// The message loop over the headless display and a scripted event source,
// on the virtual clock: refresh rounding, focus pauses, closing, re-entry,
// the forced present, the window's own keys and replays.
#include <gtest/gtest.h>

#include <deque>

#include "graphics/display_layer.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "platform/config.h"
#include "platform/config_test_folder.h"
#include "platform/input.h"
#include "platform/modal_pause.h"
#include "platform/timer.h"
#include "shell/winloop.h"

namespace {

TEST(RefreshRounding, RatesRoundDownToFivesWithinLimits) {
  const struct {
    int reported, used;
  } cases[] = {{73, 70}, {500, 120}, {60, 60}, {59, 55},  {75, 75},
               {400, 400}, {401, 120}, {4, 120}, {0, 120}, {-60, 120}};
  for (const auto& c : cases) EXPECT_EQ(RoundRefreshRate(c.reported), c.used) << c.reported;
}

// Hands out the events it is given, one batch per pump.
class ScriptedEvents final : public WindowEvents {
 public:
  explicit ScriptedEvents(std::deque<std::vector<InputEvent>>& batches) : batches_(batches) {}
  void Pump(uint32_t now, std::vector<InputEvent>& out) override {
    if (batches_.empty()) return;
    for (InputEvent e : batches_.front()) {
      e.time_ms = now;
      out.push_back(e);
    }
    batches_.pop_front();
  }
  bool HasWindow() const override { return true; }

 private:
  std::deque<std::vector<InputEvent>>& batches_;
};

InputEvent Event(InputEventKind kind, int a = 0) { return InputEvent{0, kind, a, 0, 0, {}}; }

class MessageLoop : public ConfigTestFolder {
 protected:
  void SetUp() override {
    ConfigTestFolder::SetUp();
    OpenConfig(ConfigFile());
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(WinLoop), 0);
    ASSERT_EQ(InitInput(WinLoop), 0);
    InitKeyboard();
    SelectDisplay(MakeHeadlessDisplay());
    SysInitDraw(InitGraphicFn);
    ASSERT_EQ(SysInitGraphics2D(kGrWindowed, 640, 480, 16, 1024, 480, 0), 0);
  }
  void TearDown() override {
    std::string error;
    StopWindowLoop(error);
    SysStopDraw();
    StopInput();
    DoneTimers();
    ConfigTestFolder::TearDown();
  }
  void Start(WindowLoopOptions options = {}) {
    std::string error;
    options.screenshot_folder = folder_ / "shots";
    ASSERT_TRUE(StartWindowLoop(std::make_unique<ScriptedEvents>(batches_), std::move(options), error))
        << error;
  }
  uint64_t Presents() const { return CurrentDisplay()->Presents(); }

  std::deque<std::vector<InputEvent>> batches_;
};

TEST_F(MessageLoop, PresentsAChangingPictureAtTheRefreshRateOnly) {
  Start();
  const uint64_t before = Presents();
  const uint32_t start = TimerTicks();
  while (TimerTicks() - start < 200) {  // one second
    RedrawRect(0, 0, 8, 8, 0);          // the picture changes between the loop's calls
    TimerDelay(5);                      // WinLoop runs on every tick
  }
  const uint64_t shown = Presents() - before;
  EXPECT_GE(shown, 45u);  // 60 Hz, in 5 ms ticks: every 20 ms
  EXPECT_LE(shown, 61u);
}

TEST_F(MessageLoop, AnUnchangedPictureIsNotPresentedAgain) {
  Start();
  TimerDelay(100);
  const uint64_t before = Presents();
  TimerDelay(1000);
  EXPECT_EQ(Presents(), before) << "nothing was composed and the view stood still";
  RedrawRect(0, 0, 8, 8, 0);
  TimerDelay(100);
  EXPECT_EQ(Presents(), before + 1);
  Surface().view_x += 4;  // the view scrolls
  TimerDelay(100);
  EXPECT_EQ(Presents(), before + 2);
  Surface().view_x -= 4;
}

TEST_F(MessageLoop, FocusLossPausesUntilWinLoopResumes) {
  Start();
  batches_.push_back({Event(InputEventKind::FocusLost)});
  WinLoop();
  EXPECT_FALSE(WindowActive());
  EXPECT_TRUE(PausedFor(PauseReason::Focus));
  // Input is given up while the focus is away: what arrives is dropped.
  PostInputEvent(Event(InputEventKind::KeyDown, 62));
  UpdateInputDevices();
  EXPECT_EQ(ScanKey(0x3F), 0);
  HandleWindowEvent(Event(InputEventKind::FocusGained));
  EXPECT_TRUE(PausedFor(PauseReason::Focus));  // not from the window procedure
  WinLoop();
  EXPECT_FALSE(AnyPause());
}

TEST_F(MessageLoop, OneSourceEndingNeverResumesAnother) {
  Start();
  HandleWindowEvent(Event(InputEventKind::FocusLost));
  PauseForModal();
  HandleWindowEvent(Event(InputEventKind::FocusGained));
  WinLoop();
  EXPECT_TRUE(AnyPause());  // the box is still up
  ResumeAfterModal();
  EXPECT_FALSE(AnyPause());
}

// Calls WinLoop from inside its own pump, as a handler it dispatched might.
class ReenteringEvents final : public WindowEvents {
 public:
  void Pump(uint32_t now, std::vector<InputEvent>& out) override {
    out.push_back(InputEvent{now, InputEventKind::Quit, 0, 0, 0, {}});
    inner = WinLoop();
  }
  bool HasWindow() const override { return false; }
  int inner = -1;
};

TEST_F(MessageLoop, QuitClosesAndReentryReturnsAtOnce) {
  Start();
  batches_.push_back({Event(InputEventKind::Quit)});
  EXPECT_EQ(WinLoop(), 1);
  EXPECT_TRUE(CloseRequested());
  EXPECT_EQ(WinLoop(), 1);
  // A character wait ends as soon as the loop is closing.
  EXPECT_EQ(GetKey(), 0);
}

TEST_F(MessageLoop, AReentrantCallReturnsAtOnce) {
  auto events = std::make_unique<ReenteringEvents>();
  ReenteringEvents* seen = events.get();
  std::string error;
  ASSERT_TRUE(StartWindowLoop(std::move(events), {}, error));
  EXPECT_EQ(WinLoop(), 1);
  EXPECT_EQ(seen->inner, 0);  // the inner call did nothing: the quit was not yet handled
}

TEST_F(MessageLoop, AnExposedWindowIsPresentedOnceAndTheMarkClears) {
  Start();
  TimerDelay(100);
  const uint64_t before = Presents();
  batches_.push_back({Event(InputEventKind::Exposed)});
  WinLoop();
  EXPECT_EQ(Presents(), before + 1);
  WinLoop();  // no time has passed: the mark is gone, nothing more is shown
  WinLoop();
  EXPECT_EQ(Presents(), before + 1);
}

TEST_F(MessageLoop, AltEnterSwitchesModesAndRemembersIt) {
  Start();
  batches_.push_back({Event(InputEventKind::KeyDown, 226), Event(InputEventKind::KeyDown, 40),
                      Event(InputEventKind::KeyUp, 40), Event(InputEventKind::KeyUp, 226)});
  WinLoop();
  EXPECT_EQ(CurrentDisplayState().mode, kGrFullScreen);
  EXPECT_EQ(ReadConfigValue(kMainSection, "InWindow"), "0");
  UpdateInputDevices();
  EXPECT_EQ(DwScanKey(0x1C), 0);  // the game never saw Enter pressed
  batches_.push_back({Event(InputEventKind::KeyDown, 230), Event(InputEventKind::KeyDown, 40)});
  WinLoop();
  EXPECT_EQ(CurrentDisplayState().mode, kGrWindowed);
  EXPECT_EQ(ReadConfigValue(kMainSection, "InWindow"), "1");
}

TEST_F(MessageLoop, F12SavesAScreenshot) {
  Start();
  batches_.push_back({Event(InputEventKind::KeyDown, 69)});
  WinLoop();
  int pngs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "shots")) {
    pngs += entry.path().extension() == ".png";
    EXPECT_EQ(entry.path().extension(), ".png");
  }
  EXPECT_EQ(pngs, 1);
}

TEST_F(MessageLoop, AReplayFeedsTheGameAndEndsTheRun) {
  WindowLoopOptions options;
  options.replay = std::vector<InputEvent>{{100, InputEventKind::KeyDown, 62, 0, 0, {}},
                                           {200, InputEventKind::KeyUp, 62, 0, 0, {}}};
  batches_.push_back({Event(InputEventKind::KeyDown, 4)});  // the device's own key is ignored
  Start(std::move(options));
  int f5 = 0, a = 0;
  for (int i = 0; i < 200 && !CloseRequested(); ++i) {
    TimerDelay(5);
    f5 += DwScanKey(0x3F) != 0;
    a += DwScanKey(0x1E) != 0;
  }
  EXPECT_TRUE(CloseRequested());
  EXPECT_EQ(f5, 1);
  EXPECT_EQ(a, 0);
  EXPECT_GE(LoopTimeMs(), 200u);
}

TEST_F(MessageLoop, RecordingWritesWhatThePumpGave) {
  WindowLoopOptions options;
  options.record = folder_ / "rec.journal";
  Start(std::move(options));
  batches_.push_back({Event(InputEventKind::KeyDown, 62), Event(InputEventKind::Exposed)});
  WinLoop();
  std::string error;
  ASSERT_TRUE(StopWindowLoop(error)) << error;
  EXPECT_EQ(ReadText(folder_ / "rec.journal"), "# rusk input journal 1\n0 key F5 down\n");
}

}  // namespace
