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

// Darkening and blending.
inline constexpr int kDarkLevels = 33;           // darkening levels 0 (none) to 32 (black)
inline constexpr int kBlendAlphas = 32;          // blend alpha 0 (leave) to 31 (almost all the way)

// Screen pixel writes are accepted only inside the visible screen's size.
inline constexpr int kPutPixelWidth = kScreenWidth;
inline constexpr int kPutPixelHeight = kScreenHeight;

// The scratch 8-bit image that packed pictures are expanded into at draw time.
inline constexpr int kScratchPixels = kSurfaceWidth * kSurfaceHeight;

// ---- Text and fonts ----
inline constexpr int kFontGlyphs = 256;            // one index entry per byte value
inline constexpr int kFontIndexEntryBytes = 4;     // u16 offset, u8 width, u8 height
inline constexpr int kFontIndexBytes = kFontGlyphs * kFontIndexEntryBytes;
inline constexpr int kFontCount = 2;               // font 0 large, any other number small
inline constexpr int kTextBufferSize = 120;        // formatted text, terminating zero included
inline constexpr int kTextBoxScratchWidth = 640;   // PrintTextBox draws into this picture
inline constexpr int kTextBoxScratchBytes = 40000;
inline constexpr int kTextBoxScratchRows = kTextBoxScratchBytes / 2 / kTextBoxScratchWidth;
inline constexpr int kTextBoxRows = 23;            // rows PrintTextBox copies to the screen
inline constexpr int kTextBoxOutline = 247;        // its colours
inline constexpr int kTextBoxFill = 0xFFFF;

// ---- Sprite list ----
inline constexpr int kMaxSprites = 100;
inline constexpr int kSpriteKindScaled = 8;        // 8-bit image drawn at a perspective scale
inline constexpr int kSpriteKindPlain = 16;        // raw 16-bit image, unscaled
inline constexpr int kSpriteKindLayer = 18;        // raw 16-bit image of a given size
inline constexpr float kUnscaledMark = 16.0f;      // the scale that makes an unscaled sprite
inline constexpr int kStepOne = 65535;             // step numerator: step = kStepOne / scale
inline constexpr float kMinShownScale = 0.05f;     // bounds of a scale read back from a step
inline constexpr float kMaxShownScale = 1.0f;
inline constexpr float kMinSpriteScale = 1.0f / 256;  // guard: smaller scales are raised to it
inline constexpr float kMaxSpriteScale = 4.0f;        // guard: larger scales are lowered to it
inline constexpr int kCanvasRight = 1016;          // default clip and layer clip: (0, 0)-(1016, 480)
inline constexpr int kCanvasBottom = 480;
inline constexpr int kSceneDepthLimit = 2000;      // scene sprites lie below this depth
inline constexpr int kParkedSpriteY = 700;         // where HideSceneSprites parks them
inline constexpr int kMinRedrawWidth = 4;
// The composition buffer holds any rectangle of the work surface.
inline constexpr int kComposeBufferPixels = kSurfaceWidth * kSurfaceHeight;
