// The sprite list: records sorted by depth, ids, and the operations that
// change them and ask for the changed rectangles to be redrawn.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/sprite.h"
#include "graphics/sprite_local.h"

// Returns the one list for the process; every function in this file works on it through this
// reference.
SpriteList& Sprites() {
  // Per-process: the sprites on screen; ClearSprites empties the list.
  static SpriteList list;
  return list;
}

namespace {


// Inserts before the first record of equal or greater depth.
int Insert(const SpriteRecord& r) {
  SpriteList& l = Sprites();
  // A full list gives -1 and changes nothing, not even the id counter.
  if (l.count >= kMaxSprites) return -1;
  // Ids stay positive i16 values; after the counter wraps, ids still in use
  // (sprites that live for the whole session) are skipped.
  while (FindSprite(l.nextId) >= 0) l.nextId = (l.nextId + 1) & 0x7FFF;
  // The first record of equal or greater depth is found so that the list stays sorted. Example:
  // depths 10, 20, 20, 30 and a new depth 20 gives at = 1, so the newcomer goes behind the sprites
  // already at depth 20.
  int at = 0;
  while (at < l.count && l.records[at].depth < r.depth) ++at;
  // Shifts the tail one place right; the capacity check above keeps count below kMaxSprites here.
  std::memmove(&l.records[at + 1], &l.records[at], sizeof(SpriteRecord) * (l.count - at));
  l.records[at] = r;
  // The id is set after the copy, so any id in `r` is overwritten.
  l.records[at].id = static_cast<int16_t>(l.nextId);
  // The counter stays within 15 bits: 0x7FFF is followed by 0.
  l.nextId = (l.nextId + 1) & 0x7FFF;
  ++l.count;
  // Indices after `at` moved, so a kept current index could name another record; it is dropped.
  l.current = -1;
  return l.records[at].id;
}

void Remove(int index) {
  SpriteList& l = Sprites();
  // Closes the gap; for the last record the size is 0 and nothing moves.
  std::memmove(&l.records[index], &l.records[index + 1],
               sizeof(SpriteRecord) * (l.count - index - 1));
  --l.count;
  // As in Insert, later indices shift, so the current index is dropped.
  l.current = -1;
}

// Example: -5 gives 0 and 70000 gives 65535.
uint16_t ClampU16(int v) { return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF)); }

// A scale of a scaled sprite within the guards (NaN counts as 1.0).
float SafeScale(float s) {
  // Only NaN compares unequal to itself.
  if (!(s == s)) return 1.0f;
  return std::clamp(s, kMinSpriteScale, kMaxSpriteScale);
}

// The sprite's rectangle with each edge limited to its clip rectangle.
Rect ClippedRect(const SpriteRecord& s, int x, int y, int w, int h) {
  // Each edge is clamped on its own, so a rectangle wholly outside the clip collapses to zero
  // size. Example: clip x 0..100, x = 120, w = 30 gives x1 = x2 = 100.
  Rect clip = ClipOf(s);
  return {std::clamp(x, clip.x1, clip.x2), std::clamp(y, clip.y1, clip.y2),
          std::clamp(x + w, clip.x1, clip.x2), std::clamp(y + h, clip.y1, clip.y2)};
}

Rect Union(const Rect& a, const Rect& b) {
  // An empty side is ignored, so the zero-size old rectangle of a hidden sprite does not stretch
  // the union to its corner.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Size and step of the sprite when it shows `image` at `scale` (negative:
// mirrored); stores the scale the sprite keeps.
SpriteGeometry NewGeometry(SpriteRecord& s, int x, int y, const void* image, float scale) {
  // signbit also treats -0.0 as mirrored.
  bool mirrored = std::signbit(scale);
  scale = std::fabs(scale);
  // A scaled sprite given the unscaled mark keeps the scale it shows now, taken back from its
  // step. Example: stepWhole 2 and stepFrac 0 give a step of 131072, so 65536 / 131072 = 0.5
  // before clamping.
  if (s.kind == kSpriteKindScaled && scale == kUnscaledMark) {
    if (s.visible) {
      double step = std::abs(s.stepWhole) * 65536.0 + s.stepFrac;  // as a 16.16 number
      scale = std::clamp(static_cast<float>(65536.0 / step), kMinShownScale, kMaxShownScale);
    } else {
      scale = 1.0f;
    }
  }
  int w = SourceWidth(s, image), h = SourceHeight(s, image);
  if (s.kind == kSpriteKindScaled) {
    scale = SafeScale(scale);
    // Stored as u16 in the record, hence the 0xFFFF limit.
    w = std::min(static_cast<int>(w * scale), 0xFFFF);
    h = std::min(static_cast<int>(h * scale), 0xFFFF);
  } else {
    scale = 1.0f;
  }
  s.scale = scale;
  // step = 65535 / scale, kept as whole part and remainder.
  auto value = static_cast<uint32_t>(kStepOne / scale);
  auto frac = static_cast<uint16_t>(value % kStepOne);
  // The sign of the whole part carries mirroring; MoveSprite reads it back from stepWhole.
  int whole = static_cast<int>(value / kStepOne);
  return {x, y, w, h, frac, static_cast<int16_t>(mirrored ? -whole : whole)};
}

void Put(int index, int x, int y, const void* image, float scale, bool hit = false) {
  SpriteList& l = Sprites();
  SpriteRecord& s = l.records[index];
  // With this index as current, the composer draws this sprite with l.pending, not with the old
  // values in its record.
  l.current = index;
  ClearRedrawnSprites();
  ClearSpriteHits();
  // The corners are stored as i16 below.
  x = std::clamp(x, -0x8000, 0x7FFF);  // corners are i16 in the record
  y = std::clamp(y, -0x8000, 0x7FFF);
  s.image = image;
  const SpriteGeometry g = NewGeometry(s, x, y, image, scale);
  l.pending = g;
  // A hidden sprite's old rectangle is its new corner with size 0.
  int ox = s.visible ? s.x : x, oy = s.visible ? s.y : y;
  int ow = s.visible ? s.width : 0, oh = s.visible ? s.height : 0;
  // Set before composing so that Drawn accepts this sprite.
  s.visible = 1;
  Rect before = ClippedRect(s, ox, oy, ow, oh);
  Rect after = ClippedRect(s, x, y, g.width, g.height);
  // Example: a sprite 32 pixels wide that moves 20 is near and gets one union redraw; a move of 40
  // gives two separate rectangles.
  bool near = std::abs(x - ox) <= g.width && std::abs(y - oy) <= g.height;
  auto compose = [hit](const Rect& r) {
    if (hit) ComposeRectHit(r);
    else ComposeRect(r, true, kNoDepthLimit);
  };
  if (l.jointRedraw && near) {
    compose(Union(before, after));
  } else {
    compose(before);
    compose(after);
  }
  // The record takes the new geometry only after both rectangles are composed; until then
  // l.pending carries it.
  s.x = static_cast<int16_t>(x);
  s.y = static_cast<int16_t>(y);
  s.width = static_cast<uint16_t>(g.width);
  s.height = static_cast<uint16_t>(g.height);
  s.stepFrac = g.stepFrac;
  s.stepWhole = g.stepWhole;
}

}  // namespace

int AddSprite(const void* image, int depth, float scale, int clipX1, int clipY1, int clipX2,
              int clipY2, int flag) {
  SpriteRecord r{};
  r.depth = ClampU16(depth);
  // A scale exactly equal to the mark makes a plain sprite; every other value, NaN too, makes a
  // scaled one.
  r.kind = scale == kUnscaledMark ? kSpriteKindPlain : kSpriteKindScaled;
  // A step of 1.0 until the first put; the zeroed record starts hidden and unparked.
  r.stepWhole = 1;
  r.clipX1 = ClampU16(clipX1);
  r.clipY1 = ClampU16(clipY1);
  r.clipX2 = ClampU16(clipX2);
  r.clipY2 = ClampU16(clipY2);
  r.flag = ClampU16(flag);
  r.scale = scale;
  r.image = image;
  return Insert(r);
}

int AddLayerSprite(const void* image, int depth, int width, int height, int extra) {
  SpriteRecord r{};
  r.depth = ClampU16(depth);
  r.kind = kSpriteKindLayer;
  // A layer's size is taken from the arguments, not from its image.
  r.width = ClampU16(width);
  r.height = ClampU16(height);
  r.stepWhole = 1;
  r.clipX2 = kCanvasRight;
  r.clipY2 = kCanvasBottom;
  r.extra = ClampU16(extra);
  r.scale = 1.0f;
  r.image = image;
  return Insert(r);
}

int FindSprite(int id) {
  SpriteList& l = Sprites();
  // A linear search; an index changes after any insert, remove or swap, so callers look it up
  // again each time.
  for (int i = 0; i < l.count; ++i)
    if (l.records[i].id == id) return i;
  return -1;
}

void PutSprite(int id, int x, int y, const void* image, float scale) {
  int i = FindSprite(id);
  if (i >= 0) Put(i, x, y, image, scale);
}

void PutSpriteHit(int id, int x, int y, const void* image, float scale) {
  int i = FindSprite(id);
  if (i >= 0) Put(i, x, y, image, scale, true);
}

void MoveSprite(int id, int x, int y) {
  int i = FindSprite(id);
  if (i < 0) return;
  const SpriteRecord& s = Sprites().records[i];
  // A plain sprite passes the mark, so NewGeometry gives it scale 1; mirroring comes back from the
  // sign of stepWhole.
  float scale = s.kind == kSpriteKindScaled ? SafeScale(std::fabs(s.scale)) : kUnscaledMark;
  Put(i, x, y, s.image, s.stepWhole < 0 ? -scale : scale);
}

void ShowSprite(int id) {
  int i = FindSprite(id);
  if (i < 0) return;
  SpriteList& l = Sprites();
  SpriteRecord& s = l.records[i];
  s.visible = 1;
  l.current = i;
  // Without Put, the pending geometry is the record's own, so the composition draws it where it
  // stands.
  l.pending = GeometryOf(s);
  ClearRedrawnSprites();
  ComposeRect(ClippedRect(s, s.x, s.y, s.width, s.height), true, kNoDepthLimit);
}

void HideSprite(int id) {
  int i = FindSprite(id);
  if (i < 0) return;
  SpriteList& l = Sprites();
  SpriteRecord& s = l.records[i];
  if (!s.visible) return;
  l.current = i;
  l.pending = GeometryOf(s);
  ClearRedrawnSprites();
  // withCurrent false leaves this sprite out of the redraw, so its area shows what lies behind it.
  ComposeRect(ClippedRect(s, s.x, s.y, s.width, s.height), false, kNoDepthLimit);
  s.visible = 0;
}

int IsSpriteShown(int id) {
  int i = FindSprite(id);
  return i < 0 ? -1 : Sprites().records[i].visible;
}

void DelSprite(int id) {
  int i = FindSprite(id);
  if (i < 0) return;
  SpriteList& l = Sprites();
  SpriteRecord& s = l.records[i];
  if (s.visible) {
    l.current = i;
    ClearRedrawnSprites();
    // Only the part inside the canvas is redrawn before the record goes.
    Rect r = Intersect(ClippedRect(s, s.x, s.y, s.width, s.height),
                       {0, 0, kCanvasRight, kCanvasBottom});
    ComposeRect(r, false, kNoDepthLimit);
  }
  Remove(i);
}

void DropSprite(int id) {
  int i = FindSprite(id);
  // The pixels it left stay on screen until some later composition covers them.
  if (i >= 0) Remove(i);
}

namespace {
void SwapWithNext(int i) {
  SpriteRecord* r = Sprites().records;
  std::swap(r[i], r[i + 1]);
  // The records change places, then the depths are swapped back, so the list stays sorted.
  // Example: A (depth 10) at i and B (depth 20) at i + 1 end as B with 10 and A with 20. Nothing
  // is redrawn.
  std::swap(r[i].depth, r[i + 1].depth);
  Sprites().current = -1;
}
}  // namespace

void SpriteBack(int id) {
  int i = FindSprite(id);
  if (i > 0) SwapWithNext(i - 1);
}

void SpriteFront(int id) {
  int i = FindSprite(id);
  // i + 2 < count leaves the last two records where they are.
  if (i >= 0 && i + 2 < Sprites().count) SwapWithNext(i);
}

void SetSpriteClip(int id, int x1, int y1, int x2, int y2) {
  int i = FindSprite(id);
  if (i < 0) return;
  SpriteRecord& s = Sprites().records[i];
  s.clipX1 = ClampU16(x1);
  s.clipY1 = ClampU16(y1);
  s.clipX2 = ClampU16(x2);
  // Nothing is redrawn; the new clip applies from the next composition.
  s.clipY2 = ClampU16(y2);
}

void ShowScreen(int level) {
  SpriteList& l = Sprites();
  l.current = -1;
  ClearRedrawnSprites();
  const uint16_t* bg = l.background;
  // The size comes from the background's own width and height words.
  Rect all{0, 0, bg ? bg[0] : kSurfaceWidth, bg ? bg[1] : kSurfaceHeight};
  ComposeRect(all, false, level + kSceneDepthLimit);
}

void HideSceneSprites() {
  SpriteList& l = Sprites();
  for (int i = 0; i < l.count; ++i) {
    SpriteRecord& s = l.records[i];
    // An already parked sprite is skipped so that its saved y is not overwritten with the parked
    // one.
    if (s.kind == kSpriteKindLayer || s.depth >= kSceneDepthLimit || s.parked) continue;
    s.parked = 1;
    s.parkedY = s.y;
    // MoveSprite does not reorder the list, so this loop's index stays valid.
    if (s.visible) MoveSprite(s.id, s.x, kParkedSpriteY);
    else s.y = kParkedSpriteY;
  }
}

void RestoreSceneSprites() {
  SpriteList& l = Sprites();
  for (int i = 0; i < l.count; ++i) {
    SpriteRecord& s = l.records[i];
    if (!s.parked) continue;
    s.parked = 0;
    if (s.visible) MoveSprite(s.id, s.x, s.parkedY);
    else s.y = s.parkedY;
  }
}

void RedrawRect(int x1, int y1, int x2, int y2, int withCurrent) {
  ClearRedrawnSprites();
  // withCurrent counts only while some operation still marks a current sprite.
  ComposeRect({x1, y1, x2, y2}, withCurrent != 0 && Sprites().current >= 0, kNoDepthLimit);
}

void SetSpriteBackground(const void* image) {
  Sprites().background = static_cast<const uint16_t*>(image);
}

void SetJointRedraw(bool on) { Sprites().jointRedraw = on; }

void ClearSprites() {
  SpriteList& l = Sprites();
  // nextId is left as it is, so ids are not reused at once.
  l.count = 0;
  l.current = -1;
  l.background = nullptr;
  l.jointRedraw = false;
  ResetComposeSwitches();
}

int SpriteCount() { return Sprites().count; }

const SpriteRecord* SpriteAt(int index) {
  // The pointer is valid only until the list next changes.
  return index >= 0 && index < Sprites().count ? &Sprites().records[index] : nullptr;
}
