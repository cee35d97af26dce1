#pragma once
// RefreshScr: the full redraw of the scene and, right after the scene was
// entered (or after REFRESHSCREEN), the 32-step transition from the old
// picture to the new one. Drawing goes through the graphics layer; showing,
// pumping, waiting and the fire frames through RefreshServices.
#include <cstdint>

struct RefreshServices {
  void (*present)() = nullptr;                   // shows the window as it stands
  bool (*pump)() = nullptr;                      // WinLoop: true when the program is closing
  void (*wait_ms)(int ms) = nullptr;             // the step's length on the game's clock
  const uint16_t* (*fire_frame)(int step) = nullptr;  // raw picture of FIRnn.bm, nullptr when missing
};
// Installs `services`, filling every null member with its default (no
// window, no wait, no fire frames).
void InstallRefreshServices(const RefreshServices& services);

void RefreshScr();
// Step `step` (0 .. 31) of the transition for one 5-6-5 pixel: each field
// moves from `before` toward `after` by (step + 1) / 32, so step 31 is `after`.
uint16_t TransitionPixel(uint16_t before, uint16_t after, int step);
