// UnpackPBM on three kinds of 300 x 400 pictures: a sprite with large
// transparent areas, a painted picture (long runs of flat colour) and a
// dithered one (mostly single pixels). Each figure is printed beside memcpy of
// the same output size measured in the same run:
//   bytes_per_second  output bytes per second
//   us_per_picture    CPU time of one picture; ref_us the memcpy; ratio = us / ref_us
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>
#include <random>
#include <vector>

#include "graphics/image.h"
#include "toolkit/picture_formats.h"

namespace {

constexpr int kWidth = 300, kHeight = 400;
constexpr size_t kPixels = static_cast<size_t>(kWidth) * kHeight;

enum Kind { kSprite, kPainted, kDithered };

// Colour number (0 = transparent) at (x, y) for each kind of picture.
int ColourAt(Kind kind, int x, int y, std::mt19937& rng) {
  switch (kind) {
    case kSprite: {
      const double dx = (x - kWidth / 2) / 90.0, dy = (y - kHeight / 2) / 180.0;
      if (dx * dx + dy * dy > 1.0) return 0;
      return 1 + (y / 6 + x / 25) % 40 + (rng() % 8 == 0 ? 1 : 0);
    }
    case kPainted:
      return 1 + ((x / 11) * 7 + (y / 5) * 3 + (rng() % 16 == 0 ? 1 : 0)) % 120;
    case kDithered:
      return 1 + ((x / 30 + y / 40) * 5 + static_cast<int>(rng() % 3)) % 126;
  }
  return 0;
}

std::vector<uint8_t> MakePacked(Kind kind) {
  std::vector<uint8_t> img(Image8Bytes(kWidth, kHeight), 0);
  img[0] = kWidth & 0xFF, img[1] = kWidth >> 8, img[2] = kHeight & 0xFF, img[3] = kHeight >> 8;
  for (int k = 1; k < kPaletteColours; ++k) {
    const uint16_t c = static_cast<uint16_t>(k * 509 + 1);
    img[kRawHeaderBytes + 2 * k] = static_cast<uint8_t>(c), img[kRawHeaderBytes + 2 * k + 1] = static_cast<uint8_t>(c >> 8);
  }
  std::mt19937 rng(1234 + kind);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      img[kImage8HeaderBytes + static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(2 * ColourAt(kind, x, y, rng));
  return PackPBM(img);
}

// CPU time of this thread in microseconds: the machine is shared, so both the
// figure and its reference are measured in CPU time.
double ThreadMicros() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Microseconds per call of `fn`, over enough calls to be steady.
template <class Fn>
double MicrosPerCall(Fn fn) {
  constexpr int kCalls = 2000;
  const double start = ThreadMicros();
  for (int i = 0; i < kCalls; ++i) fn();
  return (ThreadMicros() - start) / kCalls;
}

// Runs `fn` as the benchmark body and reports it beside the memcpy of `bytes`.
template <class Fn>
void RunBesideMemcpy(benchmark::State& state, size_t bytes, Fn fn) {
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  const double refUs = MicrosPerCall([&] {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  });
  const double start = ThreadMicros();
  for (auto _ : state) fn();
  const double us = (ThreadMicros() - start) / static_cast<double>(state.iterations());
  state.counters["us_per_picture"] = us;
  state.counters["ref_us"] = refUs;
  state.counters["ratio"] = us / refUs;
}

void BM_UnpackPBM(benchmark::State& state) {
  const std::vector<uint8_t> packed = MakePacked(static_cast<Kind>(state.range(0)));
  std::vector<uint8_t> out(Image8Bytes(kWidth, kHeight));
  RunBesideMemcpy(state, kPixels, [&] {
    benchmark::DoNotOptimize(UnpackPBM(packed.data(), packed.size(), out.data(), out.size()));
    benchmark::ClobberMemory();
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels));
  state.counters["packed_bytes"] = static_cast<double>(packed.size());
}

void BM_UnpackPBMTo16(benchmark::State& state) {
  const std::vector<uint8_t> packed = MakePacked(static_cast<Kind>(state.range(0)));
  std::vector<uint16_t> out(kPixels);
  RunBesideMemcpy(state, kPixels * 2, [&] {
    benchmark::DoNotOptimize(UnpackPBMTo16(packed.data(), packed.size(), out.data(), out.size()));
    benchmark::ClobberMemory();
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels * 2));
}

}  // namespace

// Argument: 0 sprite, 1 painted, 2 dithered.
BENCHMARK(BM_UnpackPBM)->DenseRange(kSprite, kDithered)->ArgName("kind");
BENCHMARK(BM_UnpackPBMTo16)->DenseRange(kSprite, kDithered)->ArgName("kind");

BENCHMARK_MAIN();
