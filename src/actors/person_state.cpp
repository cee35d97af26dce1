// The persons' table of figure state.
#include "actors/person.h"

#include <cstddef>

namespace {

// Per scene: every person's figure state.
std::array<PersonState, kMaxPersons> g_persons;

}  // namespace

PersonState& PersonAt(int index) {
  static PersonState spare;
  if (index < 0 || index >= kMaxPersons) return spare = PersonState{};
  return g_persons[static_cast<std::size_t>(index)];
}

void ResetPersons() { g_persons = {}; }

int PersonFootY(int index) { return static_cast<int>(PersonAt(index).y); }
