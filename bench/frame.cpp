// One frame of play against the composition of that frame alone, in the
// same run: the frame loop on the whole-run tests' installation (its first
// scene with its scripts, the hero walking to and fro across it, the timed
// macros, pointing, dialogue, figures and animas) with the sprite list's
// full-window redraw as its present, against that redraw by itself.
// Prints frame / composition (goal: 2 or less).
#include <benchmark/benchmark.h>

#include "median_times.h"
#include "run_game_session.h"

#include <cstdio>
#include <string>

#include "game/figures/figures.h"
#include "game/host.h"
#include "game/figures/hero.h"
#include "game/script/interpreter.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "platform/timer.h"
#include "game/session/session.h"
#include "game/session/session_loop.h"


namespace {

bool ComposeWindow() {
  RedrawRect(Surface().view_x, 0, kScreenWidth, kScreenHeight, 0);
  benchmark::ClobberMemory();
  return false;  // the program is not closing
}

// The host of the benchmark: each pump composes the whole window, as a
// present would.
struct ComposingHost final : GameHost {
  bool Pump() override { return ComposeWindow(); }
  void Present() override {}
};

// The session on the installation, started once.
bool StartOnce() {
  static bool started = [] {
    static ComposingHost host;
    if (!StartRunGameSession(host, "bench_frame")) return false;
    ResetSceneLoop();
    SceneLoop().frame_limit = 1;  // PlayScenes brings the scene up and plays one frame
    PlayScenes();
    SceneLoop().frame_limit = -1;
    SceneLoop().quit = false;
    return true;
  }();
  return started;
}

void BM_PlayedFrame(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no installation");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    if (!Hero().walking && ++frames % 2 == 0) WalkHeroToClick(frames % 4 == 0 ? 100 : 560, 400);
    RunFrame();
  }
}

void BM_CompositionAlone(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no installation");
    return;
  }
  for (auto _ : state) ComposeWindow();
}

}  // namespace

BENCHMARK(BM_PlayedFrame);
BENCHMARK(BM_CompositionAlone);

class RatioReporter : public MedianTimesReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double frame = times_["BM_PlayedFrame"], compose = times_["BM_CompositionAlone"];
    if (compose > 0) std::printf("played frame / composition alone: %.2f (goal <= 2)\n", frame / compose);
  }
};

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
