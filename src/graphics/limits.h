#pragma once
// Fixed sizes of the graphics subsystem.

inline constexpr int kScreenWidth = 640;     // the visible window
inline constexpr int kScreenHeight = 480;
inline constexpr int kSurfaceWidth = 1024;   // the work surface the game draws into
inline constexpr int kSurfaceHeight = 480;

// Picture formats.
inline constexpr int kRawHeaderBytes = 4;        // u16 width, u16 height
inline constexpr int kPaletteColours = 128;      // colours of an 8-bit picture
inline constexpr int kPaletteBytes = 2 * kPaletteColours;
inline constexpr int kImage8HeaderBytes = kRawHeaderBytes + kPaletteBytes;  // 260: pixels follow
inline constexpr int kBlockHeaderBytes = 8;      // packed byte block: u32 total size, u32 carried value
inline constexpr int kAnchorRecordBytes = 6;     // .SFB record: three i16
inline constexpr int kMaxPictureSide = 65535;    // widths and heights are u16

// Darkening and blending.
inline constexpr int kDarkLevels = 33;           // darkening levels 0 (none) to 32 (black)
inline constexpr int kBlendAlphas = 32;          // blend alpha 0 (leave) to 31 (almost all the way)

// Screen pixel writes are accepted only inside the visible screen's size.
inline constexpr int kPutPixelWidth = kScreenWidth;
inline constexpr int kPutPixelHeight = kScreenHeight;

// The scratch 8-bit image that packed pictures are expanded into at draw time.
inline constexpr int kScratchPixels = kSurfaceWidth * kSurfaceHeight;
