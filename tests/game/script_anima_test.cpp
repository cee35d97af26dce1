// The anima commands (ANIMA, STOPANIMA, CONTINUEANIMA, STOPANIMANEG,
// SETANIMAFRAME, SHOWANIMAFRAME, ANIMADELAY, WAITWHILEANIMA, WAITTOANIMAFRAME)
// played through the real frame loop and its anima player:
// the variables the waiting lines let through, and the anima as the last
// frame left it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "builders.h"
#include "game/frames_fixture.h"
#include "game/script/play_state.h"
#include "scene/scene.h"

namespace {

using frames_test::Expected;
using frames_test::Is;

// LAMP at (400, 100) is animated: its own picture is frame 0, then three
// more; frame 2 is drawn 5 right and 7 down of the element.
constexpr const char* kElements = "[elementy]\nLAMP.BM 16 400 100 1.0 0 0 0 20 0 20 20 0 20\n";
constexpr const char* kAnimas = "[LAMP.BM] 0\nL1.BM 0 0\nL2.BM 5 7\nL3.BM 0 0\n";

struct AnimaCase {
  const char* name;
  const char* script;  // whole macros
  int frames;
  std::vector<Expected> expected;
  bool running;        // the anima at the end
  int frame;           // its frame (-1: any)
  int delay;           // its delay (-1: any)
};

// Cases print as their names.
void PrintTo(const AnimaCase& c, std::ostream* os) { *os << c.name; }

class AnimaLines : public frames_test::ScriptFrames, public testing::WithParamInterface<AnimaCase> {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    scene_config_ = frames_test::SceneWith(kElements);
    scene_files_ = {{"LAMP.BM", RawPictureFile(20, 20, 0xF800)},
                    {"L1.BM", RawPictureFile(20, 20, 0x07E0)},
                    {"L2.BM", RawPictureFile(20, 20, 0x001F)},
                    {"L3.BM", RawPictureFile(20, 20, 0xFFFF)},
                    {"SC009.ACI", frames_test::Scrambled(kAnimas)}};
    at_last_frame_ = [this] { lamp_ = ::Play().anima[0]; };
  }
  AnimaRun lamp_;
};

TEST_P(AnimaLines, PlayTheAnima) {
  const AnimaCase& k = GetParam();
  const frames_test::Played run = Play(k.script, k.frames);
  ASSERT_EQ(Scene().anima_count, 1);
  frames_test::ExpectVariables(run.dump, k.expected);
  EXPECT_EQ(lamp_.running != 0, k.running);
  if (k.frame >= 0) {
    EXPECT_EQ(lamp_.frame, k.frame);
  }
  if (k.delay >= 0) {
    EXPECT_EQ(lamp_.delay, k.delay);
  }
}

const AnimaCase kAnimaCases[] = {
    // Mode 1 plays once; with "-" its macro waits for the end.
    {"OnceWaitedForRunsToItsLastFrame", "[INIT]\nANIMA LAMP.BM 0 1 1 -\nLET A 1\n", 80, {Is("A", 1)}, false, 3, 1},
    {"OnceWaitedForHoldsItsMacro", "[INIT]\nANIMA LAMP.BM 0 30 1 -\nLET A 1\n", 10, {Is("A", 0)}, true, -1, 30},
    {"OnceBackwardEndsOnTheFirstFrame", "[INIT]\nANIMA LAMP.BM 1 1 1 -\nLET A 1\n", 80, {Is("A", 1)}, false, 0, 1},
    // Mode 2 loops and lets its macro run on.
    {"LoopRunsOn", "[INIT]\nANIMA LAMP.BM 0 1 2 x\nLET A 1\n", 80, {Is("A", 1)}, true, -1, 1},
    {"StopAnima", "[INIT]\nANIMA LAMP.BM 0 1 2 x\nDONOTHING 5\nSTOPANIMA LAMP.BM\n", 40, {}, false, -1, -1},
    {"ContinueAnimaAfterStop", "[INIT]\nANIMA LAMP.BM 0 4 2 x\nDONOTHING 5\nSTOPANIMA LAMP.BM\nCONTINUEANIMA LAMP.BM\n",
     40, {}, true, -1, 4},
    {"StopAnimaNegKeepsItStopped",
     "[INIT]\nANIMA LAMP.BM 0 4 2 x\nSTOPANIMANEG LAMP.BM\nSTOPANIMA LAMP.BM\nCONTINUEANIMA LAMP.BM\n", 40, {}, false, -1,
     -1},
    {"AnimaDelay", "[INIT]\nANIMA LAMP.BM 0 1 2 x\nANIMADELAY LAMP.BM 9\n", 20, {}, true, -1, 9},
    {"SetAnimaFrame", "[INIT]\nSETANIMAFRAME LAMP.BM 0 2\n", 20, {}, false, 2, -1},
    {"WaitWhileAnimaHolds", "[INIT]\nANIMA LAMP.BM 0 40 1 x\nWAITWHILEANIMA LAMP.BM\nLET A 1\n", 20, {Is("A", 0)}, true,
     -1, -1},
    {"WaitWhileAnimaEndsWithIt", "[INIT]\nANIMA LAMP.BM 0 1 1 x\nWAITWHILEANIMA LAMP.BM\nLET A 1\n", 80, {Is("A", 1)},
     false, 3, -1},
    {"WaitToAnimaFrame", "[INIT]\nANIMA LAMP.BM 0 20 2 x\nWAITTOANIMAFRAME LAMP.BM 2\nSTOPANIMA LAMP.BM\nLET A 1\n",
     200, {Is("A", 1)}, false, 2, -1},
};
INSTANTIATE_TEST_SUITE_P(Played, AnimaLines, testing::ValuesIn(kAnimaCases), frames_test::CaseName());

// SHOWANIMAFRAME draws the frame at its offset from the element; an element
// whose sprite an anima draws keeps it where the anima put it when the
// script moves the element, unless the line gives the forcing pair (0, 500).
class AnimaSprite : public AnimaLines {};

TEST_F(AnimaSprite, ShowAnimaFrameDrawsTheFrameAtItsOffset) {
  const frames_test::Played run = Play("[INIT]\nSHOWANIMAFRAME LAMP.BM 2\n", 20);
  EXPECT_EQ(lamp_.frame, 2);
  const nlohmann::json sprite = frames_test::SpriteOf(run.dump, Scene().element[0].current_sprite);
  ASSERT_FALSE(sprite.is_null());
  EXPECT_EQ(sprite["x"], 405);
  EXPECT_EQ(sprite["y"], 107);
}

TEST_F(AnimaSprite, MovedElementKeepsItsSpriteUnlessForced) {
  const frames_test::Played kept = Play("[INIT]\nSETPOSITIONE LAMP.BM 100 50\n", 20);
  EXPECT_EQ(Scene().element[0].x, 100);
  const nlohmann::json sprite = frames_test::SpriteOf(kept.dump, Scene().element[0].current_sprite);
  ASSERT_FALSE(sprite.is_null());
  EXPECT_EQ(sprite["x"], 400);
  EXPECT_EQ(sprite["y"], 100);
}

TEST_F(AnimaSprite, TheForcingPairMovesThePinnedSprite) {
  const frames_test::Played forced = Play("[INIT]\nSETPOSITIONE LAMP.BM 0 500\n", 20);
  const nlohmann::json sprite = frames_test::SpriteOf(forced.dump, Scene().element[0].current_sprite);
  ASSERT_FALSE(sprite.is_null());
  EXPECT_EQ(sprite["x"], 0);
  EXPECT_EQ(sprite["y"], 500);
}

}  // namespace
