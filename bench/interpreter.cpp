// One frame of scripts beside one frame of composition, measured in the same run:
//   150 ready macros, one line each (arithmetic, IF blocks, element moves)
//   vs  the full-frame composition of 20 sprites (5 scaled) of the compose benchmark
// Goal: ratio <= 0.2, and no allocation while the frames run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "game/script/script_trace.h"
#include "median_times.h"
#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "game/script/script_trace.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "scene/lexer.h"
#include "scene/scene_local.h"
#include "toolkit/memory_archive.h"

namespace {
std::atomic<long> allocations{0};  // per process: every operator new
}  // namespace

// Counting replacements of the global allocation functions (malloc-backed on
// both sides, which GCC cannot see through).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kMacros = 150;

// One macro: arithmetic, an IF block that holds and one that fails, an
// element move, a random number and a restart, so it stays ready for ever.
// The scene holds kMacros copies of it (the compiler stops at 149 macros, so
// the copies are made in the tables).
constexpr char kBody[] = "[M] INC A IF C 0 LET D *A ENDIF IF C 1 INC D ENDIF MOVEEP E 1 0 RANDOM C 0 1 REACTIVESELF";

void Replicate(SceneTables& s) {
  int lines = s.macro[0].line_count;
  if (lines * kMacros > kMaxMacroLines) {
    std::fprintf(stderr, "%d lines per macro do not fit %d macros in the line table\n", lines, kMacros);
    std::exit(1);
  }
  for (int m = 1; m < kMacros; ++m) {
    Macro& macro = s.macro[static_cast<size_t>(m)];
    macro = s.macro[0];
    std::snprintf(macro.name, sizeof macro.name, "M%d", m);
    macro.first_line = static_cast<int16_t>(m * lines);
    for (int k = 0; k < lines; ++k) s.line[static_cast<size_t>(m * lines + k)] = s.line[static_cast<size_t>(k)];
  }
  s.macro_count = kMacros;
  s.line_count = static_cast<int16_t>(kMacros * lines);
}

void Quiet(const char*) {}
void DropReport(Severity, std::string_view, const std::string&) {}

void SetUpScripts() {
  SetSceneDiagnostics({&DropReport});
  MemoryArchiveClear();
  UseMemoryArchives();  // the scripts find no files
  Scene() = *std::make_unique<SceneTables>();
  SceneTables& s = Scene();
  CopyText(s.element[0].name, "E");
  s.element_count = 1;
  Variables() = VariableTable{};
  for (const char* name : {"A", "B", "C", "D"}) CopyText(Variables().var[static_cast<size_t>(Variables().count++)].name, name);
  scene_internal::CompileMacros(s, {reinterpret_cast<const uint8_t*>(kBody), sizeof kBody - 1}, "BENCH.MCC");
  Replicate(s);
  ResetInterpreter();
  ResetPlayState();
  ResetScriptSession(1);
  SetScriptTraceSink(&Quiet);
  for (int i = 0; i < s.macro_count; ++i) ActiveMacro(s.macro[static_cast<size_t>(i)].name);
}

void BM_ScriptsFrame150Macros(benchmark::State& state) {
  SetUpScripts();
  RunScriptsFrame();  // the first frame may touch what the scene start left cold
  long before = allocations.load();
  for (auto _ : state) {
    RunScriptsFrame();
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
}

std::vector<uint16_t> Raw(int w, int h, uint16_t seed) {
  std::vector<uint16_t> img(2 + static_cast<size_t>(w) * h);
  img[0] = static_cast<uint16_t>(w), img[1] = static_cast<uint16_t>(h);
  for (int i = 0; i < w * h; ++i) img[2 + static_cast<size_t>(i)] = static_cast<uint16_t>(seed + i * 33) | 1;
  return img;
}

std::vector<uint8_t> Image8(int w, int h) {
  std::vector<uint8_t> img(Image8Bytes(w, h), 0);
  img[0] = static_cast<uint8_t>(w), img[1] = static_cast<uint8_t>(w >> 8);
  img[2] = static_cast<uint8_t>(h), img[3] = static_cast<uint8_t>(h >> 8);
  for (int k = 1; k < kPaletteColours; ++k) img[kRawHeaderBytes + 2 * k + 1] = static_cast<uint8_t>(0x80 | k);
  for (int y = 0; y < h; ++y)
    for (int x = w / 6; x < w - w / 6; ++x) img[kImage8HeaderBytes + y * w + x] = static_cast<uint8_t>(2 * (1 + (x + y) % 120));
  return img;
}

// The compose benchmark's full frame: a 1016 x 480 background, 15 plain
// sprites and 5 scaled figures, the whole window recomposed.
void BM_ComposeFullFrame(benchmark::State& state) {
  static std::vector<uint16_t> background = Raw(1016, 480, 0x1234), plain = Raw(64, 96, 0x4321);
  static std::vector<uint8_t> figure = Image8(100, 250);
  LockWorkSurface();
  ClearSprites();
  SetSpriteBackground(background.data());
  SetSpriteOutline(false);
  for (int i = 0; i < 15; ++i) {
    int id = AddSprite(plain.data(), 100 + i, 16.0f, 0, 0, 1016, 480, 0);
    PutSprite(id, 20 + (i % 5) * 120, 40 + (i / 5) * 140, plain.data(), 16.0f);
  }
  for (int i = 0; i < 5; ++i) {
    float scale = 0.5f + 0.1f * static_cast<float>(i);
    int id = AddSprite(figure.data(), 200 + i, scale, 0, 0, 1016, 480, 0);
    PutSprite(id, 40 + i * 115, 150, figure.data(), i % 2 ? -scale : scale);
  }
  for (auto _ : state) {
    RedrawRect(0, 0, kScreenWidth, kScreenHeight, 0);
    benchmark::ClobberMemory();
  }
  ClearSprites();
}

}  // namespace

BENCHMARK(BM_ScriptsFrame150Macros);
BENCHMARK(BM_ComposeFullFrame);

// Prints the ratio after the usual table (CPU time: the machine is shared).
class RatioReporter : public MedianTimesReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      if (r.counters.count("allocations")) allocs_ = r.counters.at("allocations");
    }
    MedianTimesReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double scripts = times_["BM_ScriptsFrame150Macros"], compose = times_["BM_ComposeFullFrame"];
    std::printf("scripts frame (150 macros) / composed frame: %.3f (goal <= 0.2)\n", scripts / compose);
    std::printf("allocations while the frames ran: %.0f (goal 0)\n", allocs_);
  }

 private:
  double allocs_ = 0;
};

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
