// ShowMouse: the pointer's tilt, its zoom on a change of form, and its sprite.
#include <algorithm>
#include <vector>

#include "graphics/image.h"
#include "graphics/sprite.h"
#include "game/session/game_clock.h"

namespace {

// Per-session: the drawn pointer.
PointerDrawState pointer;
// Per-session: the zoomed picture the pointer sprite shows while zooming.
std::vector<uint16_t> zoomed;

// The tilt moves at most one picture on every third pointing call, so a fast pointer does not
// swing it each frame.
constexpr int kTiltEvery = 3;

// Nearest-neighbour resample into the shared `zoomed` buffer, laid out as width, height, then
// pixels. The returned pointer stays valid only until the next call. For example, w=32 and factor
// 0.5 give nw=16, and column c reads source column c*32/16 = 2c. Neither side drops below one
// pixel.
const uint16_t* Scaled(const uint16_t* img, float factor) {
  const int w = ImageWidth(img), h = ImageHeight(img);
  const int nw = std::max(1, static_cast<int>(w * factor)), nh = std::max(1, static_cast<int>(h * factor));
  zoomed.assign(2 + static_cast<size_t>(nw) * nh, 0);
  zoomed[0] = static_cast<uint16_t>(nw);
  zoomed[1] = static_cast<uint16_t>(nh);
  for (int r = 0; r < nh; ++r)
    for (int c = 0; c < nw; ++c) zoomed[2 + static_cast<size_t>(r) * nw + c] = ImagePixels(img)[(r * h / nh) * w + c * w / nw];
  return zoomed.data();
}

}  // namespace

// A missing sprite id gives false. A hidden sprite, or one with another place or image pointer,
// also needs drawing.
bool SpriteAlreadyShows(int id, int x, int y, const void* image) {
  const int index = FindSprite(id);
  const SpriteRecord* r = index >= 0 ? SpriteAt(index) : nullptr;
  return r && r->visible && r->x == x && r->y == y && r->image == image;
}

PointerDrawState& PointerDraw() { return pointer; }

void StepPointerAnimation(int x, int form, bool pointing) {
  if (pointing && ++pointer.calls >= kTiltEvery) {
    pointer.calls = 0;
    // Moving right tilts up to the last picture and moving left tilts down to 0. Standing still
    // brings the tilt one step back toward upright.
    if (x > pointer.last_x) pointer.tilt = std::min(pointer.tilt + 1, kTiltPictures - 1);
    else if (x < pointer.last_x) pointer.tilt = std::max(pointer.tilt - 1, 0);
    else if (pointer.tilt != kTiltUpright) pointer.tilt += pointer.tilt < kTiltUpright ? 1 : -1;
    pointer.last_x = x;
  }
  // A new form restarts the zoom: the pointer shrinks from full size first.
  if (form != pointer.drawn_form) {
    pointer.drawn_form = form;
    pointer.zoom = 1.0f;
    pointer.zoom_step = -kZoomStep;
  }
  // A zoom_step of 0 means no zoom is running.
  if (pointer.zoom_step == 0.0f) return;
  pointer.zoom += pointer.zoom_step;
  // At kZoomTurn the new form becomes the shown one and the pointer grows back. Reaching 1.0 ends
  // the zoom.
  if (pointer.zoom_step < 0 && pointer.zoom <= kZoomTurn) {
    pointer.zoom = kZoomTurn;
    pointer.shown_form = pointer.drawn_form;
    pointer.zoom_step = kZoomStep;
  } else if (pointer.zoom_step > 0 && pointer.zoom >= 1.0f) {
    pointer.zoom = 1.0f;
    pointer.zoom_step = 0.0f;
  }
}

void ShowMouse(int sprite, int x, int y, int form, bool pointing, const uint16_t* picture) {
  StepPointerAnimation(x, form, pointing);
  // The animation has already stepped, so tilt and zoom advance even when nothing is drawn.
  if (!picture || sprite < 0 || ImageWidth(picture) == 0 || ImageHeight(picture) == 0) return;
  // While zooming the sprite is always redrawn: `zoomed` can keep its address while its pixels
  // change, so the pointer comparison would wrongly match.
  const bool zooming = pointer.zoom_step != 0.0f;
  const uint16_t* img = zooming ? Scaled(picture, pointer.zoom) : picture;
  // Centres the picture on (x, y) using the scaled size.
  const int left = x - ImageWidth(img) / 2, top = y - ImageHeight(img) / 2;
  // A pointer standing still is not composed again.
  if (!zooming && SpriteAlreadyShows(sprite, left, top, img)) return;
  PutSpriteHit(sprite, left, top, img, kUnscaledMark);
}
