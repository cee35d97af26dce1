// SDL's device events as the game's: keys by scancode (HID usage), text as
// UTF-8 characters, mouse in picture pixels (the renderer's logical size
// undoes the window's scaling), joysticks by their order of arrival.
#include <algorithm>
#include <array>

#include "platform/codepage.h"
#include "platform/limits.h"
#include "platform/sdl/sdl_local.h"

namespace {

// Per-process: the joysticks opened, by the game's joystick number 0..3.
std::array<SDL_Joystick*, kMaxJoysticks> joysticks{};

// Searches the slots by SDL's instance id. Returns -1 for a joystick not opened here, such as one
// added while every slot was full.
int JoystickIndex(SDL_JoystickID id) {
  for (int i = 0; i < kMaxJoysticks; ++i) {
    if (joysticks[i] != nullptr && SDL_JoystickInstanceID(joysticks[i]) == id) return i;
  }
  return -1;
}

// Mouse buttons as the game's bit mask; X2 and any other button give 0 and are dropped.
int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    case SDL_BUTTON_X1: return 8;
    default: return 0;
  }
}

// Splits SDL's UTF-8 text into one Text event per character, each holding that character's bytes.
void AddText(const char* text, uint32_t now, std::vector<InputEvent>& out) {
  std::string_view rest(text);
  while (!rest.empty()) {
    int length = 0;
    // Each event takes as many bytes as DecodeUtf8 reports for the character, and the loop moves
    // past them.
    DecodeUtf8(rest, length);
    out.push_back(InputEvent{now, InputEventKind::Text, 0, 0, 0, std::string(rest.substr(0, length))});
    rest.remove_prefix(static_cast<size_t>(length));
  }
}

void AddMouseMove(int x, int y, uint32_t now, std::vector<InputEvent>& out) {
  // Clamped to the 640×480 picture: x -5 becomes 0 and y 500 becomes 479.
  x = std::clamp(x, 0, 639);
  y = std::clamp(y, 0, 479);
  // Motion between two pumps is one move: only the latest position counts.
  if (!out.empty() && out.back().kind == InputEventKind::MouseMove) out.pop_back();
  out.push_back(InputEvent{now, InputEventKind::MouseMove, x, y, 0, {}});
}

}  // namespace

// True for every device event kind handled here, even when nothing is added (key repeats, unknown
// buttons, joysticks not opened); false for any other kind.
bool TranslateSdlInput(const SDL_Event& e, uint32_t now, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so the game sees one down and one up per press.
      if (e.key.repeat) return true;
      out.push_back(InputEvent{now, e.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp,
                               static_cast<int>(e.key.keysym.scancode), 0, 0, {}});
      return true;
    case SDL_TEXTINPUT:
      AddText(e.text.text, now, out);
      return true;
    case SDL_MOUSEMOTION:
      AddMouseMove(e.motion.x, e.motion.y, now, out);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int bit = ButtonBit(e.button.button)) {
        out.push_back(InputEvent{now, e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp,
                                 bit, 0, 0, {}});
      }
      return true;
    case SDL_MOUSEWHEEL:
      // Only the vertical wheel step is passed on; horizontal scrolling gives an event with 0.
      out.push_back(InputEvent{now, InputEventKind::Wheel, e.wheel.y, 0, 0, {}});
      return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      const int joy = JoystickIndex(e.jbutton.which);
      if (joy >= 0 && e.jbutton.button < kJoyButtons) {
        out.push_back(InputEvent{now, e.type == SDL_JOYBUTTONDOWN ? InputEventKind::JoyDown : InputEventKind::JoyUp,
                                 joy, e.jbutton.button, 0, {}});
      }
      return true;
    }
    case SDL_JOYAXISMOTION: {
      const int joy = JoystickIndex(e.jaxis.which);
      if (joy >= 0 && e.jaxis.axis < kJoyAxes) {
        // Scales SDL's -32768..32767 to the game's range: -32768 gives exactly -kJoyRange and
        // 16384 gives kJoyRange / 2.
        const int value = e.jaxis.value * kJoyRange / 32768;
        out.push_back(InputEvent{now, InputEventKind::JoyAxis, joy, e.jaxis.axis, value, {}});
      }
      return true;
    }
    default:
      return false;
  }
}

// On an add, `which` is a device index, opened into the first free slot; with all slots full the
// joystick is not opened. Any other event is treated as a removal, where `which` is an instance id
// found through JoystickIndex.
void TrackSdlJoystick(const SDL_Event& e) {
  if (e.type == SDL_JOYDEVICEADDED) {
    for (SDL_Joystick*& slot : joysticks) {
      if (slot == nullptr) {
        slot = SDL_JoystickOpen(e.jdevice.which);
        return;
      }
    }
    return;
  }
  const int joy = JoystickIndex(e.jdevice.which);
  if (joy >= 0) {
    SDL_JoystickClose(joysticks[joy]);
    joysticks[joy] = nullptr;
  }
}

// Closes and clears every slot; the event source calls it when it is destroyed.
void CloseSdlJoysticks() {
  for (SDL_Joystick*& slot : joysticks) {
    if (slot != nullptr) SDL_JoystickClose(slot);
    slot = nullptr;
  }
}
