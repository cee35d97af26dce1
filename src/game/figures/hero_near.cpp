// Keeping distance from persons: the too-near test and the escape walk.
#include <algorithm>
#include <cmath>

#include "game/figures/hero.h"
#include "game/figures/person.h"
#include "game/walk/walk.h"

namespace {

// The person with its distance check on that stands nearest to the hero
// within 200 x scale, or -1.
int NearestTooNear() {
  const HeroState& h = Hero();
  int nearest = -1;
  double best = kTooNear * h.scale;
  for (int i = 0; i < Scene().person_count && i < kMaxPersons; ++i) {
    const PersonState& p = PersonAt(i);
    if (!p.check_distance) continue;
    double d = std::hypot(p.x - h.x, p.y - h.y);
    if (d < best) best = d, nearest = i;
  }
  return nearest;
}

struct Candidate {
  int x, y;
  double preference;  // distance from the person: farther is better
};

}  // namespace

bool TooNearToPersons() { return NearestTooNear() >= 0; }

void ReactionIfTooNear() {
  HeroState& h = Hero();
  if (h.escaping) return;
  int person = NearestTooNear();
  if (person < 0) return;
  const PersonState& p = PersonAt(person);
  double away = std::atan2(h.y - p.y, h.x - p.x);
  double reach = kEscapeReach * h.scale;
  // Straight away from the person, half right and half left of that, and to the sides.
  const double turns[4] = {0, kPi / 4, -kPi / 4, kPi / 2};
  Candidate c[4];
  for (int i = 0; i < 4; ++i) {
    int x = static_cast<int>(h.x + reach * std::cos(away + turns[i]));
    int y = static_cast<int>(h.y + reach * std::sin(away + turns[i]));
    c[i] = {x, y, std::hypot(x - p.x, y - p.y)};
  }
  std::stable_sort(c, c + 4, [](const Candidate& a, const Candidate& b) { return a.preference > b.preference; });
  for (const Candidate& k : c) {
    if (InWalkArea(k.x, k.y) == 0 || PointInAnySecArea(k.x, k.y, nullptr)) continue;
    if (StartHeroWalk(k.x, k.y, -1)) {
      h.escaping = 1;
      return;
    }
  }
  StandInView(h.view);
}
