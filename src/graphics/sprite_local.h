#pragma once
// Shared by the sprite list files only (sprite.cpp keeps the list,
// sprite_compose.cpp draws it).
#include <cstdint>

#include "graphics/image.h"
#include "graphics/sprite.h"

// A depth limit that lets every sprite through.
inline constexpr int kNoDepthLimit = 1 << 30;

// Half-way mix of two 5-6-5 colours (the sprite edge pass).
inline uint16_t MixHalf(uint16_t a, uint16_t b) {
  return static_cast<uint16_t>(((a & 0xF7DE) >> 1) + ((b & 0xF7DE) >> 1));
}

// Source size of a sprite's image: 8-bit for scaled sprites, raw otherwise.
inline int SourceWidth(const SpriteRecord& s, const void* image) {
  if (!image) return 0;
  return s.kind == kSpriteKindScaled ? Image8Width(static_cast<const uint8_t*>(image))
                                     : ImageWidth(static_cast<const uint16_t*>(image));
}
inline int SourceHeight(const SpriteRecord& s, const void* image) {
  if (!image) return 0;
  return s.kind == kSpriteKindScaled ? Image8Height(static_cast<const uint8_t*>(image))
                                     : ImageHeight(static_cast<const uint16_t*>(image));
}

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool Empty() const { return x2 <= x1 || y2 <= y1; }
};

inline Rect Intersect(const Rect& a, const Rect& b) {
  return {a.x1 > b.x1 ? a.x1 : b.x1, a.y1 > b.y1 ? a.y1 : b.y1, a.x2 < b.x2 ? a.x2 : b.x2,
          a.y2 < b.y2 ? a.y2 : b.y2};
}

// Where and how a sprite is drawn: its record's values, or the new ones of the
// sprite being put.
struct SpriteGeometry {
  int x, y, width, height;
  uint16_t stepFrac;
  int16_t stepWhole;
};

inline SpriteGeometry GeometryOf(const SpriteRecord& s) {
  return {s.x, s.y, s.width, s.height, s.stepFrac, s.stepWhole};
}

inline Rect ClipOf(const SpriteRecord& s) { return {s.clipX1, s.clipY1, s.clipX2, s.clipY2}; }

// Per-process list state; written by sprite.cpp only (sprite_compose.cpp reads it).
struct SpriteList {
  SpriteRecord records[kMaxSprites];
  int count = 0;
  int nextId = 0;
  int current = -1;             // index of the sprite being drawn, -1 none
  SpriteGeometry pending{};     // its new geometry while it is being put
  const uint16_t* background = nullptr;
  bool jointRedraw = false;     // the joint-redraw switch
};
SpriteList& Sprites();

// Composes `r` (withCurrent: draw the current sprite with the pending
// geometry) from every shown sprite with a depth below depthLimit.
void ComposeRect(Rect r, bool withCurrent, int depthLimit);
// The same through the pointer's own buffer with the hit-testing copies.
void ComposeRectHit(Rect r);
void ClearRedrawnSprites();
void ClearSpriteHits();
void ResetComposeSwitches();
