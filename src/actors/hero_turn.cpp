// Turns on the spot. A view and facing is an angle: front 0, diagonal front
// 45, profile 90, diagonal back 135, back 180 degrees, on the facing's side
// (+ for facing +1). A turn passes the turning frames whose angles lie
// between the old and the new one: 30, 60, 120 and 150 degrees. Half turns go
// from front to back over the +1 side and from profile to profile over the
// front (+1 to -1) or the back (-1 to +1).
//
// A walking turn in the civil wardrobe keeps these frame numbers in its list
// but shows the transition series: each quarter-turn frame (2, 3, 4, 5 away
// from the front, 10, 9, 7, 6 toward it) its own "OBPL" group of four
// pictures, the turn across the front from profile to profile "PROPRO", and
// half turns between front and back "OBPLFB" / "OBPLBF", two pictures per
// entry. A turn with a picture missing (named when the wardrobe was read) is
// not played: the new view is taken at once.
#include <cstdlib>

#include "actors/hero.h"
#include "actors/interpreter.h"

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

// The "OBPL" group of a walking quarter-turn frame, -1 for other frames.
int QuarterGroup(int frame) {
  for (int i = 0; i < 4; ++i) {
    if (frame == kWalkAway[i]) return 2 * i;
    if (frame == kWalkToward[i]) return 2 * i + 1;
  }
  return -1;
}

// Gives the entries of a civil walking turn their transition pictures.
void UseTransitions(TurnEntry* list, int n, int a0) {
  bool half = n == 4 && (a0 == 0 || a0 == 180);
  for (int k = 0; k < n; ++k) {
    TurnEntry& e = list[k];
    if (e.frame == kWalkAcrossFront) {
      e.series = kSeriesProfile, e.first = 0, e.count = kHalfTurnPictures;
    } else if (half) {
      e.series = a0 == 0 ? kSeriesFrontBack : kSeriesBackFront;
      e.count = kHalfTurnPictures / 4;
      e.first = static_cast<int16_t>(k * e.count);
    } else if (int g = QuarterGroup(e.frame); g >= 0) {
      e.series = static_cast<int16_t>(kSeriesQuarter + g), e.first = 0, e.count = kQuarterPictures;
    }
  }
}

// True when every picture the turn would show is there.
bool TurnDrawable(const TurnEntry* list, int n) {
  for (int k = 0; k < n; ++k) {
    TurnEntry e = list[k];
    for (int i = 0; i < e.count; ++i, ++e.first) {
      const HeroPicture* p = TurnPicture(e);
      if (p == nullptr || p->image.empty()) return false;
      if (e.series < 0) break;
    }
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
  for (int k = 1; k < std::abs(d) && n < kMaxTurnEntries; ++k) {
    int a = Normal(a0 + step * k);
    int yaw = std::abs(a);
    for (int i = 0; i < 4; ++i) {
      if (yaw != kFrameYaws[i]) continue;
      bool away = (a > 0) == (step > 0);  // the angle's size grows
      int facing = a > 0 ? 1 : -1;
      if (oldgo) list[n++] = {static_cast<int16_t>(away ? kWalkAway[i] : kWalkToward[i]), static_cast<int16_t>(-facing)};
      else list[n++] = {static_cast<int16_t>(away ? kStandAway[i] : kStandToward[i]), static_cast<int16_t>(facing)};
    }
  }
  if (oldgo && std::abs(a0) == 90 && std::abs(a1) == 90)
    list[0] = {kWalkAcrossFront, static_cast<int16_t>(mns)}, n = 1;  // profile to profile while walking
  if (oldgo && CurrentWardrobeIndex() == kWardrobeCivil) UseTransitions(list, n, a0);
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
  h.turn_pos = h.turn_sub = 0;
  h.turning = h.turn_count > 0;
}

const HeroPicture* TurnPicture(const TurnEntry& e) {
  const WardrobeSet& w = CurrentWardrobe();
  if (e.series < 0) {
    return e.frame >= 1 && e.frame <= static_cast<int>(w.turn.size()) ? &w.turn[static_cast<size_t>(e.frame - 1)] : nullptr;
  }
  if (e.series >= kTransitionSeries) return nullptr;
  const std::vector<HeroPicture>& series = w.transition[static_cast<size_t>(e.series)];
  return e.first >= 0 && e.first < static_cast<int>(series.size()) ? &series[static_cast<size_t>(e.first)] : nullptr;
}

bool StepTurn(TurnEntry& shown) {
  HeroState& h = Hero();
  if (!h.turning) return false;
  if (h.turn_pos < h.turn_count) {
    shown = h.turn[static_cast<size_t>(h.turn_pos)];
    if (shown.series >= 0) {
      shown.first = static_cast<int16_t>(shown.first + h.turn_sub);
      shown.count = 1;
      if (++h.turn_sub < h.turn[static_cast<size_t>(h.turn_pos)].count) return true;
    }
    h.turn_sub = 0;
    ++h.turn_pos;
    return true;
  }
  h.turning = 0;
  h.turn_count = h.turn_pos = h.turn_sub = 0;
  h.view = h.turn_view;
  h.facing = h.turn_facing;
  if (h.turn_owner >= 0) WakeOwner(h.turn_owner);
  h.turn_owner = -1;
  return false;
}
