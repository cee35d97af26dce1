// The persons' commands (SETPOSITION, SETPERSONDATA, MOVEP, WALKTO,
// GETPERSONX, GETPERSONY, SETDIRWALK, SHOWFRAME, HIDE, POINTINWALKAREA)
// played through the real frame loop, on a person of the scene: what the
// scripts read back into variables and how the person stands at the end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "builders.h"
#include "game/figures/person.h"
#include "game/frames_fixture.h"

namespace {

using frames_test::Expected;
using frames_test::Is;

// JOE walks with one frame in each of the directions down, left and right.
constexpr const char* kPersons = "[JOE] 10 1 2 1.0 1\n0 J0.BM 1 0 0\n2 J2.BM 1 0 0\n6 J6.BM 1 0 0\n";

// Not checked: a field at kAny.
constexpr int kAny = -100;

struct PersonCase {
  const char* name;
  const char* lines;  // INIT's
  int frames;
  std::vector<Expected> expected;
  int walking = kAny;
  int direction = kAny;
  int hidden = kAny;
  int still_frame = kAny;
  double scale = 0;  // 0: any
};

// Cases print as their names.
void PrintTo(const PersonCase& c, std::ostream* os) { *os << c.name; }

class PersonLines : public frames_test::ScriptFrames, public testing::WithParamInterface<PersonCase> {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    scene_files_ = {{"J0.BM", RawPictureFile(10, 30, 0x07E0)},
                    {"J2.BM", RawPictureFile(10, 30, 0x07E0)},
                    {"J6.BM", RawPictureFile(10, 30, 0x07E0)},
                    {"SC009.PCS", frames_test::Scrambled(kPersons)}};
    at_last_frame_ = [this] { joe_ = PersonAt(0); };
  }
  PersonState joe_;
};

TEST_P(PersonLines, MoveAndShowThePerson) {
  const PersonCase& k = GetParam();
  const frames_test::Played run = Play(std::string("[INIT]\n") + k.lines + "\n", k.frames);
  frames_test::ExpectVariables(run.dump, k.expected);
  if (k.walking != kAny) {
    EXPECT_EQ(joe_.walking, k.walking);
  }
  if (k.direction != kAny) {
    EXPECT_EQ(joe_.direction, k.direction);
  }
  if (k.hidden != kAny) {
    EXPECT_EQ(joe_.hidden, k.hidden);
  }
  if (k.still_frame != kAny) {
    EXPECT_EQ(joe_.still_frame, k.still_frame);
  }
  if (k.scale > 0) {
    EXPECT_NEAR(joe_.scale, k.scale, 1e-3);
  }
}

// Walking data: a step every frame, 8 pixels a step, no perspective.
#define FAST "SETPERSONDATA JOE 1 3.0 470 8\n"
// The person's place into A and B.
#define READ "\nGETPERSONX JOE A\nGETPERSONY JOE B"

const PersonCase kPersonCases[] = {
    {"SetPosition", "SETPOSITION JOE 200 300" READ, 20, {Is("A", 200), Is("B", 300)}, 0},
    {"SetPositionFromVariables", "LET C 120\nLET D 240\nSETPOSITION JOE *C *D" READ, 20, {Is("A", 120), Is("B", 240)}},
    {"MoveP", "SETPOSITION JOE 200 300\nMOVEP JOE 15 -10" READ, 20, {Is("A", 215), Is("B", 290)}},
    {"WaitedWalkEndsOnItsTarget", FAST "SETPOSITION JOE 100 400\nWALKTO JOE 300 400 -\nLET C 1" READ, 200,
     {Is("A", 300), Is("B", 400), Is("C", 1)}, 0},
    {"WalkNotWaitedForLetsTheMacroRunOn",
     FAST "SETPOSITION JOE 100 400\nWALKTO JOE 500 400 x\nLET C 1" READ "\nDONOTHING 300", 20,
     {{"A", 101, 499}, Is("B", 400), Is("C", 1)}, 1, 6},
    {"SetDirWalkReplacesTheWalkingDirection",
     FAST "SETDIRWALK JOE 2\nSETPOSITION JOE 100 400\nWALKTO JOE 500 400 x\nDONOTHING 300", 20, {}, 1, 2},
    {"Hide", "SETPOSITION JOE 200 300\nHIDE JOE", 20, {}, kAny, kAny, 1},
    {"ShowFrame", "SETPOSITION JOE 200 300\nSHOWFRAME JOE 3", 20, {}, kAny, kAny, 0, 3},
    {"SetPersonDataFixedScale", "SETPERSONDATA JOE 1 2.0 400 8\nSETPOSITION JOE 200 300", 20, {}, kAny, kAny, kAny,
     kAny, 1.0},
    {"SetPersonDataScalesByPerspective", "SETPERSONDATA JOE 1 0.5 400 8\nSETPOSITION JOE 200 200", 20, {}, kAny, kAny,
     kAny, kAny, 0.25},
    {"PointInWalkArea",
     "LET A 300\nLET B 400\nPOINTINWALKAREA A B C\nLET B 100\nPOINTINWALKAREA A B D", 20, {Is("C", 1), Is("D", 0)}},
};
INSTANTIATE_TEST_SUITE_P(Played, PersonLines, testing::ValuesIn(kPersonCases), frames_test::CaseName());

}  // namespace
