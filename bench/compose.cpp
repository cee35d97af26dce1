// Screen composition by the sprite list, each figure beside a reference
// measured in the same run:
//   background alone into the 640 x 480 window  vs  a row-by-row memcpy of it (goal: ratio <= 2)
//   a full frame with 20 sprites, 5 of them scaled (goal: <= 0.5 ms)
//   one moving 100 x 250 sprite  vs  that full frame (goal: ratio <= 0.05)
#include <benchmark/benchmark.h>

#include "median_times.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"

namespace {

std::vector<uint16_t> Raw(int w, int h, uint16_t seed, bool holes) {
  std::vector<uint16_t> img(2 + static_cast<size_t>(w) * h);
  img[0] = static_cast<uint16_t>(w);
  img[1] = static_cast<uint16_t>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool clear = holes && ((x - w / 2) * (x - w / 2) * 4 > w * w - 4 * y);  // rounded top
      img[2 + y * w + x] = clear ? 0 : static_cast<uint16_t>(seed + x * 33 + y * 7) | 1;
    }
  return img;
}

std::vector<uint8_t> Image8(int w, int h) {
  std::vector<uint8_t> img(Image8Bytes(w, h));
  img[0] = static_cast<uint8_t>(w), img[1] = static_cast<uint8_t>(w >> 8);
  img[2] = static_cast<uint8_t>(h), img[3] = static_cast<uint8_t>(h >> 8);
  for (int k = 1; k < kPaletteColours; ++k) {
    img[kRawHeaderBytes + 2 * k] = static_cast<uint8_t>(k * 5);
    img[kRawHeaderBytes + 2 * k + 1] = static_cast<uint8_t>(0x80 | k);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool clear = x < w / 6 || x > w - w / 6;  // transparent sides, as around a figure
      img[kImage8HeaderBytes + y * w + x] = clear ? 0 : static_cast<uint8_t>(2 * (1 + (x + y) % 120));
    }
  return img;
}

// The scene: a 1016 x 480 background and its sprites, set up once.
struct Scene {
  std::vector<uint16_t> background = Raw(1016, 480, 0x1234, false);
  std::vector<uint16_t> plain = Raw(64, 96, 0x4321, true);
  std::vector<uint8_t> figure = Image8(100, 250);
  std::vector<uint16_t> mover = Raw(100, 250, 0x7777, true);
  int moverId = -1;

  Scene() { LockWorkSurface(); }
  void Empty() {
    ClearSprites();
    SetSpriteBackground(background.data());
  }
  // 15 unscaled sprites and 5 scaled ones spread over the window.
  void Full() {
    Empty();
    SetSpriteOutline(false);
    for (int i = 0; i < 15; ++i) {
      int id = AddSprite(plain.data(), 100 + i, 16.0f, 0, 0, 1016, 480, 0);
      PutSprite(id, 20 + (i % 5) * 120, 40 + (i / 5) * 140, plain.data(), 16.0f);
    }
    for (int i = 0; i < 5; ++i) {
      float scale = 0.5f + 0.1f * i;
      int id = AddSprite(figure.data(), 200 + i, scale, 0, 0, 1016, 480, 0);
      PutSprite(id, 40 + i * 115, 150, figure.data(), i % 2 ? -scale : scale);
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_MemcpyWindow(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    for (int y = 0; y < kScreenHeight; ++y)
      std::memcpy(Surface().pixels + y * Surface().pitch, s.background.data() + 2 + y * 1016, kScreenWidth * 2);
    benchmark::ClobberMemory();
  }
}

void BM_BackgroundWindow(benchmark::State& state) {
  Scene& s = TheScene();
  s.Empty();
  for (auto _ : state) {
    RedrawRect(0, 0, kScreenWidth, kScreenHeight, 0);
    benchmark::ClobberMemory();
  }
}

void BM_FullFrame20Sprites(benchmark::State& state) {
  Scene& s = TheScene();
  s.Full();
  for (auto _ : state) {
    RedrawRect(0, 0, kScreenWidth, kScreenHeight, 0);
    benchmark::ClobberMemory();
  }
}

void BM_MovingSprite100x250(benchmark::State& state) {
  Scene& s = TheScene();
  s.Full();
  SetJointRedraw(true);
  SetSpriteOutline(state.range(0) != 0);
  int id = AddSprite(s.mover.data(), 150, 16.0f, 0, 0, 1016, 480, 0);
  PutSprite(id, 300, 100, s.mover.data(), 16.0f);
  int x = 300;
  for (auto _ : state) {
    x = x == 300 ? 304 : 300;  // a walking step each frame
    MoveSprite(id, x, 100);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_MemcpyWindow);
BENCHMARK(BM_BackgroundWindow);
BENCHMARK(BM_FullFrame20Sprites);
BENCHMARK(BM_MovingSprite100x250)->Arg(0)->Arg(1)->ArgName("outline");

// Prints the ratios after the usual table (CPU time: the machine is shared).
// With --benchmark_repetitions the medians are used.
class RatioReporter : public MedianTimesReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    double memcpy = times_["BM_MemcpyWindow"], background = times_["BM_BackgroundWindow"];
    double full = times_["BM_FullFrame20Sprites"];
    std::printf("background window / memcpy window: %.2f (goal <= 2)\n", background / memcpy);
    std::printf("full frame, 20 sprites (5 scaled): %.3f ms (goal <= 0.5 ms)\n", full / 1e6);
    for (const char* name : {"BM_MovingSprite100x250/outline:0", "BM_MovingSprite100x250/outline:1"})
      std::printf("%s / full frame: %.3f (goal <= 0.05)\n", name, times_[name] / full);
  }

};

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
