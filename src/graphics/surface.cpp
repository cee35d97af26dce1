#include "graphics/surface.h"

#include <cstddef>
#include <vector>

#include "graphics/limits.h"

// Per-process: the work surface's lock and view (see surface.h).
uint16_t* ScrPtr = nullptr;
int ScrPitch = 0;
int ScrOffX = 0;
int ScrOffY = 0;
int Is555 = 0;

namespace {

// Per-process: the memory behind the work surface.
std::vector<uint16_t>& SurfaceBuffer() {
  static std::vector<uint16_t> buffer(static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight);
  return buffer;
}

}  // namespace

void LockWorkSurface() {
  ScrPtr = SurfaceBuffer().data();
  ScrPitch = kSurfaceWidth;
}

void UnlockWorkSurface() {
  ScrPtr = nullptr;
  ScrPitch = 0;
}

uint16_t* WorkSurfacePixels() { return SurfaceBuffer().data(); }
