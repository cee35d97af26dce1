#pragma once
// RefreshScr: the full redraw of the scene and, right after the scene was
// entered (or after REFRESHSCREEN), the 32-step transition from the old
// picture to the new one; in scene 201 each step shows its fire frame,
// FIR00.bm to FIR31.bm of the global archive. Drawing goes through the
// graphics layer; each step is shown and pumped through the host and lasts
// its time on the timer's clock.
#include <cstdint>

void RefreshScr();
// Step `step` (0 .. 31) of the transition for one 5-6-5 pixel: each field
// moves from `before` toward `after` by (step + 1) / 32, so step 31 is `after`.
uint16_t TransitionPixel(uint16_t before, uint16_t after, int step);
