// A person's walk: the direction of a leg, the walking set it is drawn with
// (with the fallbacks to neighbouring or mirrored sets), and its steps.
#include <array>
#include <cmath>
#include <cstdlib>

#include "game/figures/hero.h"
#include "game/script/interpreter.h"
#include "game/limits.h"
#include "game/figures/person.h"
#include "scene/scene.h"
#include "scene/scene_diagnostics.h"

namespace {

// The sets tried, in order, when a direction has none; a negative entry is
// the mirrored set of the direction's absolute value.
constexpr int kNoFallback = 100;  // the end of a row
constexpr std::array<std::array<int, 5>, kDirections> kFallbacks = {{
    {1, 7, kNoFallback},
    {-7, 0, 2, -6, kNoFallback},
    {-6, 1, 3, -5, -7},
    {-5, 2, 4, -6, kNoFallback},
    {3, 5, kNoFallback},
    {-3, 4, 6, -2, kNoFallback},
    {-2, 5, 7, -1, -3},
    {-1, 0, 6, -2, kNoFallback},
}};

bool HasSet(int index, int direction) {
  const Person& p = Scene().person[static_cast<size_t>(index)];
  if (direction < 0 || direction >= kDirections || p.frames_per_direction <= 0) return false;
  return !p.frame[static_cast<size_t>(direction)][0].image.empty();
}

void ReportNoSet(int index) {
  PersonState& p = PersonAt(index);
  if (p.no_set_reported) return;
  p.no_set_reported = 1;
  const Person& person = Scene().person[static_cast<size_t>(index)];
  SceneReport(Severity::Loud, person.name,
                    std::string("person ") + person.name + " has no walking frames: it stands where it is sent");
}

// The person stands on (x, y) at once.
void PutOn(int index, int x, int y) {
  PersonState& p = PersonAt(index);
  p.x = static_cast<float>(x), p.y = static_cast<float>(y);
  p.walking = 0;
  p.facing = p.prev_facing;
  RescalePerson(index);
}

}  // namespace

int PersonDirectionFromDegrees(int d) {
  if (d >= 22 && d <= 67) return 7;
  if (d >= 67 && d <= 112) return 0;
  if (d >= 112 && d <= 157) return 1;
  if (d >= 157 && d <= 202) return 2;
  if (d >= 202 && d <= 248) return 3;
  if (d >= 248 && d <= 292) return 4;
  if (d >= 292 && d <= 338) return 5;
  return 6;
}

bool ChooseWalkingSet(int index, int want, int16_t& direction, int16_t& facing) {
  if (!IsScenePerson(index)) return false;
  if (want < 0 || want >= kDirections) want = 0;
  facing = 1;
  if (HasSet(index, want)) {
    direction = static_cast<int16_t>(want);
    return true;
  }
  for (int entry : kFallbacks[static_cast<size_t>(want)]) {
    if (entry == kNoFallback) break;
    if (!HasSet(index, std::abs(entry))) continue;
    direction = static_cast<int16_t>(std::abs(entry));
    facing = static_cast<int16_t>(entry < 0 ? -1 : 1);
    return true;
  }
  // None of the listed ones: any set the person has, drawn as it is.
  for (int d = 0; d < kDirections; ++d) {
    if (!HasSet(index, d)) continue;
    direction = static_cast<int16_t>(d);
    return true;
  }
  return false;
}

bool WalkTo(int index, int xcl, int ycl) {
  if (!IsScenePerson(index)) return false;
  PersonState& p = PersonAt(index);
  p.target_x = static_cast<int16_t>(xcl), p.target_y = static_cast<int16_t>(ycl);
  p.prev_facing = p.facing;
  p.still_frame = -1;
  p.keep_pose = 0;
  int d = 0;
  double a = 0;
  bool has_direction = DegreesFrom(p.x, p.y, static_cast<float>(xcl), static_cast<float>(ycl), d, a);
  int want = PersonDirectionFromDegrees(d);
  if (p.forced_direction >= 0 && p.forced_direction < kDirections) want = p.forced_direction;
  else if (p.dir_walk >= 0 && p.dir_walk < kDirections) want = p.dir_walk;
  int16_t direction = p.direction, facing = 1;
  bool has_set = ChooseWalkingSet(index, want, direction, facing);
  if (!has_set) ReportNoSet(index);
  // Already there, a step length that would never arrive, or nothing to
  // walk with: the person stands on the target at once.
  if (!has_direction || p.step_length == 0 || !has_set) {
    if (has_set) p.direction = direction, p.prev_facing = facing;
    PutOn(index, xcl, ycl);
    return false;
  }
  p.direction = direction;
  p.facing = facing;
  p.step_x = static_cast<float>(p.step_length * std::cos(a));
  p.step_y = static_cast<float>(p.step_length * std::sin(a) * kVerticalStretch);
  p.walking = 1;
  p.dist_x = p.dist_y = kFarDistance;
  p.countdown = 0;
  return true;
}

void EndPersonWalk(int index) {
  if (!IsScenePerson(index)) return;
  PersonState& p = PersonAt(index);
  p.dist_x = p.dist_y = kFarDistance;
  p.walking = 0;
  p.forced_direction = -1;
  p.x = p.target_x, p.y = p.target_y;
  RescalePerson(index);
  if (p.counted && p.owner >= 0) WakeOwner(p.owner);
  p.counted = 0;
  p.owner = -1;
}

void RunPersonWalk(int index) {
  if (!IsScenePerson(index)) return;
  PersonState& p = PersonAt(index);
  if (!p.walking) return;
  if (p.countdown > 0 && --p.countdown > 0) return;
  p.countdown = static_cast<int16_t>(std::max<int>(p.step_delay, 1));
  int dx = std::abs(static_cast<int>(p.x - p.target_x)), dy = std::abs(static_cast<int>(p.y - p.target_y));
  int fx = std::abs(static_cast<int>(p.step_x * kStepLookAhead * p.scale + p.x - p.target_x));
  int fy = std::abs(static_cast<int>(p.step_y * kStepLookAhead * p.scale + p.y - p.target_y));
  if (fx > p.dist_x || fy > p.dist_y) {
    EndPersonWalk(index);
    return;
  }
  p.dist_x = dx, p.dist_y = dy;
  RescalePerson(index);
  p.x += p.step_x * p.scale;
  p.y += p.step_y * p.scale;
}
