// The persons' table of figure state and their perspective scale.
#include <cstddef>

#include "game/script/interpreter.h"
#include "game/figures/person.h"
#include "game/figures/person.h"
#include "game/walk/walk.h"
#include "scene/scene.h"

namespace {

// Per scene: every person's figure state.
std::array<PersonState, kMaxPersons> g_persons;

// SetPersonData compares the factor with this exactly; an equal factor switches perspective off
// and is never stored as the factor.
constexpr float kNoPerspectiveFactor = 3.0f;
constexpr float kFixedScaleFactor = 2.0f;

}  // namespace

PersonState& PersonAt(int index) {
  static PersonState spare;
  // An index outside the table gets a spare that is reset to defaults on each call, so writes
  // through it are dropped.
  if (index < 0 || index >= kMaxPersons) return spare = PersonState{};
  return g_persons[static_cast<std::size_t>(index)];
}

// Until a script gives a person data of its own, it follows the scene's
// perspective like the hero.
void ResetPersons() {
  g_persons = {};
  const SceneTables& s = Scene();
  // Persons past the scene's count keep PersonState's defaults, including a factor of 0.
  for (int i = 0; i < s.person_count && i < kMaxPersons; ++i) {
    PersonState& p = g_persons[static_cast<std::size_t>(i)];
    p.horizon = s.person[static_cast<std::size_t>(i)].horizon;
    p.base_y = s.perspective.reference;
    p.factor = s.perspective.factor;
    p.no_perspective = 0;
  }
}

int PersonFootY(int index) { return static_cast<int>(PersonAt(index).y); }

bool IsScenePerson(int index) { return index >= 0 && index < Scene().person_count && index < kMaxPersons; }

void RescalePerson(int index) {
  if (!IsScenePerson(index)) return;
  PersonState& p = PersonAt(index);
  // Checked before no_perspective, so a fixed scale wins when both are set.
  if (p.fixed_scale) {
    p.scale = 1.0f;
    return;
  }
  // Without perspective the scale keeps whatever value it last had.
  if (p.no_perspective) return;
  p.scale = static_cast<float>(PerspectiveScale(p.y, p.horizon, p.factor, p.base_y));
}

void SetPersonData(int index, int16_t delay, int16_t base_y, uint16_t step_length, float factor) {
  if (!IsScenePerson(index)) return;
  PersonState& p = PersonAt(index);
  p.step_delay = delay;
  p.base_y = base_y;
  p.step_length = step_length;
  p.no_perspective = factor == kNoPerspectiveFactor;
  p.fixed_scale = factor == kFixedScaleFactor;
  // A marker factor of 3.0 or 2.0 leaves the earlier factor in place, the scene's or one given
  // before.
  if (!p.no_perspective && !p.fixed_scale) p.factor = factor;
  // Rescaling at once applies the new base Y and factor at the person's present position.
  RescalePerson(index);
}
