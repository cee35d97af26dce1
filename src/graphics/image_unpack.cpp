// Decoders of the two run-length packings: packed 8-bit images (UnpackPBM)
// and packed byte blocks (UnpackBlock). Both stop at the end of their output
// and of their input, whatever the stream says.
#include <bit>
#include <cstring>

#include "graphics/draw_local.h"
#include "graphics/image.h"
#include "platform/bytes.h"

namespace {

constexpr uint64_t kLowBits = 0x0101010101010101ull;
constexpr uint8_t kBlockRunMark = 0xFF;  // packed byte block: 0xFF value count

uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Writes the pixel value `v` into the output: a byte, or its palette colour.
// Short runs (most of them) are written as a fixed number of 64-bit stores
// when the output has room for them, instead of a call per run.
constexpr size_t kShortRunBytes = 32;

inline void FillShort(uint8_t* o, uint64_t pattern) {
  for (size_t k = 0; k < kShortRunBytes; k += 8) std::memcpy(o + k, &pattern, 8);
}

struct ByteSink {
  using Out = uint8_t;
  static constexpr size_t kShortRun = kShortRunBytes;
  // The next eight pixels as they are (at least `count` of them are needed).
  static void Singles(Out* o, const uint8_t* in, const uint16_t*, int) { std::memcpy(o, in, 8); }
  static Out Value(uint8_t b, const uint16_t*) { return b; }
  static void Fill(Out* o, size_t n, Out v) { std::memset(o, v, n); }
  static void FillRun(Out* o, Out v) { FillShort(o, kLowBits * v); }
};

struct ColourSink {
  using Out = uint16_t;
  static constexpr size_t kShortRun = kShortRunBytes / 2;
  // At least `count` of the next eight pixels (lookups cost more than stores).
  static void Singles(Out* o, const uint8_t* in, const uint16_t* pal, int count) {
    for (int k = 0; k < 4; ++k) o[k] = pal[in[k] >> 1];
    if (count > 4)
      for (int k = 4; k < 8; ++k) o[k] = pal[in[k] >> 1];
  }
  static Out Value(uint8_t b, const uint16_t* pal) { return pal[b >> 1]; }
  static void Fill(Out* o, size_t n, Out v) { std::fill(o, o + n, v); }
  static void FillRun(Out* o, Out v) {
    FillShort(reinterpret_cast<uint8_t*>(o), 0x0001000100010001ull * v);
  }
};

// The packed 8-bit stream: a byte with bit 0 clear is one pixel; a byte b with
// bit 0 set is followed by a count n and gives n pixels of b - 1.
//
// The fast loop runs while one step cannot pass either end (a step reads at
// most nine bytes and writes at most 255 pixels, or a short run's stores);
// the careful loop after it checks every step.
template <class Sink>
int ExpandPBM(const uint8_t* in, const uint8_t* inEnd, typename Sink::Out* o,
              typename Sink::Out* oEnd, const uint16_t* pal) {
  using Out = typename Sink::Out;
  constexpr ptrdiff_t kStepRoom = 255 + Sink::kShortRun;
  while (inEnd - in > 8 && oEnd - o >= kStepRoom) {  // eight bytes and a run's count
    // The single pixels before the next run byte (up to eight) in one go:
    // all eight are written, those past the run byte are overwritten later.
    const uint64_t runBytes = Load8(in) & kLowBits;
    const int singles = runBytes == 0 ? 8 : std::countr_zero(runBytes) >> 3;
    Sink::Singles(o, in, pal, singles);
    in += singles;
    o += singles;
    if (singles == 8) continue;
    const size_t n = in[1];
    const Out v = Sink::Value(static_cast<uint8_t>(in[0] - 1), pal);
    in += 2;
    if (n <= Sink::kShortRun) Sink::FillRun(o, v);  // stores past the run are overwritten later
    else Sink::Fill(o, n, v);
    o += n;
  }
  while (o < oEnd) {
    if (in >= inEnd) {
      Sink::Fill(o, static_cast<size_t>(oEnd - o), 0);
      return kUnpackShortStream;
    }
    const uint8_t b = *in++;
    if ((b & 1) == 0) {
      *o++ = Sink::Value(b, pal);
      continue;
    }
    if (in >= inEnd) {
      Sink::Fill(o, static_cast<size_t>(oEnd - o), 0);
      return kUnpackShortStream;
    }
    const size_t n = *in++;
    const size_t room = static_cast<size_t>(oEnd - o);
    const Out v = Sink::Value(static_cast<uint8_t>(b - 1), pal);
    if (n > room) {
      Sink::Fill(o, room, v);
      return kUnpackOverflow;
    }
    Sink::Fill(o, n, v);
    o += n;
  }
  return kUnpackOk;
}

// Width and height from a packed image's header, or false.
bool PackedHeader(const uint8_t* packed, size_t packedSize, int& w, int& h) {
  if (packed == nullptr || packedSize < static_cast<size_t>(kImage8HeaderBytes)) return false;
  w = Image8Width(packed);
  h = Image8Height(packed);
  return w > 0 && h > 0;
}

}  // namespace

int UnpackPBM(const uint8_t* packed, size_t packedSize, uint8_t* out, size_t outSize) {
  int w, h;
  if (!PackedHeader(packed, packedSize, w, h) || out == nullptr || outSize < Image8Bytes(w, h))
    return kUnpackBadHeader;
  std::memcpy(out, packed, kImage8HeaderBytes);
  uint8_t* pixels = out + kImage8HeaderBytes;
  return ExpandPBM<ByteSink>(packed + kImage8HeaderBytes, packed + packedSize, pixels,
                             pixels + static_cast<size_t>(w) * h, nullptr);
}

int UnpackPBMTo16(const uint8_t* packed, size_t packedSize, uint16_t* out, size_t outPixels) {
  int w, h;
  if (!PackedHeader(packed, packedSize, w, h) || out == nullptr ||
      outPixels < static_cast<size_t>(w) * h)
    return kUnpackBadHeader;
  uint16_t pal[kPaletteColours];
  gfx_detail::LoadPalette(packed, pal);
  return ExpandPBM<ColourSink>(packed + kImage8HeaderBytes, packed + packedSize, out,
                               out + static_cast<size_t>(w) * h, pal);
}

const uint8_t* UnpackPBMScratch(const uint8_t* packed, size_t packedSize) {
  // Per-process: the scratch image, reused by every draw of a packed picture.
  static uint8_t scratch[kImage8HeaderBytes + kScratchPixels];
  int w, h;
  if (!PackedHeader(packed, packedSize, w, h) || static_cast<size_t>(w) * h > kScratchPixels) return nullptr;
  return UnpackPBM(packed, packedSize, scratch, sizeof scratch) == kUnpackBadHeader ? nullptr : scratch;
}

size_t BlockTotalSize(const uint8_t* packed, size_t packedSize) {
  if (packed == nullptr || packedSize < static_cast<size_t>(kBlockHeaderBytes)) return 0;
  const uint32_t total = LoadLe32(packed);
  return total < static_cast<uint32_t>(kBlockHeaderBytes) ? 0 : total;
}

int UnpackBlock(const uint8_t* packed, size_t packedSize, uint8_t* out, size_t outSize) {
  const size_t total = BlockTotalSize(packed, packedSize);
  if (total == 0 || out == nullptr || outSize < total) return kUnpackBadHeader;
  std::memcpy(out, packed, kBlockHeaderBytes);
  const uint8_t* in = packed + kBlockHeaderBytes;
  const uint8_t* inEnd = packed + packedSize;
  uint8_t* o = out + kBlockHeaderBytes;
  uint8_t* oEnd = out + total;
  while (o < oEnd) {
    if (in >= inEnd) {
      std::memset(o, 0, static_cast<size_t>(oEnd - o));
      return kUnpackShortStream;
    }
    const uint8_t b = *in++;
    if (b != kBlockRunMark) {
      *o++ = b;
      continue;
    }
    if (inEnd - in < 2) {
      std::memset(o, 0, static_cast<size_t>(oEnd - o));
      return kUnpackShortStream;
    }
    const uint8_t v = in[0];
    const size_t n = in[1];
    in += 2;
    const size_t room = static_cast<size_t>(oEnd - o);
    if (n > room) {
      std::memset(o, v, room);
      return kUnpackOverflow;
    }
    std::memset(o, v, n);
    o += n;
  }
  return kUnpackOk;
}
