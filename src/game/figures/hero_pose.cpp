// The hero's standing poses.
#include <cstring>

#include "game/figures/hero.h"

// Looks the code up by exact match among the eight pose names. The defaults are written first, so
// null or an unknown code leaves the front view facing +1. "RD" gives diagonal front facing -1.
void PoseOf(const char* dir, int16_t& view, int16_t& facing) {
  struct Pose {
    const char* name;
    int16_t view, facing;
  };
  static constexpr Pose kPoses[] = {{"D", kViewFront, 1},     {"U", kViewBack, 1},       {"L", kViewProfile, 1},
                                    {"R", kViewProfile, -1},  {"LD", kViewDiagFront, 1}, {"RD", kViewDiagFront, -1},
                                    {"LU", kViewDiagBack, -1}, {"RU", kViewDiagBack, 1}};
  view = kViewFront, facing = 1;
  if (dir == nullptr) return;
  for (const Pose& p : kPoses)
    if (std::strcmp(dir, p.name) == 0) {
      view = p.view, facing = p.facing;
      return;
    }
}

void StayRusk(const char* dir, bool with_show) {
  HeroState& h = Hero();
  PoseOf(dir, h.view, h.facing);
  h.placed = 1;
  h.still_frame = -1;
  h.walking = 0;
  h.turning = 0;
  if (with_show && !h.perspective_off) h.scale = HeroScaleHere();
}

void StandInView(int view) {
  HeroState& h = Hero();
  if (view >= kViewFront && view <= kViewDiagBack) h.view = static_cast<int16_t>(view);
  h.still_frame = -1;
  h.walking = 0;
  h.turning = 0;
  h.placed = 1;
}

// A trailing '*' takes the pose at once, and an unplaced hero also gets it at once. The name is
// cut to seven characters so the zeroed buffer stays terminated. Otherwise the new pose goes in
// first, and MakeRotate compares it with the old one and returns the turn's frame count, 0 when
// there is none.
int StayF(const char* name, int16_t) {
  char pose[8] = {};
  size_t n = name ? std::strlen(name) : 0;
  bool at_once = n > 0 && name[n - 1] == '*';
  if (at_once) --n;
  std::memcpy(pose, name ? name : "", n < sizeof pose - 1 ? n : sizeof pose - 1);
  HeroState& h = Hero();
  if (at_once || !h.placed) {
    StayRusk(pose, true);
    return 0;
  }
  int16_t old_view = h.view, old_facing = h.facing, was_walking = h.walking;
  PoseOf(pose, h.view, h.facing);
  h.walking = 0;
  int turn = MakeRotate(h.view, h.facing, old_view, old_facing, 0);
  if (turn == 0 && !was_walking) StayRusk(pose, true);
  return turn;
}
