// Turns on the spot. A view and facing is an angle: front 0, diagonal front
// 45, profile 90, diagonal back 135, back 180 degrees, on the facing's side
// (+ for facing +1). A turn passes the turning frames whose angles lie
// between the old and the new one: 30, 60, 120 and 150 degrees. Half turns go
// from front to back over the +1 side and from profile to profile over the
// front (+1 to -1) or the back (-1 to +1).
//
// A walking turn in the civil wardrobe keeps these frame numbers in its list
// but shows pictures of the transition series, one per entry so the turn
// lasts as long: a quarter-turn frame the "OBPL" picture nearest its angle in
// the group of its 45-degree step (groups 0 to 3 turning away from the front,
// 4 to 7 back toward it, four pictures at 1/5 .. 4/5 of the step), the turn
// across the front from profile to profile the middle "PROPRO" picture, and
// half turns between front and back the "OBPLFB" / "OBPLBF" picture nearest
// the angle (20 degrees apart). A turn with a picture missing (named when the
// wardrobe was read) is not played: the new view is taken at once.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/figures/hero.h"
#include "game/script/interpreter.h"

namespace {

constexpr int kYaw[kHeroViews] = {0, 90, 180, 45, 135};  // by view
constexpr int kFrameYaws[4] = {30, 60, 120, 150};

// Standing frames: turning away from the front (the angle grows) and toward it.
constexpr int kStandAway[4] = {17, 18, 19, 20};
constexpr int kStandToward[4] = {16, 15, 14, 13};
// Walking frames (the facing is the mirror one).
constexpr int kWalkAway[4] = {2, 3, 4, 5};
constexpr int kWalkToward[4] = {10, 9, 7, 6};
constexpr int kWalkAcrossFront = 8;

constexpr int kStepDegrees = 45;      // a quarter-turn group covers one such step
constexpr int kHalfTurnDegrees = 20;  // between two half-turn pictures
constexpr int kAcrossFrontPicture = 4;

// The transition picture of a civil walking turn entry at angle `yaw` (30,
// 60, 120 or 150), turning away from the front or toward it.
void QuarterPicture(TurnEntry& e, int yaw, bool away) {
  int step = yaw / kStepDegrees;
  int from = away ? step * kStepDegrees : (step + 1) * kStepDegrees;
  double fraction = std::abs(yaw - from) / static_cast<double>(kStepDegrees);
  e.series = static_cast<int16_t>(kSeriesQuarter + (away ? step : kQuarterGroups - 1 - step));
  e.picture = static_cast<int16_t>(std::clamp(static_cast<int>(std::lround(5 * fraction)) - 1, 0, kQuarterPictures - 1));
}

// The half-turn picture at angle `yaw` from the front (front to back) or from the back.
void HalfTurnPicture(TurnEntry& e, int yaw, bool from_front) {
  int travelled = from_front ? yaw : 180 - yaw;
  e.series = from_front ? kSeriesFrontBack : kSeriesBackFront;
  e.picture = static_cast<int16_t>(
      std::clamp(static_cast<int>(std::lround(travelled / static_cast<double>(kHalfTurnDegrees))) - 1, 0, kHalfTurnPictures - 1));
}

// True when every picture the turn would show is there.
bool TurnDrawable(const TurnEntry* list, int n) {
  for (int k = 0; k < n; ++k) {
    const HeroPicture* p = TurnPicture(list[k]);
    if (p == nullptr || p->image.empty()) return false;
  }
  return true;
}

int AngleOf(int view, int facing) {
  int yaw = view >= 0 && view < kHeroViews ? kYaw[view] : 0;
  return yaw == 0 || yaw == 180 ? yaw : (facing < 0 ? -yaw : yaw);
}

// Signed travel from a0 to a1 (degrees, -180..180), ties broken as the header says.
int Travel(int a0, int a1) {
  int d = a1 - a0;
  while (d > 180) d -= 360;
  while (d <= -180) d += 360;
  if (d == 180 || d == -180) {
    if (a0 == 0) return 180;    // front to back over the +1 side
    if (a0 == 180) return -180; // back to front over the +1 side
    return -180;                // profile to profile: decreasing
  }
  return d;
}

int Normal(int a) {
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  return a;
}

}  // namespace

int MakeRotate(int kierunek, int mns, int oldkierunek, int oldmns, int oldgo) {
  if (kierunek == oldkierunek && mns == oldmns) return 0;
  if (!CurrentWardrobe().loaded) return 0;  // no turning pictures: the new view at once
  int a0 = AngleOf(oldkierunek, oldmns), a1 = AngleOf(kierunek, mns);
  int d = Travel(a0, a1);
  if (d == 0) return 0;
  TurnEntry list[kMaxTurnEntries];
  int n = 0;
  int step = d > 0 ? 1 : -1;
  bool transitions = oldgo && CurrentWardrobeIndex() == kWardrobeCivil;
  bool half = std::abs(d) == 180 && (a0 == 0 || a0 == 180);
  for (int k = 1; k < std::abs(d) && n < kMaxTurnEntries; ++k) {
    int a = Normal(a0 + step * k);
    int yaw = std::abs(a);
    for (int i = 0; i < 4; ++i) {
      if (yaw != kFrameYaws[i]) continue;
      bool away = (a > 0) == (step > 0);  // the angle's size grows
      int facing = a > 0 ? 1 : -1;
      if (oldgo) list[n] = {static_cast<int16_t>(away ? kWalkAway[i] : kWalkToward[i]), static_cast<int16_t>(-facing)};
      else list[n] = {static_cast<int16_t>(away ? kStandAway[i] : kStandToward[i]), static_cast<int16_t>(facing)};
      if (transitions && half) HalfTurnPicture(list[n], yaw, a0 == 0);
      else if (transitions) QuarterPicture(list[n], yaw, away);
      ++n;
    }
  }
  if (oldgo && std::abs(a0) == 90 && std::abs(a1) == 90) {  // profile to profile while walking
    list[0] = {kWalkAcrossFront, static_cast<int16_t>(mns)}, n = 1;
    if (transitions) list[0].series = kSeriesProfile, list[0].picture = kAcrossFrontPicture;
  }
  HeroState& h = Hero();
  h.turn_view = static_cast<int16_t>(kierunek);
  h.turn_facing = static_cast<int16_t>(mns);
  if (n == 0) return 0;
  if (!TurnDrawable(list, n)) return 0;
  DataRot(n, list);
  return n;
}

void DataRot(int n, const TurnEntry* entries) {
  if (n > 200) n -= 200;
  HeroState& h = Hero();
  h.turn_count = static_cast<int16_t>(n < 0 ? 0 : (n > kMaxTurnEntries ? kMaxTurnEntries : n));
  for (int i = 0; i < h.turn_count; ++i) h.turn[static_cast<size_t>(i)] = entries[i];
  h.turn_pos = 0;
  h.turning = h.turn_count > 0;
}

const HeroPicture* TurnPicture(const TurnEntry& e) {
  const WardrobeSet& w = CurrentWardrobe();
  if (e.series < 0) {
    return e.frame >= 1 && e.frame <= static_cast<int>(w.turn.size()) ? &w.turn[static_cast<size_t>(e.frame - 1)] : nullptr;
  }
  if (e.series >= kTransitionSeries) return nullptr;
  const std::vector<HeroPicture>& series = w.transition[static_cast<size_t>(e.series)];
  return e.picture >= 0 && e.picture < static_cast<int>(series.size()) ? &series[static_cast<size_t>(e.picture)] : nullptr;
}

bool StepTurn(TurnEntry& shown) {
  HeroState& h = Hero();
  if (!h.turning) return false;
  if (h.turn_pos < h.turn_count) {
    shown = h.turn[static_cast<size_t>(h.turn_pos++)];
    return true;
  }
  h.turning = 0;
  h.turn_count = h.turn_pos = 0;
  h.view = h.turn_view;
  h.facing = h.turn_facing;
  if (h.turn_owner >= 0) WakeOwner(h.turn_owner);
  h.turn_owner = -1;
  return false;
}
