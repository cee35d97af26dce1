// RefreshScr: the transition blends the old picture into the new one pixel
// by pixel, shows 32 steps and, in scene 201, the fire frames it reads from
// the global archive.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/host.h"
#include "platform/limits.h"
#include "platform/timer.h"
#include "game/script/refresh.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "served_files.h"
#include "script_fixture.h"

using namespace script_test;

namespace {

// An independent reference: each 5-6-5 field moved by (step + 1) / 32.
uint16_t Reference(uint16_t a, uint16_t b, int step) {
  uint16_t out = 0;
  for (auto [shift, mask] : {std::pair{11, 31}, std::pair{5, 63}, std::pair{0, 31}}) {
    int x = (a >> shift) & mask, y = (b >> shift) & mask;
    out = static_cast<uint16_t>(out | ((x + (y - x) * (step + 1) / 32) << shift));
  }
  return out;
}

TEST(TransitionPixel, MatchesTheReferenceAndEndsOnTheNewPicture) {
  const uint16_t pixels[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x1234, 0xBEEF, 0x8410};
  for (uint16_t a : pixels)
    for (uint16_t b : pixels) {
      for (int step = 0; step < 32; ++step) ASSERT_EQ(TransitionPixel(a, b, step), Reference(a, b, step)) << a << " " << b;
      EXPECT_EQ(TransitionPixel(a, b, 31), b);
    }
}

struct Shown {
  int presents = 0;
  std::vector<uint32_t> ticks;  // the timer's ticks at each present, and at the end
  std::vector<std::string> fire_names;  // the global archive's entries read
  std::vector<std::string> reports;
  std::vector<uint16_t> middle;  // the pixel at (100, 100) of each step
};
Shown shown;
// The global archive: each fire frame a 2 x 1 white raw picture; `fire_bytes`
// empty leaves the frames out.
Bytes fire_bytes = {2, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF};

std::optional<Bytes> LoadFire(Archive archive, std::string_view name) {
  if (archive != Archive::Global || name.substr(0, 3) != "FIR") return std::nullopt;
  shown.fire_names.emplace_back(name);
  return fire_bytes.empty() ? std::nullopt : std::optional<Bytes>(fire_bytes);
}
void Report(Severity, std::string_view, const std::string& text) { shown.reports.push_back(text); }

class Refresh : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    shown = {};
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
    InstallHost(&host_);
    ServeSceneFiles(&LoadFire);
    SetSceneDiagnostics({&Report});
    LockWorkSurface();
    ClearSprites();
    for (size_t i = 2; i < background_.size(); ++i) background_[i] = 0xF800;
    SetSpriteBackground(background_.data());
  }
  void TearDown() override {
    InstallHost(nullptr);
    DoneTimers();
    SetSceneDiagnostics({&DropReport});
    ClearSprites();
    UnlockWorkSurface();
    ScriptTest::TearDown();
  }
  // The window: each present keeps the middle pixel and the time.
  struct ShowingHost final : GameHost {
    bool Pump() override { return false; }
    void Present() override {
      ++shown.presents;
      shown.middle.push_back(Surface().pixels[100 * Surface().pitch + Surface().view_x + 100]);
      shown.ticks.push_back(TimerTicks());
    }
  };
  // The length of each step in milliseconds, from the presents' times.
  static std::vector<int> StepsMs() {
    shown.ticks.push_back(TimerTicks());
    std::vector<int> out;
    for (size_t i = 1; i < shown.ticks.size(); ++i)
      out.push_back(static_cast<int>(shown.ticks[i] - shown.ticks[i - 1]) * kTickMs);
    return out;
  }
  // 32 steps of `ms` each, as the timer counts them (its whole ticks: up
  // to one tick more).
  static void ExpectSteps(int ms) {
    const std::vector<int> steps = StepsMs();
    ASSERT_EQ(steps.size(), 32u);
    for (int step : steps) {
      EXPECT_GE(step, ms);
      EXPECT_LE(step, ms + kTickMs);
      EXPECT_EQ(step, steps[0]);
    }
  }
  ShowingHost host_;
  std::vector<uint16_t> background_ = std::vector<uint16_t>(2 + 1016 * 480, 0);
  void Init() { background_[0] = 1016, background_[1] = 480; }
};

TEST_F(Refresh, EntryTransitionBlendsInThirtyTwoSteps) {
  Init();
  Scene().initial_scroll = 8;
  RefreshScr();
  ASSERT_EQ(shown.presents, 32);
  for (int step = 0; step < 32; ++step) EXPECT_EQ(shown.middle[static_cast<size_t>(step)], Reference(0, 0xF800, step));
  ExpectSteps(100);
  EXPECT_TRUE(shown.fire_names.empty());
  EXPECT_EQ(Scene().scroll_x, 8);
  EXPECT_EQ(Surface().pixels[Surface().view_x + 5], 0);  // the first line is cleared
  EXPECT_EQ(Surface().pixels[Surface().pitch + Surface().view_x + 5], 0xF800);
  EXPECT_TRUE(Play().refresh_done);
  RefreshScr();  // no transition the second time
  EXPECT_EQ(shown.presents, 32);
}

TEST_F(Refresh, SceneTwoHundredOneShowsTheFireFramesOfTheGlobalArchive) {
  Init();
  Scene().scene_number = 201;
  RefreshScr();
  ASSERT_EQ(shown.fire_names.size(), 32u);
  EXPECT_EQ(shown.fire_names.front(), "FIR00.bm");
  EXPECT_EQ(shown.fire_names.back(), "FIR31.bm");
  ExpectSteps(50);
  EXPECT_EQ(Surface().pixels[61 * Surface().pitch + Surface().view_x + 304], 0xFFFF);
  EXPECT_TRUE(shown.reports.empty());
}

// Frames missing or not raw pictures: the transition runs without fire and
// says so once.
TEST_F(Refresh, BrokenFireFramesAreReportedOnceAndLeftOut) {
  for (const Bytes& bytes : {Bytes{}, Bytes{200, 0, 200, 0, 1, 2}}) {
    fire_bytes = bytes;
    shown = {};
    Init();
    Scene().scene_number = 201;
    Play().entry_transition = 1;
    RefreshScr();
    EXPECT_EQ(shown.presents, 32);
    EXPECT_EQ(shown.fire_names.size(), 32u);
    ASSERT_EQ(shown.reports.size(), 1u);
    EXPECT_NE(shown.reports[0].find("FIR00.bm"), std::string::npos) << shown.reports[0];
    EXPECT_EQ(Surface().pixels[61 * Surface().pitch + Surface().view_x + 304], 0xF800);
  }
  fire_bytes = {2, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF};
}

}  // namespace
