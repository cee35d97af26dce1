// The autosave of a scene's first frame against that frame's composition, in
// the same run: gathering the game's state, encoding it and writing it
// durably (temporary file, fsync, rename, the folder's fsync) in a temporary
// folder, with the carried-object table full, against the sprite list's
// full-window redraw on the whole-run tests' installation. Both in wall time:
// the flush waits on the disk, not on the processor.
// Prints autosave / composition (a figure above 1 means the first frame of a
// scene takes longer than a frame: the save would then go to a helper thread
// writing from the bytes already made).
#include <benchmark/benchmark.h>

#include "median_times.h"
#include "run_game_session.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/host.h"
#include "game/save/save_game.h"
#include "game/screens/menubar.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "platform/timer.h"
#include "game/session/session.h"
#include "game/session/session_loop.h"


namespace {

namespace fs = std::filesystem;

struct QuietHost final : GameHost {
  bool Pump() override { return false; }
  void Present() override {}
};

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("rusk-bench-autosave-" + std::to_string(getpid()));
  return folder;
}

bool StartOnce() {
  static bool started = [] {
    static QuietHost host;
    if (!StartRunGameSession(host, "bench_autosave")) return false;
    SetSaveFolder(Folder());
    // The largest save: every slot of the bar carries an object.
    for (CarriedObject& slot : Menubar().slot) {
      slot.carried = 1;
      slot.picture[0] = slot.picture[1] = 40;
    }
    return true;
  }();
  return started;
}

void BM_Autosave(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no installation");
    return;
  }
  for (auto _ : state) {
    const std::string error = WriteSaveFile(Folder() / "AUTOSAVE.sav", EncodeSave(GatherSave(true)));
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
}

// What the first frame itself spends: the snapshot made and handed to the
// helper thread (the previous write waited for outside the timing).
void BM_AutosaveOnTheFrame(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no installation");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    FinishBackgroundSave();
    state.ResumeTiming();
    WriteSaveInBackground(Folder() / "AUTOSAVE.sav", EncodeSave(GatherSave(true)));
  }
  FinishBackgroundSave();
}

void BM_FrameComposition(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no installation");
    return;
  }
  for (auto _ : state) {
    RedrawRect(Surface().view_x, 0, kScreenWidth, kScreenHeight, 0);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_Autosave)->UseRealTime();
BENCHMARK(BM_AutosaveOnTheFrame)->UseRealTime();
BENCHMARK(BM_FrameComposition)->UseRealTime();

class RatioReporter : public MedianTimesReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double save = WallTime("BM_Autosave/real_time"), compose = WallTime("BM_FrameComposition/real_time");
    const double on_frame = WallTime("BM_AutosaveOnTheFrame/real_time");
    if (compose <= 0) return;
    std::printf("autosave written whole (gather, write, fsync) / frame composition: %.2f\n", save / compose);
    std::printf("autosave on the first frame (gather, hand to the writer) / frame composition: %.2f (goal <= 1)\n",
                on_frame / compose);
  }
};

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The benchmarks run on the scene's first frame, while its sprites are up
  // (the session's stop would clear them).
  if (StartOnce()) {
    ResetSceneLoop();
    SceneLoop().frame_limit = 1;
    SceneLoop().on_stop = [&reporter] { benchmark::RunSpecifiedBenchmarks(&reporter); };
    PlayScenes();
  } else {
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return 0;
}
