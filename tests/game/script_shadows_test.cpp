// The shadow commands (SETSHADOW, SHADOWSTATUS, MINSHADOW, MAXSHADOW,
// SHIFTSHADOWP, SHOWSHADOW, HIDESHADOW, PUTSHADOW) played through the real
// frame loop, which runs the fades: each shadow's settings as the last frame
// left them, and whether the figure drawing would show it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/figures/figure_shadows.h"
#include "game/frames_fixture.h"
#include "game/limits.h"

namespace {

constexpr int kAny = -100;

struct ShadowCase {
  const char* name;
  const char* lines;  // INIT's
  int figure;         // kHeroPerson or kExtraShadowFigure
  int which;          // the hero's first (0) or second (1) shadow
  bool on;
  double fade;        // < 0: any
  int shift_x = 0, shift_y = 0;
  int pin_x = kAny, pin_y = kAny;  // kAny: not pinned
};

// Cases print as their names.
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class ShadowLines : public frames_test::ScriptFrames, public testing::WithParamInterface<ShadowCase> {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    at_last_frame_ = [this] {
      const ShadowCase& k = GetParam();
      shadow_ = ShadowSettingsFor(k.figure, k.which);
      placed_ = PlaceFigureShadow(k.figure, k.which, 300.0f, 400.0f, 1.0f);
    };
  }
  FigureShadow shadow_;
  ShadowPlacement placed_;
};

TEST_P(ShadowLines, SetTheShadow) {
  const ShadowCase& k = GetParam();
  Play(std::string("[INIT]\nSETPOSITION RUSK 300 400\n") + k.lines + "\n", 40);
  EXPECT_EQ(shadow_.on != 0, k.on);
  if (k.fade >= 0) {
    EXPECT_NEAR(shadow_.fade, k.fade, 1e-3);
  }
  EXPECT_EQ(shadow_.shift_x, k.shift_x);
  EXPECT_EQ(shadow_.shift_y, k.shift_y);
  EXPECT_EQ(shadow_.pinned != 0, k.pin_x != kAny);
  if (k.pin_x != kAny) {
    EXPECT_EQ(shadow_.pin_x, k.pin_x);
    EXPECT_EQ(shadow_.pin_y, k.pin_y);
  }
  if (k.figure == kHeroPerson) {
    EXPECT_EQ(placed_.shown, k.on && k.fade != 0.0);
  }
}

const ShadowCase kShadowCases[] = {
    {"HeroFirstIsOnAtTheStart", "DONOTHING 1", kHeroPerson, 0, true, 1.0},
    {"HeroSecondIsOffAtTheStart", "DONOTHING 1", kHeroPerson, 1, false, -1},
    {"SetShadowOff", "SETSHADOW RUSK 0", kHeroPerson, 0, false, -1},
    {"SetShadowOnAgain", "SETSHADOW RUSK 0\nSETSHADOW RUSK 3", kHeroPerson, 0, true, 1.0},
    {"ShadowStatusOff", "SHADOWSTATUS RUSK 0", kHeroPerson, 0, false, -1},
    {"MinShadowFadesOutOverItsFrames", "MINSHADOW RUSK 0 10", kHeroPerson, 0, true, 0.0},
    {"MaxShadowFadesTheSecondIn", "MINSHADOW RUSK 1 0\nMAXSHADOW RUSK 1 10", kHeroPerson, 1, true, 1.0},
    {"SetShadowStopsAFade", "MINSHADOW RUSK 0 1000\nSETSHADOW RUSK 1", kHeroPerson, 0, true, 1.0},
    {"ShiftShadowP", "SHIFTSHADOWP RUSK 4 -3", kHeroPerson, 0, true, 1.0, 4, -3},
    {"ShowShadowPinsIt", "SHOWSHADOW RUSK 100 200 0.5", kHeroPerson, 0, true, 1.0, 0, 0, 100, 200},
    {"HideShadowPinsItBelowTheScreen", "HIDESHADOW RUSK", kHeroPerson, 0, false, -1, 0, 0, 0, 500},
    {"ShowShadowTheExtra", "SHOWSHADOW EXTRA 50 60 1.0", kExtraShadowFigure, 0, true, -1, 0, 0, 50, 60},
    {"PutShadowPinsTheExtra", "PUTSHADOW 70 80 0.5", kExtraShadowFigure, 0, false, -1, 0, 0, 70, 80},
};
INSTANTIATE_TEST_SUITE_P(Played, ShadowLines, testing::ValuesIn(kShadowCases), frames_test::CaseName());

}  // namespace
