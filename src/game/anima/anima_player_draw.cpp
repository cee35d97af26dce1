// Anima frames put into their element's sprite: raw 16-bit frames as they
// are, packed 8-bit frames of type 8 elements unpacked first.
#include <algorithm>

#include "game/anima/anima_player_local.h"
#include "graphics/image.h"
#include "graphics/sprite.h"

namespace {

// A picture of `size` bytes whose header fits and whose pixels (of
// `pixel_bytes` bytes each, after `header` bytes) lie inside it.
bool PictureFits(const uint8_t* p, size_t size, size_t header, size_t pixel_bytes) {
  if (!p || size < header) return false;
  size_t w = static_cast<size_t>(Image8Width(p)), h = static_cast<size_t>(Image8Height(p));
  return size >= header + pixel_bytes * w * h;
}

// Frame `frame`'s bytes: frame 0 is the element's own picture.
std::span<const uint8_t> FrameBytes(const Anima& a, int frame) {
  if (frame == 0 && a.frame0) {
    const Element& e = Scene().element[static_cast<size_t>(a.element)];
    size_t size = e.image.empty() ? kRawHeaderBytes : e.image.size();  // placeholders: header only
    return {a.frame0, size};
  }
  if (frame > 0 && frame < static_cast<int>(a.frames.size())) return a.frames[static_cast<size_t>(frame)];
  return {};
}

// Bytes a packed frame unpacks to; 0 for one without a header or larger
// than the work surface (no picture of the game is).
size_t UnpackedBytes(std::span<const uint8_t> packed) {
  if (packed.size() < kImage8HeaderBytes) return 0;
  int w = Image8Width(packed.data()), h = Image8Height(packed.data());
  return w * h <= kScratchPixels ? Image8Bytes(w, h) : 0;
}

// The buffer of a type 8 anima, grown once to its largest packed frame.
void FitFrameBuffer(Anima& a, size_t needed) {
  if (a.frame_buffer.size() >= needed) return;
  size_t largest = needed;
  for (const Bytes& f : a.frames) largest = std::max(largest, UnpackedBytes(f));
  a.frame_buffer.assign(largest, 0);
}

// A type 8 frame as an 8-bit picture: frame 0 is the element's unpacked
// picture, the others are unpacked into the anima's frame buffer.
const uint8_t* Type8Picture(Anima& a, int frame) {
  std::span<const uint8_t> bytes = FrameBytes(a, frame);
  if (frame == 0) return PictureFits(bytes.data(), bytes.size(), kImage8HeaderBytes, 1) ? bytes.data() : nullptr;
  size_t needed = UnpackedBytes(bytes);
  if (needed == 0) return nullptr;
  FitFrameBuffer(a, needed);
  int result = UnpackPBM(bytes.data(), bytes.size(), a.frame_buffer.data(), a.frame_buffer.size());
  return result == kUnpackBadHeader ? nullptr : a.frame_buffer.data();
}

const uint8_t* Type16Picture(const Anima& a, int frame) {
  std::span<const uint8_t> bytes = FrameBytes(a, frame);
  return PictureFits(bytes.data(), bytes.size(), kRawHeaderBytes, 2) ? bytes.data() : nullptr;
}

}  // namespace

namespace anima_internal {

// Scale 16.0 keeps a scaled sprite's scale and shows a plain one unscaled.
void DrawFramePicture(int index, int frame) {
  Anima& a = Scene().anima[static_cast<size_t>(index)];
  if (a.sprite < 0 || a.element < 0 || a.element >= Scene().element_count) return;
  if (a.flx && frame > 0) return;  // an FLX anima's files are clips, shown by modes 5 and 6
  const uint8_t* picture = a.type == 8 ? Type8Picture(a, frame) : a.type == 16 ? Type16Picture(a, frame) : nullptr;
  if (!picture) return;
  const Element& e = Scene().element[static_cast<size_t>(a.element)];
  const Point16 off = a.offset[static_cast<size_t>(frame)];
  PutSprite(a.sprite, e.x + off.x, e.y + off.y, picture, 16.0f);
}

}  // namespace anima_internal
