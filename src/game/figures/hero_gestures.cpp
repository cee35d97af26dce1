// The hero's gestures: the global insertions of his idle animation and of
// the EXTRA actions 7 and 9, chosen by view, wardrobe and chance.
#include "game/figures/hero.h"
#include "game/figures/insertion.h"

namespace {

// Facing-free gestures of the civil wardrobe by view (front is chosen apart).
HeroGesture CivilGesture(int view, int r, bool coin) {
  switch (view) {
    case kViewProfile: return {"KLPRO", 1.0f};
    case kViewBack: return {"KLTYL", 0.975f};
    case kViewDiagFront:
      if (coin) return {"MONETA", 0.98f};
      return {r % 2 ? "34PKL" : "MONETA", 0.98f};
    case kViewDiagBack: return {"34TKL", 1.0f};
    default: return {};
  }
}

}  // namespace

HeroGesture IdleGesture(int view, int r, bool armed_set) {
  if (view == kViewFront) return r % 2 == 0 && armed_set ? HeroGesture{"KOLT", 0.985f} : HeroGesture{"KLFR", 0.97f};
  return CivilGesture(view, r, false);
}

HeroGesture ExtraGesture(int view, int r, bool military, bool colt, bool coin) {
  if (military) return view == kViewDiagFront ? HeroGesture{"MOW34", 1.0f} : HeroGesture{};
  if (view == kViewFront) {
    if (coin || (r % 2 == 0 && colt)) return {"KOLT", 0.985f};
    return {"KLFR", 0.97f};
  }
  if (view == kViewDiagFront && !coin) return {"34PKL", 0.98f};
  return CivilGesture(view, r, coin);
}
