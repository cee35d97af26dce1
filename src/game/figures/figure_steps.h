#pragma once
// The persons' footstep tables that WALKEFFECT fills: per person, entries of
// a sound and two values, read by the persons' walking.
#include <cstdint>

// One footstep entry of a person (per scene: ResetFigureSteps at scene start).
struct PersonStep {
  uint8_t set = 0;
  int16_t effect = -1;
  int16_t value2 = 0;  // WALKEFFECT par2
  int16_t value6 = 0;  // WALKEFFECT par6
};

void ResetFigureSteps();
// Entry `entry` of person `person`'s table: set to (effect, value2, value6),
// or cleared when `clear`. False for a person or entry outside the table.
bool SetPersonStep(int person, int entry, bool clear, int effect, int value2, int value6);
// Entry `entry` of person `person`'s table; an unset entry outside the table.
const PersonStep& PersonStepAt(int person, int entry);
