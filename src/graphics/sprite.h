#pragma once
// The sprite list: up to 100 sprites kept sorted by depth (larger is in
// front) and the dirty-rectangle composition that puts them on the work
// surface. Moving, changing, showing or hiding a sprite redraws only the
// rectangle that changed: the background under it plus every shown sprite
// overlapping it. On a 5-6-5 work surface the rectangle is composed in
// place; otherwise (5-5-5 screen, off-screen picture) it is composed in one
// reused buffer and copied in one piece.
//
// Images: unscaled sprites and layers show a raw 16-bit image (u16 width,
// u16 height, pixels); scaled sprites show an 8-bit image (u16 width, u16
// height, 128-colour palette, pixel bytes). Images are not copied: they must
// stay valid while a sprite shows them. Rectangles are (x1, y1)-(x2, y2) with
// x2 and y2 outside the rectangle.
#include <cstdint>
#include <span>

#include "graphics/limits.h"

// One record of the list; only the sprite list writes these.
struct SpriteRecord {
  int16_t id;
  int16_t x, y;            // top-left corner in work-surface coordinates
  uint16_t width, height;  // drawn size (scaled size for scaled sprites)
  uint16_t depth;          // sort key; larger is in front
  uint16_t kind;           // kSpriteKindScaled, kSpriteKindPlain or kSpriteKindLayer
  uint16_t visible;        // 0 hidden, 1 shown
  uint16_t stepFrac;       // 16.16 source step of a scaled sprite;
  int16_t stepWhole;       // a negative whole part mirrors
  uint16_t clipX1, clipY1, clipX2, clipY2;
  uint16_t extra;  // the value given to AddLayerSprite; kept for its caller, not drawn
  uint16_t flag;   // the value given to AddSprite; kept for the pointing code, not drawn
  float scale;     // scale given when made or last put
  const void* image;
  int16_t parkedY;  // y before HideSceneSprites moved it away
  uint8_t parked;   // 1 while HideSceneSprites holds it off the screen
};

// Makes a hidden sprite: kind 16 when scale is exactly 16.0, else 8 (scaled);
// step 1.0. Returns its id, or -1 when the list is full.
int AddSprite(const void* image, int depth, float scale, int clipX1, int clipY1, int clipX2,
              int clipY2, int flag);
// Makes a hidden layer (kind 18) of the given size, clip (0, 0)-(1016, 480),
// scale 1.0. Returns its id, or -1 when the list is full.
int AddLayerSprite(const void* image, int depth, int width, int height, int extra);
// Index of the sprite in the list, or -1.
int FindSprite(int id);
// Moves the sprite and/or changes its image and scale (negative: mirrored),
// shows it and redraws what changed.
void PutSprite(int id, int x, int y, const void* image, float scale);
// PutSprite for the pointer and overlay sprites: composes through a buffer
// of its own with the hit-testing copies and keeps, for every sprite drawn,
// the OR of the sprite pixels it covered (SpriteHits). No edge pass.
void PutSpriteHit(int id, int x, int y, const void* image, float scale);
// PutSprite with the current image, scale and mirroring.
void MoveSprite(int id, int x, int y);
void ShowSprite(int id);
void HideSprite(int id);
// The visible flag, or -1 for an unknown id.
int IsSpriteShown(int id);
// Redraws the sprite's rectangle without it (when shown) and removes it.
void DelSprite(int id);
// Removes it without redrawing.
void DropSprite(int id);
// Swap with the neighbour behind / in front and exchange depths. SpriteBack
// does nothing for the first record; SpriteFront does nothing for the last
// two (the session's frame and pointer sprites stay on top).
void SpriteBack(int id);
void SpriteFront(int id);
void SetSpriteClip(int id, int x1, int y1, int x2, int y2);
// Full redraw: the whole background, then every shown sprite with a depth
// below level + 2000.
void ShowScreen(int level);
// Park every shown or hidden non-layer sprite of depth below 2000 at y = 700
// (off the screen), and put them back where they were.
void HideSceneSprites();
void RestoreSceneSprites();
// Composes the rectangle (x1, y1)-(x2, y2) from the background and every
// shown sprite with a depth below depthLimit into `dst` (pixels, x2 - x1 to a
// row), leaving the screen as it is; what lies outside the scene is black.
void ComposeRectInto(int x1, int y1, int x2, int y2, int depthLimit, uint16_t* dst);
// Composes one rectangle and shows it. withCurrent: draw the sprite that the
// last operation worked on.
void RedrawRect(int x1, int y1, int x2, int y2, int withCurrent);

// ---- Set-up and switches ----

// The scene background (a raw image, up to 1024 x 480, top-left at (0, 0));
// nullptr composes on black.
void SetSpriteBackground(const void* image);
// Joint redraw: a short move redraws the union of old and new rectangle once.
void SetJointRedraw(bool on);
// The edge pass on the sprite being put (on by default): every opaque pixel
// next to a transparent one is mixed half and half with what lies behind it.
void SetSpriteOutline(bool on);
// While set, compositions go into this picture instead of the work surface;
// nullptr switches back to the screen.
void SetOffscreenPicture(uint16_t* pixels, int pitch, int rows);
// Empties the list (the id counter keeps counting) and resets the switches.
void ClearSprites();

// ---- Read access ----

int SpriteCount();
const SpriteRecord* SpriteAt(int index);
// Ids of the sprites drawn with the current sprite by the last operation.
std::span<const int16_t> RedrawnSprites();
// Results of the last PutSpriteHit: per sprite drawn, bottom to top, the OR
// of the pixels of sprites below it that it covered (0: nothing under it).
struct SpriteHit {
  int16_t id;
  uint16_t hit;
};
std::span<const SpriteHit> SpriteHits();
// Raised by every composition; the frame loop reads and clears it.
bool TakeScreenChanged();
