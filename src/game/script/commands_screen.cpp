// Commands: scrolling, brightness, the entry transition and areas.
#include <algorithm>

#include "game/script/commands.h"
#include "game/screens/pointing.h"

using namespace actors_internal;

namespace {

// Rounds down to a multiple of kScrollStep, toward minus infinity even for negative values,
// because the double modulo keeps the remainder at 0 or above. For a step of 4, 13 gives 12 and -3
// gives -4.
int RoundDown(int v) { return v - (((v % kScrollStep) + kScrollStep) % kScrollStep); }

// True when `index` names an area of the scene (after the area look-up of
// the compiler); otherwise the line is reported and does nothing.
bool AreaOfScene(LineContext& c, int index) {
  // The index must be within the scene's areas, with last_area inclusive, and within the table
  // size kMaxAreas.
  if (index >= 0 && index <= Scene().last_area && index < kMaxAreas) return true;
  ReportLine(c, "area %d is not in the scene; the line does nothing", index);
  return false;
}

}  // namespace

void CmdSetShiftX(LineContext& c) {
  // Clamping comes before rounding, so the result stays in 0..kMaxScroll and always lies on a
  // step.
  Scene().scroll_x = static_cast<int16_t>(RoundDown(std::clamp<int>(c.line.par[1], 0, kMaxScroll)));
}

void CmdScrollLeft(LineContext&) { Play().scroll_direction = -1; }
void CmdScrollRight(LineContext&) { Play().scroll_direction = 1; }

void CmdSetScrollX1(LineContext& c) {
  // Only negative values are raised to 0 here. This left limit has no upper clamp.
  Play().scroll_x1 = static_cast<int16_t>(RoundDown(std::max<int>(c.line.par[1], 0)));
}

// A negative right limit is taken as 0.
void CmdSetScrollX2(LineContext& c) {
  // Rounding comes before clamping, so a value above kMaxScroll becomes kMaxScroll exactly, even
  // when kMaxScroll is not a multiple of the step.
  Play().scroll_x2 = static_cast<int16_t>(std::clamp(RoundDown(c.line.par[1]), 0, kMaxScroll));
}

void CmdScrollMarginL(LineContext& c) { Play().scroll_margin_l = c.line.par[1]; }
void CmdScrollMarginR(LineContext& c) { Play().scroll_margin_r = c.line.par[1]; }
void CmdSetScroll(LineContext& c) { Play().scroll_mode = static_cast<uint8_t>(c.line.par[1]); }

void CmdSetPosScroll(LineContext& c) {
  // A par3 of zero sets point 0. Any other value sets point 1.
  Play().scroll_point[c.line.par[3] == 0 ? 0 : 1] = {c.line.par[1], c.line.par[2]};
}

void CmdBrightness(LineContext& c) { Play().brightness = c.line.parf1; }
void CmdRefreshScreen(LineContext&) { Play().entry_transition = 1; }

void CmdSetArea(LineContext& c) {
  // A nonzero par2 switches the area on, and zero switches it off.
  if (AreaOfScene(c, c.line.par[1])) SetAreaSwitch(c.line.par[1], kAreaEnabled, c.line.par[2] != 0);
}

void CmdSetSpecArea(LineContext& c) {
  if (AreaOfScene(c, c.line.par[1])) SetAreaSwitch(c.line.par[1], kAreaSpecial, c.line.par[2] != 0);
}

void CmdIgnoreArea(LineContext& c) {
  // This command only sets the ignored switch. Nothing here clears it again.
  if (AreaOfScene(c, c.line.par[1])) SetAreaSwitch(c.line.par[1], kAreaIgnored, true);
}

void CmdPointRotate(LineContext& c) {
  // The value is stored twice: DeActiveOutMacros later restores point_rotate from the saved copy.
  Play().point_rotate = Play().point_rotate_saved = static_cast<uint8_t>(c.line.par[1]);
}
