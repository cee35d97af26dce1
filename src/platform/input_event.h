#pragma once
// One event of the player's devices or of the window, as the message loop
// takes it from a backend (or from a replayed journal) and as the input
// journal stores it. Keys are USB HID usage numbers (the numbering SDL's
// scancodes use); mouse positions are picture pixels of the 640 x 480 view.
#include <cstdint>
#include <string>

enum class InputEventKind : uint8_t {
  MouseMove,    // a = x, b = y (picture pixels)
  MouseMotion,  // a = dx, b = dy (relative counts, the pointer's own rules apply)
  MouseDown,    // a = button bit (1 left, 2 right, 4 middle, 8 fourth)
  MouseUp,      // a = button bit
  Wheel,        // a = steps (positive away from the player)
  KeyDown,      // a = HID usage
  KeyUp,        // a = HID usage
  Text,         // text = one character, UTF-8
  JoyDown,      // a = joystick 0..3, b = button 0..31
  JoyUp,        // a = joystick, b = button
  JoyAxis,      // a = joystick, b = axis 0..11, c = value -2000..2000
  FocusLost,
  FocusGained,
  Exposed,      // the window must be painted again
  Quit,         // the player (or the system) asks the program to end
};

struct InputEvent {
  uint32_t time_ms = 0;  // since the run started, on the run's clock
  InputEventKind kind = InputEventKind::Quit;
  int a = 0, b = 0, c = 0;
  std::string text;

  bool operator==(const InputEvent&) const = default;
};

// True for the events the input layer's state takes (keys, mouse, text,
// joysticks); the rest belong to the window.
inline bool IsDeviceEvent(InputEventKind kind) {
  return kind <= InputEventKind::JoyAxis;
}
