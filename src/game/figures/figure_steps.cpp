// The persons' footstep tables.
#include "game/figures/figure_steps.h"

#include <array>

#include "game/limits.h"
#include "scene/limits.h"

namespace {

// Per scene: every person's footstep entries.
std::array<std::array<PersonStep, kPersonStepEntries>, kMaxPersons> g_steps;

// Both indices must lie inside the table; SetPersonStep and PersonStepAt check here before they
// index g_steps.
bool Inside(int person, int entry) {
  return person >= 0 && person < kMaxPersons && entry >= 0 && entry < kPersonStepEntries;
}

}  // namespace

void ResetFigureSteps() { g_steps = {}; }

bool SetPersonStep(int person, int entry, bool clear, int effect, int value2, int value6) {
  if (!Inside(person, entry)) return false;
  PersonStep& s = g_steps[static_cast<size_t>(person)][static_cast<size_t>(entry)];
  // The entry is reset first, so a clear leaves it at the defaults (set 0, effect -1) and a new
  // setting keeps no old values.
  s = PersonStep{};
  if (clear) return true;
  s.set = 1;
  s.effect = static_cast<int16_t>(effect);
  s.value2 = static_cast<int16_t>(value2);
  s.value6 = static_cast<int16_t>(value6);
  return true;
}

const PersonStep& PersonStepAt(int person, int entry) {
  // This is a function-local static, so the reference returned for an outside index stays valid.
  static const PersonStep unset;
  return Inside(person, entry) ? g_steps[static_cast<size_t>(person)][static_cast<size_t>(entry)] : unset;
}
