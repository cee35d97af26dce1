// The hero's commands (SETPOSITION, SETPERSONDATA, WALKTO, WALKTODIR, MOVEP,
// MOVEAR, LOOKTO, LOCKWALK, UNLOCKWALK) played through the real frame loop:
// where the hero stands, how he faces and scales in the dump of the last
// frame, and the variables the lines after a walk set.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/frames_fixture.h"

namespace {

using frames_test::Expected;
using frames_test::Is;

struct HeroCase {
  const char* name;
  const char* lines;    // INIT's
  int frames;
  const char* journal;  // the player's input ("": none)
  int x_low, x_high, y;  // where he stands at the end (y -1: any)
  bool walking;
  int view;             // -1: any
  int facing;           // 0: any
  double scale;         // 0: any
  std::vector<Expected> expected;
};

// Cases print as their names.
void PrintTo(const HeroCase& c, std::ostream* os) { *os << c.name; }

class HeroLines : public frames_test::ScriptFrames, public testing::WithParamInterface<HeroCase> {};

TEST_P(HeroLines, PlaceTheHero) {
  const HeroCase& k = GetParam();
  const frames_test::Played run = Play(std::string("[INIT]\n") + k.lines + "\n", k.frames, k.journal);
  const nlohmann::json& hero = run.dump["hero"];
  EXPECT_GE(hero["x"].get<int>(), k.x_low);
  EXPECT_LE(hero["x"].get<int>(), k.x_high);
  if (k.y >= 0) {
    EXPECT_EQ(hero["y"], k.y);
  }
  EXPECT_EQ(hero["walking"], k.walking);
  if (k.view >= 0) {
    EXPECT_EQ(hero["view"], k.view);
  }
  if (k.facing != 0) {
    EXPECT_EQ(hero["facing"], k.facing);
  }
  if (k.scale > 0) {
    EXPECT_NEAR(hero["scale"].get<double>(), k.scale, 1e-3);
  }
  frames_test::ExpectVariables(run.dump, k.expected);
}

// Walking data: a step every frame, 8 pixels a step, no perspective.
#define FAST "SETPERSONDATA RUSK 1 3.0 470 8\n"

const HeroCase kHeroCases[] = {
    {"SetPositionWritesTheHeroVariables", "SETPOSITION RUSK 150 300", 10, "", 150, 150, 300, false, -1, 0, 0,
     {Is("RUSKX", 150), Is("RUSKY", 300)}},
    {"SetPositionFromVariables", "LET A 222\nLET B 333\nSETPOSITION RUSK *A *B", 10, "", 222, 222, 333, false, -1, 0, 0,
     {Is("RUSKX", 222), Is("RUSKY", 333)}},
    {"WaitedWalkEndsOnItsTarget", FAST "SETPOSITION RUSK 100 400\nWALKTO RUSK 300 400 -\nLET A 1", 200, "", 300, 300, 400,
     false, -1, 0, 0, {Is("A", 1)}},
    {"WalkNotWaitedForLetsTheMacroRunOn",
     FAST "SETPOSITION RUSK 100 400\nWALKTO RUSK 500 400 x\nLET A 1\nDONOTHING 300", 20, "", 101, 499, 400, true, 1, 0, 0,
     {Is("A", 1)}},
    {"WalkToFromVariables", FAST "SETPOSITION RUSK 100 400\nLET A 250\nLET B 350\nWALKTO RUSK *A *B -\nLET C 1", 200,
     "", 250, 250, 350, false, -1, 0, 0, {Is("C", 1)}},
    {"WalkToDirEndsInItsView", FAST "SETPOSITION RUSK 100 400\nWALKTODIR RUSK 300 400 2 -\nLET A 1", 200, "", 300, 300, 400,
     false, 2, 0, 0, {Is("A", 1)}},
    {"MoveP", "SETPOSITION RUSK 100 400\nMOVEP RUSK 30 -20", 10, "", 130, 130, 380, false, -1, 0, 0, {}},
    {"MoveArForward", "SETPERSONDATA RUSK 1 2.0 470 8\nSETPOSITION RUSK 300 400\nMOVEAR RUSK 10 5 0", 10, "", 310, 310, 405,
     false, -1, 0, 0, {}},
    {"MoveArBackward", "SETPERSONDATA RUSK 1 2.0 470 8\nSETPOSITION RUSK 300 400\nMOVEAR RUSK 10 5 1", 10, "", 290, 290, 405,
     false, -1, 0, 0, {}},
    // Perspective: scale = Y x factor / base Y in a scene without a horizon.
    {"SetPersonDataScalesByPerspective", "SETPERSONDATA RUSK 1 0.5 400 8\nSETPOSITION RUSK 300 200", 10, "", 300, 300, 200,
     false, -1, 0, 0.25, {}},
    {"SetPersonDataFixedScale", "SETPERSONDATA RUSK 1 2.0 400 8\nSETPOSITION RUSK 300 200", 10, "", 300, 300, 200, false, -1,
     0, 1.0, {}},
    // A point level with him to his left: profile, the left-hand facing (+1).
    {"LookToTheLeft", "SETPOSITION RUSK 300 400\nLOOKTO 100 400", 60, "", 300, 300, 400, false, 1, 1, 0, {}},
    {"LookToTheRight", "SETPOSITION RUSK 300 400\nLOOKTO 500 400", 60, "", 300, 300, 400, false, 1, -1, 0, {}},
    {"LookToTheBack", "SETPOSITION RUSK 300 400\nLOOKTO 300 100", 60, "", 300, 300, 400, false, 2, 0, 0, {}},
    // The player's click walks the hero (to about where it points) unless a
    // script locked his walking.
    {"ClickWalksTheHero", FAST "SETPOSITION RUSK 100 400", 150,
     "500 mouse 400 400\n600 down left\n650 up left\n9000 mouse 400 400\n", 360, 420, -1, false, -1, 0, 0, {}},
    {"LockWalkKeepsHimStanding", FAST "SETPOSITION RUSK 100 400\nLOCKWALK", 150,
     "500 mouse 400 400\n600 down left\n650 up left\n9000 mouse 400 400\n", 100, 100, 400, false, -1, 0, 0, {}},
    {"UnlockWalkLetsHimWalkAgain", FAST "SETPOSITION RUSK 100 400\nLOCKWALK\nUNLOCKWALK", 150,
     "500 mouse 400 400\n600 down left\n650 up left\n9000 mouse 400 400\n", 360, 420, -1, false, -1, 0, 0, {}},
};
INSTANTIATE_TEST_SUITE_P(Played, HeroLines, testing::ValuesIn(kHeroCases), frames_test::CaseName());

}  // namespace
