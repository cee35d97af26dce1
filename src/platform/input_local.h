#pragma once
// What the input layer's own files share: the state the update writes and the
// game reads, all under one lock.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/input.h"
#include "platform/limits.h"

// Edge flag values of keys, buttons and characters.
inline constexpr uint8_t kEdgeUp = 0;
inline constexpr uint8_t kEdgeTaken = 1;
inline constexpr uint8_t kEdgePressed = 2;
// Pressed and released again before anyone took the press: taken once, then up.
inline constexpr uint8_t kEdgeTapped = 3;

struct MouseAxis {
  float pos = 0, min = 0, max = 0;
  float speed = 1.0f;
  int threshold = 4;
  float factor = 2.0f;
  int last_motion = 0;
};

struct JoystickState {
  std::array<int, kJoyAxes> axes{};
  std::array<uint8_t, kJoyButtons> down{};
  std::array<uint8_t, kJoyButtons> edge{};
  bool set_up = false;
};

// Per-process: from InitInput to StopInput; AcquireInputDevices(1) clears
// what the player pressed. Written by the update (timer thread) and the
// setters; read by the game thread; every access holds `lock`.
struct InputState {
  std::mutex lock;
  bool started = false, keyboard = false, mouse = false, unacquired = false;
  InputPump pump = nullptr;
  std::array<uint8_t, kInputKeys> key{};       // 0x80 while down
  std::array<uint8_t, kInputKeys> key_edge{};
  uint8_t last_key = 0, previous_char = 0;     // LastKey and the character before
  uint8_t pending_char = 0;                    // latest character not yet taken
  uint8_t key_char = 0;                        // what the latest press gave by itself
  std::array<uint8_t, kInputKeys> char_edge{};
  std::atomic<bool> num_lock{true};
  uint32_t typed = 0;                          // characters noted so far (GetKey waits on it)
  uint8_t latest_char = 0;                     // the last of them
  std::array<MouseAxis, 3> axis{};
  int buttons = 0;
  std::array<uint8_t, kMouseButtonBits + 1> button_edge{};  // by bit value 1, 2, 4, 8
  std::array<JoystickState, kMaxJoysticks> joy{};
};

InputState& Input();

// Apply one device event to the state (lock held).
void ApplyMouseEvent(InputState& s, const InputEvent& e);
void ApplyJoystickEvent(InputState& s, const InputEvent& e);
// Marks a press of an edge flag and its release.
void PressEdge(uint8_t& edge);
void ReleaseEdge(uint8_t& edge);
// Takes a press once: true when one was waiting.
bool TakeEdge(uint8_t& edge);
// Clears the mouse buttons and their flags (lock held).
void ClearMouseButtons(InputState& s);
void ResetMouse(InputState& s);
