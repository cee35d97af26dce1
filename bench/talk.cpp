// Dialogue and films beside the full-frame composition, measured in the same run:
//   one talking-face step (panel with its frame, face, mouth and eyes, put on
//   the sprite list)  vs  a full frame of 20 sprites  (goal: ratio <= 0.1)
//   one film frame (a 300 x 200 picture in its plain box, averaged over a
//   film of kFilmFrames frames)  vs  the same full frame  (goal: <= 0.1)
#include <benchmark/benchmark.h>

#include "median_times.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "game/anima/film.h"
#include "game/host.h"
#include "scene/scene_files.h"
#include "toolkit/memory_archive.h"
#include "game/talk/talk.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"

namespace {

std::vector<uint16_t> Raw(int w, int h, uint16_t seed) {
  std::vector<uint16_t> img(2 + static_cast<size_t>(w) * h);
  img[0] = static_cast<uint16_t>(w);
  img[1] = static_cast<uint16_t>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img[2 + y * w + x] = static_cast<uint16_t>(seed + x * 33 + y * 7) | 1;
  return img;
}

Bytes RawBytes(int w, int h, uint16_t seed) {
  std::vector<uint16_t> raw = Raw(w, h, seed);
  Bytes b(raw.size() * 2);
  std::memcpy(b.data(), raw.data(), b.size());
  return b;
}

struct Bench {
  std::vector<uint16_t> background = Raw(1016, 480, 0x1234);
  std::vector<uint16_t> plain = Raw(64, 96, 0x4321);
  std::vector<uint16_t> picture = Raw(300, 200, 0x2222);
  std::vector<uint16_t> other = Raw(300, 200, 0x2468);
  Bench() { LockWorkSurface(); }
  void Full() {
    ClearSprites();
    SetSpriteBackground(background.data());
    SetSpriteOutline(false);
    for (int i = 0; i < 20; ++i) {
      int id = AddSprite(plain.data(), 100 + i, 16.0f, 0, 0, 1016, 480, 0);
      PutSprite(id, 20 + (i % 5) * 120, 40 + (i / 5) * 110, plain.data(), 16.0f);
    }
  }
};

// Films are shown through the host; the benchmark measures the drawing only.
struct QuietHost final : GameHost {
  bool Pump() override { return false; }
  void Present() override {}
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

void BM_FullFrame20Sprites(benchmark::State& state) {
  TheBench().Full();
  for (auto _ : state) {
    RedrawRect(0, 0, kScreenWidth, kScreenHeight, 0);
    benchmark::ClobberMemory();
  }
}

void BM_TalkingFaceStep(benchmark::State& state) {
  TheBench().Full();
  ResetTalk(false);
  Face& face = Scene().face[2];
  face.face = RawBytes(110, 120, 0x3333);
  face.mouth = {40, 80};
  face.eyes = {30, 40};
  for (Bytes& m : face.mouth_image) m = RawBytes(30, 14, 0x4444);
  for (Bytes& e : face.eye) e = RawBytes(50, 12, 0x5555);
  Scene().face_count = 3;
  ShowFaceP(2, 'L', 0);
  GenRecWithoutTalk("a text long enough for many steps of the mouth and the eyes, blinking");
  LetTalkP('L');
  for (auto _ : state) {
    LetTalkingP();  // one step of a talk; a new talk when it has ended
    if (!TalkState().talking) LetTalkP('L');
    benchmark::ClobberMemory();
  }
  ResetTalk(true);
}

constexpr int kFilmFrames = 50;

// The two frame pictures of the film, "A.BM" and "B.BM", in the memory archives.
void PutFilmPictures() {
  MemoryArchiveClear();
  for (const char* name : {"A.BM", "B.BM"}) {
    const std::vector<uint16_t>& p = name[0] == 'A' ? TheBench().picture : TheBench().other;
    std::vector<uint8_t> b(p.size() * 2);
    std::memcpy(b.data(), p.data(), b.size());
    MemoryArchivePut(Archive::Scene, name, std::move(b));
  }
  UseMemoryArchives();
}

void BM_FilmFrames(benchmark::State& state) {
  TheBench().Full();
  PutFilmPictures();
  static QuietHost host;
  InstallHost(&host);
  SceneTables& s = Scene();
  s.film_count = 1;
  s.film[0] = Film{};
  std::strcpy(s.film[0].name, "F");
  s.film[0].step = 1;
  s.film[0].frame_count = kFilmFrames;
  s.film_frame_count = kFilmFrames;
  for (int i = 0; i < kFilmFrames; ++i) std::strcpy(s.film_frame[i].image, i % 2 ? "B.BM" : "A.BM");
  for (auto _ : state) {
    RunFilm("F", 320, 240, 0);  // every frame loaded, boxed and shown; the box erased at the end
    benchmark::ClobberMemory();
  }
  SelectSceneFiles(nullptr);
  InstallHost(nullptr);
}

}  // namespace

BENCHMARK(BM_FullFrame20Sprites);
BENCHMARK(BM_TalkingFaceStep);
BENCHMARK(BM_FilmFrames);

namespace {

// Prints the ratios after the usual table (CPU time: the machine is shared).
class RatioReporter : public MedianTimesReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    double full = times_["BM_FullFrame20Sprites"];
    std::printf("talking-face step / full frame: %.3f (goal <= 0.1)\n", times_["BM_TalkingFaceStep"] / full);
    std::printf("film frame / full frame: %.3f (goal <= 0.1)\n", times_["BM_FilmFrames"] / kFilmFrames / full);
  }

};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
