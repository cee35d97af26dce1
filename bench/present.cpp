// The present of the 640 x 480 picture through the display layer and the SDL
// display, against SDL's own texture update, copy and present of the same
// pixels on the same renderer (software renderer, offscreen video driver):
//   SysUpdateScreen(0)  vs  SDL_UpdateTexture + RenderClear + RenderCopy + RenderPresent
// (goal: ratio <= 1.1), with the C++ allocations per present counted (goal: 0).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "median_times.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "graphics/display_layer.h"
#include "graphics/surface.h"
#include "platform/sdl/sdl_backends.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Replaced to count; kept out of line so the compiler pairs them as replacements.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

bool started = false;
std::map<std::string, double> allocations_per_present;

bool StartDisplay() {
  if (started) return true;
  SelectDisplay(MakeSdlDisplay());
  SysInitDraw(nullptr);
  if (SysInitGraphics2D(kGrWindowed, 640, 480, 16, 1024, 480, 0) != 0) return false;
  for (int i = 0; i < 1024 * 480; ++i) WorkSurfacePixels()[i] = static_cast<uint16_t>(i * 2654435761u);
  started = true;
  return true;
}

SDL_Renderer* TheRenderer() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetRenderer(w);
  }
  return nullptr;
}

void BM_SdlOwnPresent(benchmark::State& state) {
  if (!StartDisplay()) return state.SkipWithError("no display");
  SDL_Renderer* renderer = TheRenderer();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                           SDL_TEXTUREACCESS_STREAMING, 640, 480);
  const long before = allocations.load();
  uint16_t* pixel = WorkSurfacePixels();
  for (auto _ : state) {
    ++*pixel;  // every frame differs, as in play
    SDL_UpdateTexture(texture, nullptr, WorkSurfacePixels(), 1024 * 2);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  allocations_per_present["BM_SdlOwnPresent"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  SDL_DestroyTexture(texture);
}

void BM_DisplayLayerPresent(benchmark::State& state) {
  if (!StartDisplay()) return state.SkipWithError("no display");
  const long before = allocations.load();
  uint16_t* pixel = WorkSurfacePixels();
  for (auto _ : state) {
    ++*pixel;  // every frame differs, as in play (an unchanged one is not drawn again)
    benchmark::DoNotOptimize(SysUpdateScreen(0));
  }
  allocations_per_present["BM_DisplayLayerPresent"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_SdlOwnPresent);
BENCHMARK(BM_DisplayLayerPresent);

// Prints the ratio after the usual table (CPU time: the machine is shared).
class RatioReporter : public MedianTimesReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double own = times_["BM_SdlOwnPresent"], layer = times_["BM_DisplayLayerPresent"];
    if (own > 0) std::printf("display layer present / SDL's own: %.3f (goal <= 1.1)\n", layer / own);
    for (const auto& [name, count] : allocations_per_present) {
      std::printf("%s: %.3f C++ allocations per present (goal 0)\n", name.c_str(), count);
    }
  }

};

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  SysStopDraw();
  benchmark::Shutdown();
  return 0;
}
