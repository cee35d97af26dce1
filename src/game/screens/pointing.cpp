// Pointing: the cursor mode and action name, the macro request of a click,
// the hot spot and the cursor's animated forms.
#include "game/screens/pointing.h"

#include <cstdio>
#include <cstring>

#include "game/script/interpreter.h"
#include "scene/scene.h"

namespace {

// Per-session: the pointer's mode and what it holds (ResetCursor).
CursorState cursor;
// Per-scene: the hot spot, the last click's results and the cursor's form (ResetPointing).
PointingState pointing;
// The animation of the cursor's current form: its frame, its direction, the step countdown and the
// last pointer x.
CursorAnimation form;

constexpr const char* kActionNames[] = {"POKAZANIE", "PATRZENIE", "UDERZENIE", "STRZELANIE", "BRANIE"};
constexpr char kToolFallback[] = "PIERDOLA-";

// Records the answering macro and activates it by its scene name. DeActiveOutMacros is then passed
// the same index.
void Answer(int macro) {
  pointing.remark_latch = false;
  pointing.last_macro = static_cast<int16_t>(macro);
  ActiveMacro(Scene().macro[static_cast<size_t>(macro)].name);
  DeActiveOutMacros(macro);
}

// One step back and forth over [first, last].
void Bounce(int first, int last) {
  // Moves one frame and turns back at either end. With first 0, last 8 and frame 8 going up, the
  // frame becomes 9 > 8, so it is set to 7 and the direction to -1. A one-frame strip stays on its
  // frame.
  form.frame += form.direction;
  if (form.frame > last) {
    form.frame = last > first ? last - 1 : last;
    form.direction = -1;
  } else if (form.frame < first) {
    form.frame = last > first ? first + 1 : first;
    form.direction = 1;
  }
}

}  // namespace

PointingState& Pointing() { return pointing; }

CursorState& Cursor() { return cursor; }
void ResetCursor() { cursor = CursorState{}; }

void ResetPointing() {
  pointing = PointingState{};
  form = CursorAnimation{};
}

void SetCursorName(int mode) {
  // Any mode outside 0 to 4, including the hold and arrow modes, takes the first name.
  const char* name = mode >= 0 && mode <= 4 ? kActionNames[mode] : kActionNames[0];
  std::snprintf(cursor.action, sizeof cursor.action, "%s", name);
}

bool ArrowMode(int mode) { return mode >= 10 && mode <= 19; }

// The name is "held tool or action" + "-" + target, such as "PATRZENIE-DRZWI". snprintf cuts it to
// kMacroNameSize - 1 characters. The "PIERDOLA-" fallback is tried only while a tool is held. So
// no_answer and tool_macro_found can become true only on that path, and only one of them.
bool RequestMacro(const char* target) {
  char name[kMacroNameSize];
  std::snprintf(name, sizeof name, "%s-%s", cursor.tool_held ? cursor.tool : cursor.action, target);
  pointing.no_answer = pointing.tool_macro_found = false;
  int macro = MacroIndex(name);
  if (macro < 0 && cursor.tool_held) {
    std::snprintf(name, sizeof name, "%s%s", kToolFallback, target);
    macro = MacroIndex(name);
    pointing.tool_macro_found = macro >= 0;
    pointing.no_answer = macro < 0;
  }
  pointing.found = macro >= 0;
  if (macro >= 0) Answer(macro);
  return macro >= 0;
}

CursorStrip CursorStripOf(int mode) {
  switch (mode) {
    case kModePoint:
      // Each strip is {first, last, steps, of}. The pointing form bounces over frames 0 to 8, but
      // while `follow` is set FormOfMouse tilts it instead.
      return {0, 8, 1, 1};
    case kModeLook:
      return {9, 13, 1, 2};
    case kModeHit:
    case kModeTake:
      return {0, 9, 3, 4};
    case kModeShoot:
      // Shooting steps on 9 calls out of every 10 and pauses on the tenth.
      return {0, 3, 9, 10};
    case kModeHold:
      // Zero steps: the hold form never animates.
      return {0, 0, 0, 1};
    default:
      return {0, 14, 1, 1};  // the arrow forms
  }
}

CursorAnimation& CursorForm() { return form; }

void FormOfMouse(int delay, bool paused_by_text, bool follow, int pointer_x) {
  const int mode = cursor.cursor_mode;
  const CursorStrip strip = CursorStripOf(mode);
  if (form.mode != mode) {
    form.mode = mode;
    // A new mode restarts its animation. The pointing form starts on frame 4, the upright middle
    // of its 0 to 8 range.
    form.frame = mode == kModePoint ? 4 : strip.first;
    form.direction = 1;
    form.calls = 0;
  }
  // last_x is updated on every call, so `moved` is only the x change since the previous call, not
  // since the last step.
  const int moved = pointer_x - form.last_x;
  form.last_x = pointer_x;
  // Steps happen once every `delay` calls. The countdown starts at 0, so the first call after a
  // reset steps at once.
  if (--form.countdown >= 1) return;
  form.countdown = delay;
  if (paused_by_text || strip.steps == 0) return;
  if (mode == kModePoint && follow) {
    // Moving right leans the form toward frame 8, moving left toward 0. A still pointer brings it
    // back one frame per step toward 4.
    if (moved > 0 && form.frame < 8) ++form.frame;
    else if (moved < 0 && form.frame > 0) --form.frame;
    else if (moved == 0 && form.frame != 4) form.frame += form.frame < 4 ? 1 : -1;
    return;
  }
  // calls counts only the calls that get this far. With the look strip {9, 13, 1, 2}, every second
  // such call bounces.
  const int call = form.calls++ % strip.of;
  if (call < strip.steps) Bounce(strip.first, strip.last);
}

void PrepMouse(int x, int y) {
  struct Offset {
    int dx, dy;
  };
  Offset o{0, 0};
  switch (cursor.cursor_mode) {
    // The hot spot is the pointer position moved by a per-mode offset. Shooting and any mode
    // without a case keep the position as it is, and the arrow modes use the pointing offset.
    case kModePoint: o = {-9, -12}; break;
    case kModeLook: o = {-4, -4}; break;
    case kModeHit: o = {-7, -10}; break;
    case kModeShoot: o = {0, 0}; break;
    case kModeTake: o = {-10, 8}; break;
    default:
      if (ArrowMode(cursor.cursor_mode)) o = {-9, -12};
  }
  pointing.hot_x = static_cast<int16_t>(x + o.dx);
  pointing.hot_y = static_cast<int16_t>(y + o.dy);
  // The script variables get the hot spot converted to uint16_t, so a negative coordinate wraps
  // round modulo 65536.
  SetVariable("MOUSEX", static_cast<uint16_t>(pointing.hot_x));
  SetVariable("MOUSEY", static_cast<uint16_t>(pointing.hot_y));
}
