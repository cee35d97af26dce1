#pragma once
// Stand-ins for the picture routines until they land.
#include <cstdint>
void SysPutRect(int dx, int dy, int w, int h, int srcPitch, int sx, int sy, const uint16_t* src);
void SysPutImage(int x, int y, const uint16_t* img);
void CopyRect(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
              int dstPitch, uint16_t* dst);
void CopyRectT(int sx, int sy, int w, int h, int srcPitch, const uint16_t* src, int dx, int dy,
               int dstPitch, uint16_t* dst);
void PutScaled8T(int w, int h, uint16_t frac, int16_t whole, int startX, int startY,
                 const uint8_t* img8, int dstPitch, int dx, int dy, uint16_t* dst);
