#pragma once
// The window's event source: what the message loop pumps. Over SDL2 it
// takes the window's and the devices' events; headless there is no window
// and no device, so only a quit signal (SIGINT, SIGTERM) arrives.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input_event.h"

class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // Appends every event waiting now, each stamped `now_ms`. Never blocks.
  virtual void Pump(uint32_t now_ms, std::vector<InputEvent>& out) = 0;
  // True when a real window exists (message boxes may then show over it).
  virtual bool HasWindow() const = 0;
};

// No window: pumps only the quit signals.
std::unique_ptr<WindowEvents> MakeHeadlessWindowEvents();

// SIGINT and SIGTERM become a quit request (a Quit event of the pump) instead
// of ending the process, and start the stop's deadline (platform/shutdown.h);
// installed once.
void InstallQuitSignals();
// True once a quit signal arrived; TakeQuitSignal clears it.
bool TakeQuitSignal();
