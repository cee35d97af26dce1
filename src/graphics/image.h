#pragma once
// Picture formats of the game and their decoders.
//
// Raw image (.BM, and the in-memory form of every 16-bit picture):
//   u16 width, u16 height, then width x height 5-6-5 pixels, rows from the top.
//   A raw image is addressed as a pointer to its width word.
// 8-bit image (in memory): u16 width, u16 height, 128 palette colours (u16
//   5-6-5), then width x height pixel bytes, each the byte offset of its
//   colour in the palette (twice the colour number).
// Packed 8-bit image (.PBM): the 260 header bytes, then a run-length stream
//   that expands to width x height pixel bytes (see UnpackPBM).
// Packed byte block: u32 total size (header included), u32 carried value,
//   then a stream of literals and 0xFF value count runs (see UnpackBlock).
//
// Colour 0x0000 is transparent. All integers are little-endian; the engine
// runs on little-endian hosts and uses loaded 16-bit data in place.
//
// Every loader here checks the sizes it is given: a header that claims more
// pixels than the bytes hold, a width or height of 0, or a stream that ends
// early or runs past its output is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/limits.h"
#include "platform/bytes.h"

// ---- Reading headers ----

// Width and height of a raw image (pointer to its width word).
inline int ImageWidth(const uint16_t* img) { return img[0]; }
inline int ImageHeight(const uint16_t* img) { return img[1]; }
// The pixels of a raw image.
inline uint16_t* ImagePixels(uint16_t* img) { return img + 2; }
inline const uint16_t* ImagePixels(const uint16_t* img) { return img + 2; }

// Width and height of an 8-bit (or packed 8-bit) image.
inline int Image8Width(const uint8_t* img8) { return LoadLe16(img8); }
inline int Image8Height(const uint8_t* img8) { return LoadLe16(img8 + 2); }
// Palette colour `index` (0..127) of an 8-bit image.
inline uint16_t Image8Colour(const uint8_t* img8, int index) {
  return LoadLe16(img8 + kRawHeaderBytes + 2 * index);
}
// The pixel bytes of an unpacked 8-bit image.
inline const uint8_t* Image8Pixels(const uint8_t* img8) { return img8 + kImage8HeaderBytes; }
inline uint8_t* Image8Pixels(uint8_t* img8) { return img8 + kImage8HeaderBytes; }

// Bytes of a raw / 8-bit image of the given size (header included).
inline size_t RawImageBytes(int w, int h) {
  return kRawHeaderBytes + static_cast<size_t>(w) * static_cast<size_t>(h) * 2;
}
inline size_t Image8Bytes(int w, int h) {
  return kImage8HeaderBytes + static_cast<size_t>(w) * static_cast<size_t>(h);
}

// ---- Decoders ----

// Results of the decoders.
enum UnpackResult : int {
  kUnpackOk = 0,
  kUnpackBadHeader = -1,    // header missing, width or height 0, or output too small
  kUnpackShortStream = -2,  // the stream ended early; the rest of the output is 0
  kUnpackOverflow = -3,     // a run went past the end of the output; it was cut
};

// Expands a packed 8-bit image of `packedSize` bytes into an 8-bit image
// (`out` holds `outSize` bytes, at least Image8Bytes(w, h)): copies the 260
// header bytes, then per stream byte b: bit 0 clear outputs b; set reads n and
// outputs b - 1 n times.
int UnpackPBM(const uint8_t* packed, size_t packedSize, uint8_t* out, size_t outSize);
// Expands a packed 8-bit image straight through its palette into a packed
// buffer of width x height 5-6-5 pixels (`outPixels` of them).
int UnpackPBMTo16(const uint8_t* packed, size_t packedSize, uint16_t* out, size_t outPixels);
// Expands a packed 8-bit image into the one static scratch 8-bit image (main
// thread only; the next call overwrites it) and returns it, or nullptr when
// the picture is bad or larger than kScratchPixels. A stream that ends early
// or runs over still gives the picture (missing pixels are byte 0).
const uint8_t* UnpackPBMScratch(const uint8_t* packed, size_t packedSize);
// Expands a packed byte block: copies the 8 header bytes, then a byte other
// than 0xFF is output as it is and 0xFF v n outputs v n times, until the
// total size is reached. `out` holds `outSize` bytes, at least the total.
int UnpackBlock(const uint8_t* packed, size_t packedSize, uint8_t* out, size_t outSize);
// Total size (header included) that a packed byte block expands to, or 0
// when the header is missing or claims less than its own size.
size_t BlockTotalSize(const uint8_t* packed, size_t packedSize);

// ---- Loaders from file bytes ----

// Each loader returns true and fills `out`, or returns false with `error`
// saying what is wrong (without a file name; the caller adds it).

// A raw image: the in-memory raw layout (width, height, pixels) as words.
bool LoadRawImage(std::span<const uint8_t> bytes, std::vector<uint16_t>& out, std::string& error);
// An unpacked 8-bit image, copied (extra trailing bytes dropped).
bool LoadImage8(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, std::string& error);
// A packed 8-bit image, expanded to an 8-bit image; a stream that ends early
// or runs past width x height pixels is refused (bytes after the last pixel
// are ignored).
bool LoadPackedImage(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, std::string& error);
// Checks a packed 8-bit image without expanding it (as it stays packed in memory).
bool CheckPackedImage(std::span<const uint8_t> bytes, std::string& error);

// ---- Frame anchors (.SFB) ----

// One record per animation frame: where the figure's reference point lies
// inside the frame, so the frame's top-left is position - anchor x scale.
struct FrameAnchor {
  int16_t x;          // x anchor when drawn unmirrored
  int16_t xMirrored;  // x anchor when drawn mirrored
  int16_t y;          // y anchor
};

// Reads the records of an .SFB file; a size that is not a whole number of
// 6-byte records is refused.
bool LoadFrameAnchors(std::span<const uint8_t> bytes, std::vector<FrameAnchor>& out, std::string& error);
// Top-left corner of a frame drawn at (x, y) with `scale` (0.05 to 1.0).
void AnchorCorner(const FrameAnchor& anchor, bool mirrored, float scale, int x, int y, int& left, int& top);
