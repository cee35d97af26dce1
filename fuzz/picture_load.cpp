// Fuzzes the picture loaders and then draws whatever they accept: to the work
// surface, scaled into a small buffer, and shrunk, with positions and steps
// taken from the input's last bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/draw.h"
#include "graphics/image.h"
#include "toolkit/picture_formats.h"
#include "graphics/surface.h"
#include "platform/bytes.h"

namespace {

constexpr size_t kMaxPixels = 1 << 20;
constexpr int kBufferSide = 64;

// Drawing parameters from the last six bytes of the input.
struct Params {
  int x = 0, y = 0;
  uint16_t frac = 0;
  int16_t whole = 1;
};

Params ReadParams(const uint8_t* data, size_t size) {
  Params p;
  if (size < 6) return p;
  const uint8_t* t = data + size - 6;
  p.x = static_cast<int8_t>(t[0]) * 9;
  p.y = static_cast<int8_t>(t[1]) * 5;
  p.frac = LoadLe16(t + 2);
  p.whole = static_cast<int16_t>(static_cast<int8_t>(t[4]) % 5);
  return p;
}

void DrawImage8(const std::vector<uint8_t>& img8, const Params& p) {
  if (static_cast<size_t>(Image8Width(img8.data())) * Image8Height(img8.data()) > kMaxPixels) return;
  SysPutImage8(p.x, p.y, img8.data());
  SysPutScaled8T(300, 300, p.frac, p.whole, 0, 0, img8.data(), p.x, p.y);
  std::vector<uint16_t> buffer(kBufferSide * kBufferSide);
  // Wider than the buffer (cut at its row length), rows within it (the caller's part).
  PutScaled8T(kBufferSide + 5, kBufferSide / 2, p.frac, p.whole, 1, 1, img8.data(), kBufferSide, p.x % 40,
              (p.y & 0xFF) % (kBufferSide / 2), buffer.data());
  ShadowScaled(kBufferSide, kBufferSide / 2, p.frac, p.whole, 0, 0, img8.data(), p.x, kBufferSide, 0, 0,
               buffer.data());
  std::vector<uint16_t> shrunk(16 * 16);
  ShrinkAvg8(16, 16, p.frac, p.whole, 0, 0, img8.data(), shrunk.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool locked = (LockWorkSurface(), true);
  (void)locked;
  const std::span<const uint8_t> bytes(data, size);
  const Params p = ReadParams(data, size);
  std::string error;
  std::vector<uint16_t> raw;
  std::vector<uint8_t> img8;
  if (LoadRawImage(bytes, raw, error)) {
    SysPutImage(p.x, p.y, raw.data());
    std::vector<uint16_t> shrunk(8 * 8);
    ShrinkAvg16(8, 8, p.frac, p.whole, 0, 0, raw.data(), shrunk.data());
  }
  if (LoadImage8(bytes, img8, error)) DrawImage8(img8, p);
  if (LoadPackedImage(bytes, img8, error)) DrawImage8(img8, p);
  PictureFormat format;
  LoadAnyPicture(bytes, "FUZZ.PBM", raw, format, error);
  std::vector<FrameAnchor> anchors;
  LoadFrameAnchors(bytes, anchors, error);
  return 0;
}
