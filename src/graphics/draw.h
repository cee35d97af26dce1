#pragma once
// Drawing routines: into the locked work surface (screen routines), between
// 16-bit buffers in memory, and scaled (perspective) drawing of 8-bit images.
//
// Pictures are in the layouts of graphics/image.h: a raw image is a pointer to
// its width word, an 8-bit image a pointer to its first byte. Colour 0x0000
// is transparent; in 8-bit images, a pixel whose palette colour is 0x0000.
// None of these routines allocates memory.
//
// Clipping: screen routines stay inside the work surface. Memory routines
// take a row length (pitch) for each buffer and never run past it; the number
// of rows of a memory buffer is the caller's contract.
#include <cstddef>
#include <cstdint>

// ---- Screen routines (work surface at Surface().pixels, 5-6-5 or 5-5-5 by Surface().is555) ----
// They do nothing while Surface().pixels is 0. Pixel and whole-image routines do
// nothing for a negative x or y; rectangle routines count a negative
// coordinate as 0 and draw nothing for a width or height of 0 or less.

// Writes one pixel; nothing unless x < 640 and y < 480.
void SysPutPixel(int x, int y, uint16_t c);
// Opaque copy of a whole raw image (cut at the surface's edges).
void SysPutImage(int x, int y, const uint16_t* img);
// Opaque copy of an unpacked 8-bit image through its palette.
void SysPutImage8(int x, int y, const uint8_t* img8);
// Copies a screen rectangle into a 16-bit buffer at (dx, dy), reading 5-5-5 back as 5-6-5.
void SysGetRect(int sx, int sy, int w, int h, int dstPitch, int dx, int dy, uint16_t* dst);
// Opaque copy of a rectangle of a 16-bit buffer to the screen at (dx, dy).
void SysPutRect(int dx, int dy, int w, int h, int srcPitch, int sx, int sy, const uint16_t* src);
// The same, skipping 0x0000 source pixels.
void SysPutRectT(int dx, int dy, int w, int h, int srcPitch, int sx, int sy, const uint16_t* src);
// Scaled, transparent draw of an 8-bit image to the screen (arguments as PutScaled8T).
void SysPutScaled8T(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                    const uint8_t* img8, int dx, int dy);
// Writes `count` 24-bit pixels (bytes blue, green, red) as one row at (x, y).
void SysPutRGB24(int x, int y, int count, const uint8_t* bgr);

// ---- Memory rectangle routines (16-bit buffers, 5-6-5) ----
// A negative x or y counts as 0; a width or height of 0 or less draws nothing.

// Opaque copy.
void CopyRect(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
              int dstPitch, uint16_t* dst);
// Copy skipping 0x0000 source pixels.
void CopyRectT(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
               int dstPitch, uint16_t* dst);
// As CopyRectT; returns the OR of every destination pixel it overwrote.
uint16_t CopyRectTHit(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
                      int dstPitch, uint16_t* dst);
// Fills a rectangle with 0x0000.
void ClearRect(int x, int y, int w, int h, int pitch, uint16_t* pixels);
// Fills `bytes` bytes with 0.
void ClearMem(void* pointer, size_t bytes);

// ---- Colour effects ----

// Moves every pixel of raw image `image` one step toward the pixel of raw
// image `target` at the same place (red and blue one unit, green up to two).
void FadeStep(uint16_t* image, const uint16_t* target);
// A colour darkened by `level` (0 none .. 32 black; blue never below 1).
uint16_t DarkColour(uint16_t c, int level);
// Writes the darkened source pixel (sx, sy) to the destination (dx, dy).
void DarkPixel(int sx, int sy, int level, int srcPitch, const uint16_t* src, int dx, int dy,
               int dstPitch, uint16_t* dst);
// The same over a rectangle.
void DarkRect(int sx, int sy, int w, int h, int level, int srcPitch, const uint16_t* src, int dx,
              int dy, int dstPitch, uint16_t* dst);
// A colour moved toward `target` by `alpha` (0 leaves it, 31 almost all the way).
uint16_t BlendColour(uint16_t c, uint16_t target, int alpha);
// Blends each pixel of raw image `dst` toward `tint` with alpha = the blue
// bits of the 8-bit mask's palette colour at the same place.
void TintMask(uint16_t tint, const uint8_t* mask8, uint16_t* dst);
// Blends raw image `dst` toward the image's opaque pixels with a fixed alpha (0 to 31).
void BlendImage8(int alpha, const uint8_t* img8, uint16_t* dst);
void BlendImage16(int alpha, const uint16_t* img16, uint16_t* dst);

// ---- Scaled routines (perspective) ----
// w, h: destination size. The step, source pixels per destination pixel, is
// the 16.16 number stepWhole.stepFrac, the same across and down; a negative
// whole part mirrors left to right. (startX, startY): the first destination
// pixel drawn inside the full scaled picture (it begins at startX x step in
// the source). Pixels whose source lies outside the image are not drawn.

// Opaque scaled draw into a 16-bit buffer at (dx, dy).
void PutScaled8(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst);
// Scaled draw skipping palette colour 0x0000.
void PutScaled8T(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                 const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst);
// As PutScaled8T; returns the OR of every destination pixel it overwrote.
uint16_t PutScaled8THit(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                        const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst);
// Darkens by `level` each destination pixel whose scaled 8-bit mask byte is non-zero.
void ShadowScaled(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                  const uint8_t* mask8, int level, int dstPitch, int dx, int dy, uint16_t* dst);
// Area-averaged shrinking into a packed buffer of w x h pixels: each output
// pixel is the average of the opaque source pixels of its block (0x0000 when
// all are transparent); a negative step writes each row right to left.
void ShrinkAvg8(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                const uint8_t* img8, uint16_t* out);
void ShrinkAvg16(int w, int h, uint16_t stepFrac, int16_t stepWhole, int startX, int startY,
                 const uint16_t* img16, uint16_t* out);

