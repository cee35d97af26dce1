#pragma once
// The scene's persons as figures: where each stands, how it walks and shows.
#include <array>
#include <cstdint>

#include "scene/limits.h"

// One person of the scene (per scene: ResetPersons at scene start).
struct PersonState {
  float x = 0, y = 0;
  float scale = 1.0f;
  int16_t facing = 1;        // +1 the set as drawn, -1 the mirrored set
  int16_t direction = 0;     // walking direction 0 down .. 7 down-right (the set shown)
  uint8_t shown = 0;         // placed by a script: drawn unless hidden
  uint8_t hidden = 0;        // HIDE: not drawn until a script shows it again
  uint8_t walking = 0;
  int16_t target_x = 0, target_y = 0;
  float step_x = 0, step_y = 0;
  uint16_t step_length = 0;  // SETPERSONDATA par3
  int16_t step_delay = 1;    // SETPERSONDATA par1: frames between steps
  int16_t countdown = 0;     // frames until the next step
  int dist_x = 10000, dist_y = 10000;  // distances remembered from the previous step
  int16_t owner = -1;        // macro woken when the walk ends
  uint8_t counted = 0;       // the owner's pending count was raised for the walk
  uint8_t check_distance = 0;  // CHKDISTANCE
  int16_t prev_facing = 1;   // the facing before the present leg
  int16_t forced_direction = -1;  // WALKTODIR's direction for the present walk, -1 none
  int16_t dir_walk = -1;     // SETDIRWALK: 0 .. 7 replaces every walk's direction, else free
  uint8_t check_priority = 1;  // SETCHKPRIOR: 0 keeps the drawing order scripts gave it
  // Perspective: scale = (y - horizon) x factor / (base_y - horizon), clamped.
  int16_t horizon = 0;       // SETPERSPY (the scene's horizon at load)
  int16_t base_y = 0;        // SETPERSONDATA par2 (the scene's reference line until given)
  float factor = 0;          // SETPERSONDATA parf1 (the scene's factor until given)
  uint8_t no_perspective = 0;
  uint8_t fixed_scale = 0;   // factor 2.0: scale 1.0 wherever it stands
  int16_t still_frame = -1;  // SHOWFRAME / SETFRAME: frame shown while standing, -1 the first
  int16_t frame = 0;         // frame of the walking set shown
  int16_t frame_countdown = 0;
  uint8_t step_flag = 0;     // footstep alternation: clear plays "KROK2.SND"
  uint8_t no_set_reported = 0;  // "no walking set" was reported for this person
  // The person's insertion (RUNINSERTION, INITFIRST): its lines shown one per
  // insertion frame delay from PersonInsertion(index) until its end.
  uint8_t insertion = 0;
  int16_t insertion_owner = -1;   // macro woken when it ends
  uint8_t insertion_counted = 0;  // the owner's pending count was raised for it
  int16_t insertion_countdown = 0;
  uint8_t keep_pose = 0;  // the insertion's last picture stays until a frame, a walk or STAY is asked for
};
PersonState& PersonAt(int index);
void ResetPersons();
// The person's foot Y (its position), for the depth order of figures.
int PersonFootY(int index);
// True for an index of the scene's person table.
bool IsScenePerson(int index);
// Recomputes the person's scale at its position (the perspective rule;
// 1.0 when its scale is fixed, untouched without perspective).
void RescalePerson(int index);
// The person's perspective data from SETPERSONDATA: step delay, base Y,
// step length and factor (3.0 no perspective, 2.0 the fixed scale 1.0).
void SetPersonData(int index, int16_t delay, int16_t base_y, uint16_t step_length, float factor);

// ---- Walking (person_walk.cpp) ----

// The walking direction for an angle in whole degrees (0 to 360, Y down).
int PersonDirectionFromDegrees(int degrees);
// The walking set for direction `want` of person `index` by the fallback
// table: the direction whose frames are drawn and the facing (-1: mirrored);
// false when the person has no set for it nor any other.
bool ChooseWalkingSet(int index, int want, int16_t& direction, int16_t& facing);
// WalkTo: starts one straight leg of person `index` to (xcl, ycl); false when
// no walk started (already there, step length 0, no walking set): the person
// then stands on the target.
bool WalkTo(int index, int xcl, int ycl);
// One frame of the person's walk: counts its step countdown down and steps.
void RunPersonWalk(int index);
// The walk is over: on the target, standing, its owner macro woken.
void EndPersonWalk(int index);
