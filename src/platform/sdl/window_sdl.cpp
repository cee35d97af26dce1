// The SDL event queue as the message loop's event source.
#include "platform/sdl/sdl_backends.h"
#include "platform/sdl/sdl_local.h"
#include "platform/window.h"

namespace {

// Window state changes become focus, repaint or quit events. Minimising and hiding count as losing
// focus; moves and other changes are dropped.
void AddWindowEvent(const SDL_WindowEvent& w, uint32_t now, std::vector<InputEvent>& out) {
  InputEventKind kind;
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      kind = InputEventKind::FocusLost;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      kind = InputEventKind::FocusGained;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      kind = InputEventKind::Exposed;
      break;
    // Closing the window is a quit, like SDL_QUIT.
    case SDL_WINDOWEVENT_CLOSE:
      kind = InputEventKind::Quit;
      break;
    default:
      return;
  }
  out.push_back(InputEvent{now, kind, 0, 0, 0, {}});
}

class SdlWindowEvents final : public WindowEvents {
 public:
  // Started here so hot-plug events reach the pump. On failure no joysticks open, but the other
  // events still flow.
  SdlWindowEvents() {
    joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  }
  // Joysticks are closed before their subsystem is shut.
  ~SdlWindowEvents() override {
    CloseSdlJoysticks();
    if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  void Pump(uint32_t now_ms, std::vector<InputEvent>& out) override {
    // A SIGINT or SIGTERM taken since the last pump becomes a Quit ahead of this pump's events.
    if (TakeQuitSignal()) out.push_back(InputEvent{now_ms, InputEventKind::Quit, 0, 0, 0, {}});
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        out.push_back(InputEvent{now_ms, InputEventKind::Quit, 0, 0, 0, {}});
      } else if (event.type == SDL_WINDOWEVENT) {
        AddWindowEvent(event.window, now_ms, out);
      } else if (event.type == SDL_JOYDEVICEADDED || event.type == SDL_JOYDEVICEREMOVED) {
        TrackSdlJoystick(event);
      } else {
        // Events of kinds the translation does not know add nothing, and its result is not needed
        // here.
        TranslateSdlInput(event, now_ms, out);
      }
    }
  }

  bool HasWindow() const override { return true; }

 private:
  bool joysticks_ = false;
};

}  // namespace

std::unique_ptr<WindowEvents> MakeSdlWindowEvents() { return std::make_unique<SdlWindowEvents>(); }
