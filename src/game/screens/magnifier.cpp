// The magnifier of cursor mode 1: the scene under its lens, enlarged.
#include <algorithm>
#include <array>
#include <vector>

#include "graphics/image.h"
#include "graphics/sprite.h"
#include "game/session/game_clock.h"
#include "game/limits.h"
#include "game/screens/menubar.h"

namespace {

// Per-session: two pictures in turn (a changed one goes in the other) and
// the scene under the lens.
struct Magnifier {
  std::array<std::vector<uint16_t>, 2> picture;
  int shown = 0;
  std::vector<uint16_t> scene;
};
Magnifier magnifier;

// The lens's radius in a frame of w x h (negative: no lens).
int LensRadius(int w, int h) {
  return std::min({kLensCentreX, kLensCentreY, w - kLensCentreX, h - kLensCentreY}) - kLensRim;
}

// The frame with the scene (w x h, taken under the frame) enlarged in its lens.
void Draw(const uint16_t* frame, std::vector<uint16_t>& out) {
  const int w = ImageWidth(frame), h = ImageHeight(frame), r = LensRadius(w, h);
  out.assign(frame, frame + 2 + static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = x - kLensCentreX, dy = y - kLensCentreY;
      if (dx * dx + dy * dy > r * r) continue;
      const int sx = kLensCentreX + dx / kLensZoom, sy = kLensCentreY + dy / kLensZoom;
      const uint16_t p = magnifier.scene[static_cast<size_t>(sy) * w + sx];
      out[2 + static_cast<size_t>(y) * w + x] = p ? p : 0x0001;  // black glass is not a hole
    }
}

}  // namespace

const uint16_t* MagnifierPicture(int x, int y) {
  return MagnifierPictureOf(PointerSetPicture(PointerPicture::Magnifier), x, y);
}

const uint16_t* MagnifierPictureOf(const uint16_t* frame, int x, int y) {
  if (!frame || ImageWidth(frame) == 0 || ImageHeight(frame) == 0) return frame;
  const int w = ImageWidth(frame), h = ImageHeight(frame);
  if (LensRadius(w, h) < 0) return frame;
  const int left = x - w / 2, top = y - h / 2;  // where the pointer draws the picture
  magnifier.scene.resize(static_cast<size_t>(w) * h);
  ComposeRectInto(left, top, left + w, top + h, kLensDepthLimit, magnifier.scene.data());
  std::vector<uint16_t>& last = magnifier.picture[static_cast<size_t>(magnifier.shown)];
  std::vector<uint16_t>& next = magnifier.picture[static_cast<size_t>(1 - magnifier.shown)];
  Draw(frame, next);
  if (next == last) return last.data();
  magnifier.shown = 1 - magnifier.shown;
  return next.data();
}
