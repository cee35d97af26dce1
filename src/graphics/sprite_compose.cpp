// Composition of one rectangle of the screen from the background and the
// sprites over it: in place on a 5-6-5 work surface, else in one reused
// buffer that is then shown.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/draw.h"
#include "graphics/sprite.h"
#include "graphics/sprite_local.h"
#include "graphics/surface.h"

namespace {

// Per-process composition state; written by this file only.
struct Composer {
  // The composition buffer holds any rectangle of the work surface, so its
  // size is the surface's; rows are the rectangle's width long.
  std::vector<uint16_t> buffer = std::vector<uint16_t>(kComposeBufferPixels);
  // The current sprite drawn alone for the edge pass (one pixel of margin).
  std::vector<uint16_t> edge =
      std::vector<uint16_t>((kSurfaceWidth + 2) * (kSurfaceHeight + 2));
  bool outline = true;
  uint16_t* offscreen = nullptr;
  int offscreenPitch = 0;
  int offscreenRows = 0;
  bool screenChanged = false;
  int16_t redrawn[kMaxSprites];
  int redrawnCount = 0;
  // The pointer's composition: a buffer of its own and the hit results.
  std::vector<uint16_t> hitBuffer = std::vector<uint16_t>(kComposeBufferPixels);
  SpriteHit hits[kMaxSprites];
  int hitCount = 0;
};

Composer& State() {
  // Per-process: the composer's buffers and settings, kept between frames.
  static Composer c;
  return c;
}

// Pixels per block of the edge pass's branch-free loop.
constexpr int kEdgeBlock = 16;

struct Target {
  uint16_t* pixels;
  int pitch;
  Rect area;  // the rectangle in work-surface coordinates that pixels[0] starts
};

// Number of drawn pixels (from the sprite's edge) whose source lies inside a
// source extent of n pixels with the given 16.16 step.
int StepLimit(int n, int64_t step) {
  if (step <= 0) return 0;
  return static_cast<int>(((static_cast<int64_t>(n) << 16) + step - 1) / step);
}

// The part of the sprite that can be drawn at all: its box, cut to the image.
Rect DrawableBox(const SpriteRecord& s, const SpriteGeometry& g) {
  int w = SourceWidth(s, s.image), h = SourceHeight(s, s.image);
  if (s.kind == kSpriteKindScaled) {
    int64_t step = (static_cast<int64_t>(g.stepWhole < 0 ? -g.stepWhole : g.stepWhole) << 16) |
                   g.stepFrac;
    w = StepLimit(w, step);
    h = StepLimit(h, step);
  }
  return {g.x, g.y, g.x + std::min(w, g.width), g.y + std::min(h, g.height)};
}

// Draws the part `box` (work-surface coordinates, inside the drawable box) of
// the sprite into the target. `opaque` (for a cleared target only) copies the
// transparent pixels too: they come out as 0x0000, as a transparent draw onto
// 0x0000 would leave them, and the opaque copies are the cheaper ones.
void DrawPart(const SpriteRecord& s, const SpriteGeometry& g, const Rect& box, const Target& t,
              bool opaque = false) {
  int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
  int dx = box.x1 - t.area.x1, dy = box.y1 - t.area.y1;
  if (s.kind == kSpriteKindScaled) {
    auto draw = opaque ? PutScaled8 : PutScaled8T;
    draw(bw, bh, g.stepFrac, g.stepWhole, box.x1 - g.x, box.y1 - g.y,
         static_cast<const uint8_t*>(s.image), t.pitch, dx, dy, t.pixels);
  } else {
    const uint16_t* img = static_cast<const uint16_t*>(s.image);
    auto copy = opaque ? CopyRect : CopyRectT;
    copy(box.x1 - g.x, box.y1 - g.y, bw, bh, img[0], img + 2, dx, dy, t.pitch, t.pixels);
  }
}

// Clears the pixels of the target that lie outside `keep` (inside its area).
void ClearOutside(const Target& t, const Rect& keep) {
  const Rect& a = t.area;
  const int w = a.x2 - a.x1;
  if (keep.Empty()) {
    std::fill_n(t.pixels, static_cast<size_t>(w) * (a.y2 - a.y1), 0);
    return;
  }
  for (int y = a.y1; y < a.y2; ++y) {
    uint16_t* row = t.pixels + static_cast<size_t>(y - a.y1) * t.pitch;
    if (y < keep.y1 || y >= keep.y2) {
      std::fill_n(row, w, 0);
      continue;
    }
    std::fill_n(row, keep.x1 - a.x1, 0);
    std::fill_n(row + (keep.x2 - a.x1), a.x2 - keep.x2, 0);
  }
}

// One pixel of the edge pass: v the sprite's pixel, left, right, up and down
// its neighbours, behind what lies there now.
inline uint16_t EdgePixel(uint16_t v, uint16_t left, uint16_t right, uint16_t up, uint16_t down,
                          uint16_t behind) {
  const bool edge = (left == 0) | (right == 0) | (up == 0) | (down == 0);
  const uint16_t shown = edge ? MixHalf(v, behind) : v;
  return v != 0 ? shown : behind;
}

// One row of the edge pass: mid is the sprite alone, up and down the rows
// above and below it (mid with a readable pixel left and right of the n
// used). Branch-free in fixed blocks that the compiler vectorises.
void EdgeRow(uint16_t* __restrict dst, const uint16_t* __restrict up, const uint16_t* __restrict mid,
             const uint16_t* __restrict down, int n) {
  int i = 0;
  for (; i + kEdgeBlock <= n; i += kEdgeBlock)
    for (int k = 0; k < kEdgeBlock; ++k)
      dst[i + k] = EdgePixel(mid[i + k], mid[i + k - 1], mid[i + k + 1], up[i + k], down[i + k], dst[i + k]);
  for (; i < n; ++i) dst[i] = EdgePixel(mid[i], mid[i - 1], mid[i + 1], up[i], down[i], dst[i]);
}

// The edge pass: the sprite is drawn alone with a margin of one pixel, then
// every opaque pixel with a transparent (or outside) 4-neighbour is mixed half
// and half with what lies behind it; inner pixels are copied.
void DrawWithEdges(const SpriteRecord& s, const SpriteGeometry& g, const Rect& box,
                   const Rect& drawable, const Target& t) {
  Composer& c = State();
  // The scratch covers the box and one pixel around it; pixels outside the
  // drawable part are 0 (transparent), so neighbours need no bounds checks.
  // The drawable part covers the whole box, so only the ring around it can
  // lie outside and need clearing.
  const Rect m{box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y2 + 1};
  const int mw = m.x2 - m.x1;
  const Target scratch{c.edge.data(), mw, m};
  const Rect part = Intersect(m, drawable);
  ClearOutside(scratch, part);
  if (!part.Empty()) DrawPart(s, g, part, scratch, true);
  const int bw = box.x2 - box.x1;
  for (int y = box.y1; y < box.y2; ++y) {
    const uint16_t* p = c.edge.data() + (y - m.y1) * mw + 1;
    uint16_t* dst = t.pixels + (y - t.area.y1) * t.pitch + (box.x1 - t.area.x1);
    EdgeRow(dst, p - mw, p, p + mw, bw);
  }
}

// DrawPart with the hit-testing copies; returns the OR of the covered pixels.
uint16_t DrawPartHit(const SpriteRecord& s, const SpriteGeometry& g, const Rect& box,
                     const Target& t) {
  int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
  int dx = box.x1 - t.area.x1, dy = box.y1 - t.area.y1;
  if (s.kind == kSpriteKindScaled)
    return PutScaled8THit(bw, bh, g.stepFrac, g.stepWhole, box.x1 - g.x, box.y1 - g.y,
                          static_cast<const uint8_t*>(s.image), t.pitch, dx, dy, t.pixels);
  const uint16_t* img = static_cast<const uint16_t*>(s.image);
  return CopyRectTHit(box.x1 - g.x, box.y1 - g.y, bw, bh, img[0], img + 2, dx, dy, t.pitch,
                      t.pixels);
}

void NoteHit(int16_t id, uint16_t hit) {
  Composer& c = State();
  for (int i = 0; i < c.hitCount; ++i)
    if (c.hits[i].id == id) {
      c.hits[i].hit |= hit;
      return;
    }
  if (c.hitCount < kMaxSprites) c.hits[c.hitCount++] = {id, hit};
}

void NoteRedrawn(int16_t id) {
  Composer& c = State();
  for (int i = 0; i < c.redrawnCount; ++i)
    if (c.redrawn[i] == id) return;
  if (c.redrawnCount < kMaxSprites) c.redrawn[c.redrawnCount++] = id;
}

// Shows the composed rectangle on the work surface or the off-screen picture.
void Present(const Rect& r, const uint16_t* buf) {
  Composer& c = State();
  int w = r.x2 - r.x1, h = r.y2 - r.y1;
  if (!c.offscreen) {
    SysPutRect(r.x1, r.y1, w, h, w, 0, 0, buf);
  } else {
    Rect o = Intersect(r, {0, 0, c.offscreenPitch, c.offscreenRows});
    if (!o.Empty())
      CopyRect(o.x1 - r.x1, o.y1 - r.y1, o.x2 - o.x1, o.y2 - o.y1, w, buf, o.x1, o.y1,
               c.offscreenPitch, c.offscreen);
  }
  c.screenChanged = true;
}

// Where a rectangle is composed: straight on the work surface when it
// stores 5-6-5 pixels and holds the whole rectangle (nothing to convert or
// cut, so the composed pixels need not be copied once more), else in the
// composition buffer, shown afterwards by Present.
Target ComposeTarget(const Rect& r) {
  Composer& c = State();
  const bool onSurface = !c.offscreen && !Surface().is555 && Surface().pixels != nullptr && Surface().pitch > 0 &&
                         r.x2 <= std::min(Surface().pitch, kSurfaceWidth) && r.y2 <= kSurfaceHeight;
  if (onSurface) return {Surface().pixels + static_cast<size_t>(r.y1) * Surface().pitch + r.x1, Surface().pitch, r};
  return {c.buffer.data(), r.x2 - r.x1, r};
}

// The redraw rectangle made even and at least 4 wide (x2 moves right), then
// limited to the background (or the surface when there is none).
Rect Normalise(Rect r, const uint16_t* bg) {
  int w = r.x2 - r.x1;
  if (w & 1) ++r.x2;
  if (w < kMinRedrawWidth) r.x2 = r.x1 + kMinRedrawWidth;
  int bw = bg ? std::min<int>(bg[0], kSurfaceWidth) : kSurfaceWidth;
  int bh = bg ? std::min<int>(bg[1], kSurfaceHeight) : kSurfaceHeight;
  return Intersect(r, {0, 0, bw, bh});
}

}  // namespace

namespace {

bool Drawn(const SpriteList& l, int i, bool withCurrent, int depthLimit) {
  const SpriteRecord& s = l.records[i];
  return s.visible && s.depth < depthLimit && (i != l.current || withCurrent);
}

// True when some sprite to be drawn reaches into r.
bool AnySpriteIn(const SpriteList& l, const Rect& r, bool withCurrent, int depthLimit) {
  for (int i = 0; i < l.count; ++i) {
    if (!Drawn(l, i, withCurrent, depthLimit)) continue;
    const SpriteRecord& s = l.records[i];
    SpriteGeometry g = i == l.current ? l.pending : GeometryOf(s);
    if (!Intersect(Intersect(DrawableBox(s, g), ClipOf(s)), r).Empty()) return true;
  }
  return false;
}

}  // namespace

namespace {

// Draws `r` into `t`: the background (black without one), then every sprite
// drawn (withCurrent: the current sprite with its pending geometry).
void DrawRectInto(const Rect& r, bool withCurrent, int depthLimit, const Target& t) {
  SpriteList& l = Sprites();
  const int w = r.x2 - r.x1, h = r.y2 - r.y1;
  if (l.background) {
    CopyRect(r.x1, r.y1, w, h, l.background[0], l.background + 2, 0, 0, t.pitch, t.pixels);
  } else {
    for (int y = 0; y < h; ++y) std::fill_n(t.pixels + static_cast<size_t>(y) * t.pitch, w, 0);
  }
  for (int i = 0; i < l.count; ++i) {
    if (!Drawn(l, i, withCurrent, depthLimit)) continue;
    const SpriteRecord& s = l.records[i];
    bool isCurrent = i == l.current;
    SpriteGeometry g = isCurrent ? l.pending : GeometryOf(s);
    Rect drawable = Intersect(DrawableBox(s, g), ClipOf(s));
    Rect box = Intersect(drawable, r);
    if (box.Empty()) continue;
    if (isCurrent && State().outline && s.kind != kSpriteKindLayer) {
      DrawWithEdges(s, g, box, DrawableBox(s, g), t);
      continue;
    }
    DrawPart(s, g, box, t);
    if (withCurrent && !isCurrent) NoteRedrawn(s.id);
  }
}

}  // namespace

void ComposeRect(Rect r, bool withCurrent, int depthLimit) {
  if (r.Empty()) return;
  SpriteList& l = Sprites();
  Composer& c = State();
  r = Normalise(r, l.background);
  if (r.Empty()) return;
  int w = r.x2 - r.x1, h = r.y2 - r.y1;
  // Background alone: straight from the background, without the buffer.
  if (l.background && !c.offscreen && !AnySpriteIn(l, r, withCurrent, depthLimit)) {
    SysPutRect(r.x1, r.y1, w, h, l.background[0], r.x1, r.y1, l.background + 2);
    c.screenChanged = true;
    return;
  }
  const Target t = ComposeTarget(r);
  DrawRectInto(r, withCurrent, depthLimit, t);
  if (t.pixels == c.buffer.data()) Present(r, t.pixels);
  else c.screenChanged = true;
}

void ComposeRectInto(int x1, int y1, int x2, int y2, int depthLimit, uint16_t* dst) {
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0 || dst == nullptr) return;
  std::fill_n(dst, static_cast<size_t>(w) * h, uint16_t{0});  // outside the scene: black
  SpriteList& l = Sprites();
  const Rect r = Intersect({x1, y1, x2, y2}, Normalise({0, 0, kSurfaceWidth, kSurfaceHeight}, l.background));
  if (r.Empty()) return;
  Composer& c = State();
  const Target t{c.buffer.data(), r.x2 - r.x1, r};
  const int current = l.current;
  l.current = -1;  // every sprite as it stands
  DrawRectInto(r, false, depthLimit, t);
  l.current = current;
  for (int y = r.y1; y < r.y2; ++y)
    std::copy_n(t.pixels + static_cast<size_t>(y - r.y1) * t.pitch, t.pitch,
                dst + static_cast<size_t>(y - y1) * w + (r.x1 - x1));
}

// The pointer's composition: the sprites are drawn with the hit-testing
// copies into a cleared buffer, so each one's result is the OR of the sprite
// pixels it covered (the background plays no part); the background is then
// filled in under the pixels no sprite covered (sprite pixels are never
// 0x0000). The picture is the same as ComposeRect's without the edge pass.
void ComposeRectHit(Rect r) {
  if (r.Empty()) return;
  SpriteList& l = Sprites();
  Composer& c = State();
  r = Normalise(r, l.background);
  if (r.Empty()) return;
  const int w = r.x2 - r.x1, h = r.y2 - r.y1;
  Target t{c.hitBuffer.data(), w, r};
  std::fill_n(t.pixels, static_cast<size_t>(w) * h, 0);
  for (int i = 0; i < l.count; ++i) {
    if (!Drawn(l, i, true, kNoDepthLimit)) continue;
    const SpriteRecord& s = l.records[i];
    SpriteGeometry g = i == l.current ? l.pending : GeometryOf(s);
    Rect box = Intersect(Intersect(DrawableBox(s, g), ClipOf(s)), r);
    if (box.Empty()) continue;
    NoteHit(s.id, DrawPartHit(s, g, box, t));
  }
  if (l.background) {
    for (int y = 0; y < h; ++y) {
      uint16_t* row = t.pixels + y * w;
      const uint16_t* bg = l.background + 2 + (r.y1 + y) * l.background[0] + r.x1;
      for (int x = 0; x < w; ++x)
        if (!row[x]) row[x] = bg[x];
    }
  }
  Present(r, t.pixels);
}

void ClearSpriteHits() { State().hitCount = 0; }

std::span<const SpriteHit> SpriteHits() {
  return {State().hits, static_cast<size_t>(State().hitCount)};
}

void ClearRedrawnSprites() { State().redrawnCount = 0; }

void ResetComposeSwitches() {
  Composer& c = State();
  c.outline = true;
  c.offscreen = nullptr;
  c.redrawnCount = 0;
  c.hitCount = 0;
}

void SetSpriteOutline(bool on) { State().outline = on; }

void SetOffscreenPicture(uint16_t* pixels, int pitch, int rows) {
  Composer& c = State();
  c.offscreen = pitch > 0 && rows > 0 ? pixels : nullptr;
  c.offscreenPitch = pitch;
  c.offscreenRows = rows;
}

std::span<const int16_t> RedrawnSprites() {
  return {State().redrawn, static_cast<size_t>(State().redrawnCount)};
}

bool TakeScreenChanged() {
  bool changed = State().screenChanged;
  State().screenChanged = false;
  return changed;
}
