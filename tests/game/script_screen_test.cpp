// The screen commands played through the real frame loop in a wide scene:
// SETSHIFTX's scroll value as the last frame holds it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "builders.h"
#include "game/frames_fixture.h"

namespace {

struct ScreenCase {
  const char* name;
  const char* lines;  // INIT's
  int scroll_x;       // at the end
};

// Cases print as their names.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenLines : public frames_test::ScriptFrames, public testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    // A background 1016 pixels wide: the view scrolls over 376 of them.
    scene_config_ = "[grafiki]\nBG.BM+ 0\n" + std::string(frames_test::kSceneFloor);
    scene_files_ = {{"BG.BM", RawPictureFile(1016, 1, 0x1234)}};
  }
};

// SETSHIFTX clamps to 0 .. 376 and rounds down to a multiple of 4.
TEST_P(ScreenLines, ScrollTheView) {
  const ScreenCase& k = GetParam();
  const frames_test::Played run = Play(std::string("[INIT]\n") + k.lines + "\n", 20);
  EXPECT_EQ(run.dump["scroll_x"], k.scroll_x);
}

const ScreenCase kScreenCases[] = {
    {"StartsAtTheSceneScroll", "DONOTHING 1", 0},
    {"SetShiftX", "SETSHIFTX 200", 200},
    {"SetShiftXRoundsDown", "SETSHIFTX 10", 8},
    {"SetShiftXAtMost376", "SETSHIFTX 377", 376},
    {"SetShiftXNotBelowZero", "SETSHIFTX 100\nSETSHIFTX -5", 0},
};
INSTANTIATE_TEST_SUITE_P(Played, ScreenLines, testing::ValuesIn(kScreenCases), frames_test::CaseName());

}  // namespace
