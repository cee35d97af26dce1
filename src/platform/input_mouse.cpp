// The mouse as a pointer with its own range and motion rules, and the
// joysticks' buttons and axes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/input_local.h"

namespace {

// The picture the pointer moves over by default.
constexpr float kPictureWidth = 640.0f;
// The defaults use the last pixel as the maximum, so the full range is 0..639 by 0..479. The Z
// axis borrows the height range.
constexpr float kPictureHeight = 480.0f;

// The upper bound is raised to min when max < min, which keeps std::clamp's precondition. With min
// 10 and max 5, the position is pinned at 10.
void Clamp(MouseAxis& a) { a.pos = std::clamp(a.pos, a.min, std::max(a.min, a.max)); }

// Only single bits pass, so a combined value such as 3 is rejected and button_edge is only indexed
// at 1, 2, 4 or 8.
bool IsButtonBit(int bit) {
  return bit == kMouseLeft || bit == kMouseRight || bit == kMouseMiddle || bit == kMouseFourth;
}

// When both X bounds are 0, the full picture is used for all three axes and the Y and Z arguments
// are ignored. Positions are then clamped into the new ranges.
void SetRange(InputState& s, float MinX, float MaxX, float MinY, float MaxY, float MinZ,
              float MaxZ) {
  if (MinX == 0 && MaxX == 0) {
    MaxX = kPictureWidth - 1;
    MinY = 0, MaxY = kPictureHeight - 1;
    MinZ = 0, MaxZ = kPictureHeight - 1;
  }
  s.axis[0].min = MinX, s.axis[0].max = MaxX;
  s.axis[1].min = MinY, s.axis[1].max = MaxY;
  s.axis[2].min = MinZ, s.axis[2].max = MaxZ;
  for (MouseAxis& a : s.axis) Clamp(a);
}

// The raw counts are stored in last_motion before tuning. For example, 10 counts with threshold 4,
// factor 2 and speed 1 move 20, which is then clamped.
void MoveAxis(MouseAxis& a, int counts) {
  a.last_motion = counts;
  a.pos += MouseMotionStep(counts, a.threshold, a.factor, a.speed);
  Clamp(a);
}

// NoJoy 0, 1 and any negative value pick index 0, and n picks n-1. A number past kMaxJoysticks
// gives nullptr.
JoystickState* Joystick(InputState& s, int NoJoy) {
  const int index = NoJoy <= 1 ? 0 : NoJoy - 1;
  return index < kMaxJoysticks ? &s.joy[index] : nullptr;
}

// Takes the lock itself, so callers must not hold it. Bit i of axes selects axis i, and higher
// bits are ignored.
template <typename Change>
void ForAxes(int axes, Change change) {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  for (int i = 0; i < 3; ++i) {
    if (axes & (1 << i)) change(s.axis[i]);
  }
}

}  // namespace

// The threshold tests the magnitude but the sign is kept. With threshold 4, factor 2 and speed
// 1.5, -3 counts give -4.5 and -6 counts give -18.
float MouseMotionStep(int counts, int threshold, float factor, float speed) {
  const float moved = std::abs(counts) < threshold ? static_cast<float>(counts)
                                                   : static_cast<float>(counts) * factor;
  return moved * speed;
}

void ClearMouseButtons(InputState& s) {
  s.buttons = 0;
  s.button_edge.fill(kEdgeUp);
}

// Assigning {} also restores speed 1, threshold 4 and factor 2 on every axis. The pointer then
// starts at 320 by 240, with Z at 0.
void ResetMouse(InputState& s) {
  s.axis = {};
  SetRange(s, 0, 0, 0, 0, 0, 0);
  s.axis[0].pos = kPictureWidth / 2;
  s.axis[1].pos = kPictureHeight / 2;
  ClearMouseButtons(s);
}

void ApplyMouseEvent(InputState& s, const InputEvent& e) {
  // Every event is dropped until InitMouse has run.
  if (!s.mouse) return;
  switch (e.kind) {
    case InputEventKind::MouseMove:
      // Absolute positions skip the speed and acceleration tuning, and Z is untouched.
      s.axis[0].pos = static_cast<float>(e.a);
      s.axis[1].pos = static_cast<float>(e.b);
      Clamp(s.axis[0]);
      Clamp(s.axis[1]);
      break;
    case InputEventKind::MouseMotion:
      MoveAxis(s.axis[0], e.a);
      MoveAxis(s.axis[1], e.b);
      break;
    // Wheel steps on axis 2 get the same tuning as motion, so with the defaults one step moves Z
    // by 1.
    case InputEventKind::Wheel:
      MoveAxis(s.axis[2], e.a);
      break;
    case InputEventKind::MouseDown:
      if (!IsButtonBit(e.a)) break;
      s.buttons |= e.a;
      PressEdge(s.button_edge[e.a]);
      break;
    case InputEventKind::MouseUp:
      if (!IsButtonBit(e.a)) break;
      s.buttons &= ~e.a;
      ReleaseEdge(s.button_edge[e.a]);
      break;
    default:
      break;
  }
}

void ApplyJoystickEvent(InputState& s, const InputEvent& e) {
  // Events index joysticks 0..3, while InitJoystick counts 1..4. Events for a stick that was never
  // set up are dropped.
  if (e.a < 0 || e.a >= kMaxJoysticks || !s.joy[e.a].set_up) return;
  JoystickState& j = s.joy[e.a];
  if (e.kind == InputEventKind::JoyAxis) {
    // An axis out of range is ignored, and values are clamped to plus or minus kJoyRange.
    if (e.b >= 0 && e.b < kJoyAxes) j.axes[e.b] = std::clamp(e.c, -kJoyRange, kJoyRange);
    return;
  }
  if (e.b < 0 || e.b >= kJoyButtons) return;
  if (e.kind == InputEventKind::JoyDown) {
    j.down[e.b] = 1;
    PressEdge(j.edge[e.b]);
  } else {
    j.down[e.b] = 0;
    ReleaseEdge(j.edge[e.b]);
  }
}

int InitMouse(float MinX, float MaxX, float MinY, float MaxY, float MinZ, float MaxZ) {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  if (!s.started || s.mouse) return 1;
  SetRange(s, MinX, MaxX, MinY, MaxY, MinZ, MaxZ);
  // For the full picture this is 319.5 by 239.5, which MouseXPos reads as 319. Z keeps its
  // position, clamped into the new range.
  s.axis[0].pos = (s.axis[0].min + s.axis[0].max) / 2;
  s.axis[1].pos = (s.axis[1].min + s.axis[1].max) / 2;
  s.mouse = true;
  return 0;
}

int InitJoystick(int Nr) {
  if (Nr < 1 || Nr > kMaxJoysticks) return 1;
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  if (!s.started || s.joy[Nr - 1].set_up) return 1;
  // The stick's state is zeroed before it is marked set up.
  s.joy[Nr - 1] = JoystickState{};
  s.joy[Nr - 1].set_up = true;
  return 0;
}

int MouseXPos() {
  std::lock_guard guard(Input().lock);
  // The cast truncates toward zero, so 319.9 reads as 319.
  return static_cast<int>(Input().axis[0].pos);
}

int MouseYPos() {
  std::lock_guard guard(Input().lock);
  return static_cast<int>(Input().axis[1].pos);
}

int MouseZPos() {
  std::lock_guard guard(Input().lock);
  return static_cast<int>(Input().axis[2].pos);
}

int MouseButtons() {
  std::lock_guard guard(Input().lock);
  return Input().buttons;
}

int DwGetMouseKey(int Key) {
  if (!IsButtonBit(Key)) return 0;
  std::lock_guard guard(Input().lock);
  // Key is the bit value itself and serves as the edge index. A press already released still
  // returns 1 once.
  return TakeEdge(Input().button_edge[Key]) ? 1 : 0;
}

void SetMouseRange(float MinX, float MaxX, float MinY, float MaxY, float MinZ, float MaxZ) {
  std::lock_guard guard(Input().lock);
  SetRange(Input(), MinX, MaxX, MinY, MaxY, MinZ, MaxZ);
}

void SetMouseData(float MoX, float MoY, float MoZ, int MoK) {
  InputState& s = Input();
  std::lock_guard guard(s.lock);
  // The new positions are clamped to the current ranges. Unknown button bits are masked off, and
  // the edges are left alone, so this gives DwGetMouseKey no press.
  s.axis[0].pos = MoX, s.axis[1].pos = MoY, s.axis[2].pos = MoZ;
  for (MouseAxis& a : s.axis) Clamp(a);
  s.buttons = MoK & (kMouseLeft | kMouseRight | kMouseMiddle | kMouseFourth);
}

void SetMouseSpeed(int axes, float speed) {
  // Written as a negation so that NaN, for which every comparison is false, is rejected too.
  if (!(speed >= kMinMouseSpeed && speed < kMaxMouseSpeed)) return;
  ForAxes(axes, [speed](MouseAxis& a) { a.speed = speed; });
}

void SetMouseThreshold(int axes, int threshold) {
  if (threshold < kMinMouseThreshold) return;
  ForAxes(axes, [threshold](MouseAxis& a) { a.threshold = threshold; });
}

void SetMouseAcceleration(int axes, float factor) {
  // Rejects NaN as well. A factor of 0 is accepted and stops all motion from the threshold up.
  if (!(factor >= 0)) return;
  ForAxes(axes, [factor](MouseAxis& a) { a.factor = factor; });
}

int DwGetJoyKey(int NoJoy, int Key) {
  if (Key < 0 || Key >= kJoyButtons) return 0;
  std::lock_guard guard(Input().lock);
  JoystickState* j = Joystick(Input(), NoJoy);
  // An unknown joystick number gives 0.
  return j && TakeEdge(j->edge[Key]) ? 1 : 0;
}

int JoyButton(int NoJoy, int Key) {
  if (Key < 0 || Key >= kJoyButtons) return 0;
  std::lock_guard guard(Input().lock);
  JoystickState* j = Joystick(Input(), NoJoy);
  return j ? j->down[Key] : 0;
}

int JoyAxis(int NoJoy, int Axis) {
  if (Axis < 0 || Axis >= kJoyAxes) return 0;
  std::lock_guard guard(Input().lock);
  JoystickState* j = Joystick(Input(), NoJoy);
  return j ? j->axes[Axis] : 0;
}
