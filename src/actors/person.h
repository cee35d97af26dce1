#pragma once
// The scene's persons as figures: where each stands, how it walks and shows.
#include <array>
#include <cstdint>

#include "scene/limits.h"

// One person of the scene (per scene: ResetPersons at scene start).
struct PersonState {
  float x = 0, y = 0;
  float scale = 1.0f;
  int16_t facing = 1;
  int16_t direction = 0;     // walking direction 0 down .. 7 down-right
  uint8_t shown = 0;
  uint8_t walking = 0;
  int16_t target_x = 0, target_y = 0;
  float step_x = 0, step_y = 0;
  uint16_t step_length = 0;  // SETPERSONDATA par3
  int16_t step_delay = 1;    // SETPERSONDATA par1
  int16_t countdown = 0;
  int dist_x = 10000, dist_y = 10000;
  int16_t owner = -1;        // macro woken when the walk ends
  uint8_t counted = 0;
  uint8_t check_distance = 0;  // CHKDISTANCE
};
PersonState& PersonAt(int index);
void ResetPersons();
// The person's foot Y (its position), for the depth order of figures.
int PersonFootY(int index);
