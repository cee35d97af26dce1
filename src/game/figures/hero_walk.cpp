// The hero's direction, his legs and his steps along the path.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/figures/hero.h"
#include "game/script/interpreter.h"
#include "game/limits.h"
#include "game/script/play_state.h"
#include "game/walk/walk.h"
#include "game/walk/walk_local.h"
#include "scene/scene.h"

namespace {

// The hero (per scene).
HeroState g_hero;

float ScaleAt(float y) { return HeroScaleAt(y); }

void WritePositionVariables() {
  VariableTable& v = Variables();
  // Indices outside the variable table, such as -1, write nothing; positions are stored cut to
  // whole units.
  auto put = [&](int16_t index, float value) {
    if (index >= 0 && index < kMaxVariables) v.var[static_cast<size_t>(index)].value = static_cast<int16_t>(value);
  };
  put(v.ruskx, g_hero.x);
  put(v.rusky, g_hero.y);
}

// WALKTODIR's final view: -3 diagonal front facing -1, 0 front, 3 diagonal
// front, 1 profile, -4 diagonal back facing -1, 2 back, 4 diagonal back,
// anything else profile facing -1.
void ForcedView(int16_t v, int16_t& view, int16_t& facing) {
  // Facing starts at +1, so only the -3, -4 and default cases set it.
  facing = 1;
  switch (v) {
    case -3: view = kViewDiagFront, facing = -1; break;
    case 0: view = kViewFront; break;
    case 3: view = kViewDiagFront; break;
    case 1: view = kViewProfile; break;
    case -4: view = kViewDiagBack, facing = -1; break;
    case 2: view = kViewBack; break;
    case 4: view = kViewDiagBack; break;
    default: view = kViewProfile, facing = -1; break;
  }
}

// The walk is over: wake the owner, put him exactly on the target.
void EndWalk() {
  HeroState& h = g_hero;
  // Distances go back to kFarDistance for the next walk. The hero is snapped onto the target
  // because steps seldom land on it exactly. The owner is woken only when his count was raised.
  h.dist_x = h.dist_y = kFarDistance;
  h.walking = 0;
  h.escaping = 0;
  h.x = h.target_x, h.y = h.target_y;
  WritePositionVariables();
  if (h.counted && h.owner >= 0) WakeOwner(h.owner);
  h.counted = 0;
  h.owner = -1;
}

// Starts the leg to path point h.path_index, passing points that are too near.
bool NextLeg() {
  HeroState& h = g_hero;
  const WalkTrace& t = Trace();
  // WalkRuskTo refuses a point that is too near and sets skip unless it is the last path point, so
  // near points are passed; a refused last point ends the loop with false.
  while (h.path_index < t.count) {
    POS p = t.point[static_cast<size_t>(h.path_index)];
    h.skip = 0;
    if (WalkRuskTo(p.x, p.y)) return true;
    if (!h.skip) break;
    ++h.path_index;
  }
  return false;
}

bool FrontOrBack(int view) { return view == kViewFront || view == kViewBack; }

// A leg whose view changes between front or back and profile starts with the
// turning frames of that pair: the walking ones when he was already moving,
// turns at corners are not asked to stand (pointing rotation) and he wears
// the civil wardrobe; else the standing ones.
void StartLegTurn(bool was_moving) {
  HeroState& h = g_hero;
  // Only turns between front or back and profile get turning frames; diagonal changes have none.
  bool pair = (FrontOrBack(h.prev_view) && h.view == kViewProfile) ||
              (h.prev_view == kViewProfile && FrontOrBack(h.view));
  if (!pair) return;
  bool walking_frames = was_moving && !Play().point_rotate && CurrentWardrobeIndex() == kWardrobeCivil;
  MakeRotate(h.view, h.facing, h.prev_view, h.prev_facing, walking_frames ? 1 : 0);
}

}  // namespace

HeroState& Hero() { return g_hero; }
void ResetHero() { g_hero = HeroState{}; }

void ViewFromDegrees(int d, int16_t& view, int16_t& facing) {
  facing = 1;
  // Eight sectors about 45 degrees wide, centred on multiples of 45: 0 or 360 gives profile facing
  // -1, 90 front, 180 profile facing +1, 270 back, and 60 diagonal front facing -1.
  if (d <= 21) view = kViewProfile, facing = -1;
  else if (d <= 67) view = kViewDiagFront, facing = -1;
  else if (d <= 111) view = kViewFront;
  else if (d <= 157) view = kViewDiagFront;
  else if (d <= 202) view = kViewProfile;
  else if (d <= 248) view = kViewDiagBack, facing = -1;
  else if (d <= 292) view = kViewBack;
  else if (d <= 338) view = kViewDiagBack;
  else view = kViewProfile, facing = -1;
}

bool DegreesTo(float x, float y, float ref_y, int& degrees, double& radians) {
  return DegreesFrom(g_hero.x, ref_y, x, y, degrees, radians);  // no direction: the view stays
}

int16_t ScriptCoord(float v) {
  // Only NaN differs from itself, so NaN gives 0; other values are clamped into the int16 range
  // before the cast.
  if (!(v == v)) return 0;
  return static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

bool DegreesFrom(float fx, float fy, float x, float y, int& degrees, double& radians) {
  // dy is divided by kVerticalStretch first. atan only spans -90..90 degrees, so a point left of
  // the start adds pi. For dx -10 and dy 0 this gives 180; for dx 0 and negative dy, -90 wraps to
  // 270. A zero distance returns false and leaves the outputs untouched.
  double dx = static_cast<double>(x) - fx, dy = (static_cast<double>(y) - fy) / kVerticalStretch;
  if (dx == 0 && dy == 0) return false;
  double a = dx == 0 ? (dy > 0 ? kPi / 2 : -kPi / 2) : std::atan(dy / dx);
  if (x < fx) a += kPi;
  int d = static_cast<int>(a * 180 / kPi);
  if (d > 360) d -= 360;
  if (d < 0) d += 360;
  degrees = d;
  radians = a;
  return true;
}

void SetDirTo(int xlook, int ylook, int exactly) {
  // Unless exactly is set, the angle is measured from kRaisedLook times his scale above his feet;
  // a point with no direction keeps the view.
  float ref = g_hero.y - (exactly ? 0.0f : kRaisedLook * g_hero.scale);
  int d = 0;
  double a = 0;
  if (DegreesTo(static_cast<float>(xlook), static_cast<float>(ylook), ref, d, a))
    ViewFromDegrees(d, g_hero.view, g_hero.facing);
}

bool WalkRuskTo(int xcl, int ycl) {
  HeroState& h = g_hero;
  h.prev_view = h.view, h.prev_facing = h.facing;
  h.target_x = static_cast<int16_t>(xcl), h.target_y = static_cast<int16_t>(ycl);
  int d = 0;
  double a = 0;
  bool has_direction = DegreesTo(static_cast<float>(xcl), static_cast<float>(ycl), h.y, d, a);
  if (h.has_forced_view) ForcedView(h.forced_view, h.view, h.facing);
  else if (has_direction) ViewFromDegrees(d, h.view, h.facing);
  // The step is per unit of scale. sin is multiplied back by kVerticalStretch, undoing the
  // division in DegreesFrom, so the step points along the screen line to the target.
  h.step_x = static_cast<float>(h.step_length * std::cos(a));
  h.step_y = static_cast<float>(h.step_length * std::sin(a) * kVerticalStretch);
  bool near = std::fabs(xcl - h.x) < kNearLegX * h.scale && std::fabs(ycl - h.y) < kNearLegY * h.scale;
  // A step length of 0 would never reach the target: such a leg ends at once.
  if (near || !has_direction || h.step_length == 0) {
    // skip is set only below the last point, so NextLeg goes on. He lands on the point with his
    // previous view, and false means no leg started.
    if (h.path_index < Trace().count - 1) h.skip = 1;
    h.view = h.prev_view, h.facing = h.prev_facing;
    h.x = static_cast<float>(xcl), h.y = static_cast<float>(ycl);
    h.walking = 0;
    WritePositionVariables();
    return false;
  }
  // Read before walking is set, so StartLegTurn knows whether he was already moving or turning.
  bool was_moving = h.walking || h.turning;
  h.walking = 1;
  h.dist_x = h.dist_y = kFarDistance;
  StartLegTurn(was_moving);
  return true;
}

void HeroStep(int walk_speed, bool tempo) {
  HeroState& h = g_hero;
  // Escaping uses kEscapeStepDelay and tempo uses the plain step_delay. Otherwise the delay is
  // step_delay less walk_speed, but at least 1: delay 4 with speed 2 gives 2, and with speed 5 it
  // gives 1.
  h.countdown = static_cast<int16_t>(h.escaping ? kEscapeStepDelay
                                                : tempo ? h.step_delay : std::max(h.step_delay - walk_speed, 1));
  int dx = std::abs(static_cast<int>(h.x - h.target_x)), dy = std::abs(static_cast<int>(h.y - h.target_y));
  int fx = std::abs(static_cast<int>(h.step_x * kStepLookAhead * h.scale + h.x - h.target_x));
  int fy = std::abs(static_cast<int>(h.step_y * kStepLookAhead * h.scale + h.y - h.target_y));
  // fx and fy are the distances to the target after a look-ahead step. When either is larger than
  // the last one, he is moving away, so the next leg starts or the walk ends.
  if (fx > h.dist_x || fy > h.dist_y) {
    ++h.path_index;
    if (!NextLeg()) EndWalk();
    return;
  }
  h.dist_x = dx, h.dist_y = dy;
  if (!h.perspective_off) h.scale = ScaleAt(h.y);
  h.x += h.step_x * h.scale;
  h.y += h.step_y * h.scale;
  WritePositionVariables();
}

void RunHeroWalk(int walk_speed, bool tempo) {
  HeroState& h = g_hero;
  if (!h.walking || h.turning) return;
  // A step falls when the countdown reaches 0 or already was 0: from 2, the first frame leaves 1
  // and the second steps.
  if (h.countdown > 0 && --h.countdown > 0) return;
  HeroStep(walk_speed, tempo);
}

bool StartHeroWalk(int x, int y, int16_t owner) {
  HeroState& h = g_hero;
  h.has_forced_view = 0;
  if (!h.placed) h.placed = 1, SetDirTo(x, y, 1);
  POS start{walk_internal::Clamp16(static_cast<int64_t>(h.x)), walk_internal::Clamp16(static_cast<int64_t>(h.y))};
  POS target{walk_internal::Clamp16(x), walk_internal::Clamp16(y)};
  bool found = FindWay(start, target);
  bool corrected = false;
  // With no way and walk areas present, the start moves to the nearest walkable point and the
  // search runs once more.
  if (!found && Scene().walk_count > 0) {
    NearestWalkablePoint(start.x, start.y, start.x, start.y);
    corrected = true;
    found = FindWay(start, target);
  }
  h.owner = owner;
  h.counted = 0;
  bool started = false;
  // With no way, the trace is emptied, so a too-near target ends the walk at once.
  if (!found) {
    Trace().count = 0;
    h.path_index = 0;
    started = WalkRuskTo(x, y);
  } else {
    CorrectTrace(0);
    if (corrected) walk_internal::InsertPoint(0, {walk_internal::Clamp16(static_cast<int64_t>(h.x)),
                                                  walk_internal::Clamp16(static_cast<int64_t>(h.y))});
    h.path_index = 1;
    started = NextLeg();
  }
  return started;
}
