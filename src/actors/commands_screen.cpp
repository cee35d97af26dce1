// Commands: scrolling, brightness, the entry transition and areas.
#include <algorithm>

#include "actors/commands.h"

using namespace actors_internal;

namespace {

// Rounds down to a multiple of kScrollStep, negatives included. For a step of 8, 13 gives 8 and -3
// gives -8.
int RoundDown(int v) { return v - (((v % kScrollStep) + kScrollStep) % kScrollStep); }

// The area flag of area `index` (after the area look-up of the compiler),
// nullptr and a report when there is no such area.
uint8_t* AreaFlag(LineContext& c, std::array<uint8_t, kMaxAreas>& flags, int index) {
  // The index must be at least 0, no more than the scene's last area, and below the array size.
  if (index >= 0 && index <= Scene().last_area && index < kMaxAreas) return &flags[static_cast<size_t>(index)];
  ReportLine(c, "area %d is not in the scene; the line does nothing", index);
  return nullptr;
}

}  // namespace

void CmdSetShiftX(LineContext& c) {
  // Clamping comes before rounding, so the result stays within 0..kMaxScroll.
  Scene().scroll_x = static_cast<int16_t>(RoundDown(std::clamp<int>(c.line.par[1], 0, kMaxScroll)));
}

void CmdScrollLeft(LineContext&) { Play().scroll_direction = -1; }
void CmdScrollRight(LineContext&) { Play().scroll_direction = 1; }

void CmdSetScrollX1(LineContext& c) {
  // Only the lower bound 0 is applied before rounding; there is no upper clamp here.
  Play().scroll_x1 = static_cast<int16_t>(RoundDown(std::max<int>(c.line.par[1], 0)));
}

// A negative right limit is taken as 0.
void CmdSetScrollX2(LineContext& c) {
  // Rounding comes before the clamp, so -3 rounds to minus one step and is then clamped to 0.
  Play().scroll_x2 = static_cast<int16_t>(std::clamp(RoundDown(c.line.par[1]), 0, kMaxScroll));
}

void CmdScrollMarginL(LineContext& c) { Play().scroll_margin_l = c.line.par[1]; }
void CmdScrollMarginR(LineContext& c) { Play().scroll_margin_r = c.line.par[1]; }
void CmdSetScroll(LineContext& c) { Play().scroll_mode = static_cast<uint8_t>(c.line.par[1]); }

void CmdSetPosScroll(LineContext& c) {
  // par3 0 selects point 0; any other value selects point 1.
  Play().scroll_point[c.line.par[3] == 0 ? 0 : 1] = {c.line.par[1], c.line.par[2]};
}

void CmdBrightness(LineContext& c) { Play().brightness = c.line.parf1; }
void CmdRefreshScreen(LineContext&) { Play().entry_transition = 1; }

void CmdSetArea(LineContext& c) {
  if (uint8_t* f = AreaFlag(c, Play().area_enabled, c.line.par[1])) *f = static_cast<uint8_t>(c.line.par[2]);
}

void CmdSetSpecArea(LineContext& c) {
  if (uint8_t* f = AreaFlag(c, Play().area_special, c.line.par[1])) *f = static_cast<uint8_t>(c.line.par[2]);
}

void CmdIgnoreArea(LineContext& c) {
  // IGNOREAREA always sets 1; nothing in this file clears it.
  if (uint8_t* f = AreaFlag(c, Play().area_ignored, c.line.par[1])) *f = 1;
}

void CmdPointRotate(LineContext& c) {
  // The current and the saved rotate value both take par1.
  Play().point_rotate = Play().point_rotate_saved = static_cast<uint8_t>(c.line.par[1]);
}
