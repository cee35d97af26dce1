#include "graphics/surface.h"

#include <cstddef>
#include <vector>

#include "graphics/limits.h"

namespace {

// Per-process: the memory behind the work surface.
std::vector<uint16_t>& SurfaceBuffer() {
  static std::vector<uint16_t> buffer(static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight);
  return buffer;
}

}  // namespace

void LockWorkSurface() {
  Surface().pixels = SurfaceBuffer().data();
  Surface().pitch = kSurfaceWidth;
}

void UnlockWorkSurface() {
  Surface().pixels = nullptr;
  Surface().pitch = 0;
}

uint16_t* WorkSurfacePixels() { return SurfaceBuffer().data(); }
