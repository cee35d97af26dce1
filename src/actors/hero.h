#pragma once
// The hero figure: his position, view and facing, and his walk leg by leg
// along the path of the walk areas.
#include <cstdint>

// Figure views.
enum HeroView : int16_t { kViewFront = 0, kViewProfile = 1, kViewBack = 2, kViewDiagFront = 3, kViewDiagBack = 4 };

// The hero (per scene: ResetHero at scene start).
struct HeroState {
  float x = 320, y = 240;
  float scale = 1.0f;
  int16_t view = kViewFront;
  int16_t facing = 1;  // +1 the left-hand mirror sense ("L"), -1 the right-hand one ("R")
  uint8_t placed = 0;
  uint8_t walking = 0;
  uint8_t turning = 0;
  uint8_t perspective_off = 0;
  int16_t target_x = 0, target_y = 0;
  float step_x = 0, step_y = 0;
  uint16_t step_length = 0;   // SETPERSONDATA par3
  int16_t step_delay = 1;     // SETPERSONDATA par1: frames between steps
  int16_t countdown = 0;
  int dist_x = 10000, dist_y = 10000;  // distances remembered from the previous step
  int16_t path_index = 0;
  uint8_t skip = 0;           // the leg was too short: go on to the next path point
  int16_t prev_view = kViewFront, prev_facing = 1;
  int16_t forced_view = 0;    // WALKTODIR's final view while has_forced_view
  uint8_t has_forced_view = 0;
  int16_t owner = -1;         // macro woken when the walk ends
  uint8_t counted = 0;        // the owner's pending count was raised for the walk
};
HeroState& Hero();
void ResetHero();

// View and facing for an angle in whole degrees (0 to 360, Y down).
void ViewFromDegrees(int degrees, int16_t& view, int16_t& facing);
// The angle in whole degrees from the hero's feet (reference Y `ref_y`) to
// (x, y), Y differences stretched by 1 / 0.3; false when the point is where he stands.
bool DegreesTo(float x, float y, float ref_y, int& degrees, double& radians);
// Chooses view and facing toward (xlook, ylook); exactly 0 raises the point by 150 x scale.
void SetDirTo(int xlook, int ylook, int exactly);
// Starts one straight leg to (xcl, ycl); false when the target was near
// enough to put him on it at once.
bool WalkRuskTo(int xcl, int ycl);
// One step of the walk (the frame loop calls it when the hero walks and his
// countdown has run out). walk_speed: the player's option 0..6; tempo: RUSKTEMPO.
void HeroStep(int walk_speed, bool tempo);
// Counts the step countdown down and steps when it runs out (one frame).
void RunHeroWalk(int walk_speed, bool tempo);
// The hero's walk of a WALKTO to (x, y) owned by macro `owner`: path, correction,
// first leg. True when a walk was started.
bool StartHeroWalk(int x, int y, int16_t owner);
