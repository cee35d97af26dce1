// InitScene of a nearly full scene (149 macros, 1499 lines, 59 animas, 16
// persons, pictures for every element, frame and person) read from a real PAK
// archive, against only reading and descrambling the same files from the
// same archive. Goal: InitScene at most 3 times the raw read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "median_times.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/names.h"
#include "platform/pak_directory.h"
#include "platform/paths.h"
#include "game/session/scene_bringup.h"
#include "scene/scene.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, Bytes>;

Bytes Picture(int w, int h) {
  Bytes b(4 + size_t(w) * h * 2, 0x5A);
  StoreLe16(b.data(), uint16_t(w)), StoreLe16(b.data() + 2, uint16_t(h));
  return b;
}

void Text(Files& files, const std::string& name, const std::string& text) {
  Bytes b(text.begin(), text.end());
  Encode(b.data(), b.size());
  files[name] = std::move(b);
}

std::string N(int i) { return std::to_string(i); }

Files NearlyFullScene() {
  Files f;
  const Bytes pic = Picture(48, 48);
  f["BG.BM"] = Picture(1016, 480);
  std::string ccg = "[grafiki] BG.BM+ 100\n";
  for (int i = 0; i < 60; ++i) {
    ccg += "E" + N(i) + ".BM 16 " + N(i * 10) + " 200 1.0 0  0 0 40 0 40 20 0 20\n";
    f["E" + N(i) + ".BM"] = pic;
  }
  ccg += "[perspektywa] 0 100 400 1.5\n[swiatlo] 1 2 3 4\n[obszar_chodu] 20\n";
  for (int i = 0; i < 20; ++i) ccg += "0 300 600 300 300 470\n";
  Text(f, "SC001.CCG", ccg + "[kolor_liter] 1 2 3 4 5 6\n");
  std::string aci;
  for (int i = 0; i < 59; ++i) {
    aci += "[E" + N(i) + ".BM] 4 REC -1 2 3 4 5 6 7 8 9 10 END REC 1 2 3 END";
    for (int k = 0; k < 4; ++k) {
      aci += " A" + N(i) + "_" + N(k) + ".BM 1 2";
      f["A" + N(i) + "_" + N(k) + ".BM"] = pic;
    }
    aci += "\n";
  }
  Text(f, "SC001.ACI", aci);
  std::string ace = "30\n";
  for (int i = 0; i < 30; ++i) ace += "[AREA" + N(i % 10) + "] 2 0 0 10 0 5 5 1 1 2 2 3 3\n";
  Text(f, "SC001.ACE", ace);
  std::string pcs;
  for (int p = 0; p < 16; ++p) {
    pcs += "[P" + N(p) + "] 100 4 1 1.0 1\n";
    for (int d = 0; d < 8; ++d) {
      pcs += N(d);
      for (int k = 0; k < 4; ++k) {
        std::string name = "P" + N(p) + "_" + N(d) + "_" + N(k) + ".BM";
        pcs += " " + name + " 1 2 3";
        f[name] = pic;
      }
      pcs += "\n";
    }
  }
  Text(f, "SC001.PCS", pcs);
  std::string fcc;
  for (int i = 0; i < 5; ++i) {
    fcc += "[F" + N(i) + "] FACE.BM 1 2 EYE.BM EYE.BM EYE.BM 3 4 M.BM M.BM M.BM M.BM M.BM\n";
  }
  f["FACE.BM"] = Picture(64, 64), f["EYE.BM"] = pic, f["M.BM"] = pic;
  Text(f, "SC001.FCC", fcc);
  std::string dcn;
  for (int i = 0; i < 200; ++i) dcn += N(i) + " Some_words_of_a_line_" + N(i) + " 2 T" + N(i) + ".WAV\n";
  Text(f, "SC001.DCN", dcn + "Q 1000 5 a 1 A b 1 B c 1 C d 1 D e 1 E\n");
  Bytes psd(40 + 4000, 0);
  psd[0] = 0x32, psd[4] = 4000 & 0xFF, psd[5] = 4000 >> 8, psd[8] = 16000 & 0xFF, psd[9] = 16000 >> 8;
  std::string ssd;
  for (int i = 0; i < 20; ++i) ssd += "S" + N(i) + ".SND ", f["S" + N(i) + ".PSD"] = psd;
  Text(f, "SC001.SSD", ssd);
  std::string ics;
  for (int i = 0; i < 50; ++i) {
    ics += "[INS" + N(i) + "]";
    for (int k = 0; k < 10; ++k) ics += " EFFECT S1.SND 1 2 3 L" + N(k) + ".BM 1 2 3 4 5 6 7";
    ics += "\n";
  }
  Text(f, "SC001.ICS", ics);
  std::string fcm;
  for (int i = 0; i < 20; ++i) {
    fcm += "[FILM" + N(i) + "] -3 F0.BM";
    for (int k = 1; k < 20; ++k) fcm += " EFFECT S2.SND 1 2 3 F" + N(k) + ".BM 1 2";
    fcm += "\n";
  }
  Text(f, "SC001.FCM", fcm);
  const char* kLines[] = {"SETPOSITION P3 *POSX 100", "WALKTO RUSK 10 *POSY -", "ANIMA E7.BM 1 2 4 7 -",
                          "TALK P2 150 0 -", "SETAREA AREA3 1 0", "EFFECT S5.SND 1 2 3", "SHOWE E12.BM",
                          "IF POSX 1", "ENDIF", "MUSIC TR02-11.PMS 1 2"};
  std::string mcc;
  int line = 0;
  for (int m = 0; m < 149; ++m) {
    mcc += "[MACRO" + N(m) + "]\n";
    int count = m < 148 ? 10 : 1499 - 148 * 10;
    for (int k = 0; k < count; ++k, ++line) mcc += std::string(kLines[k % 10]) + "\n";
  }
  Text(f, "SC001.MCC", mcc);
  return f;
}

void WritePak(const fs::path& path, const Files& files) {
  std::vector<PakItem> items;
  for (const auto& [name, data] : files) items.push_back({name, data});
  const Bytes bytes = BuildPakArchive(items);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

struct Installation {
  fs::path root;
  Files files;
  SceneArchiveHandles archives;
  Installation() : root(fs::temp_directory_path() / ("init_scene_bench_" + std::to_string(getpid()))), files(NearlyFullScene()) {
    fs::create_directories(root / "ACTION");
    fs::create_directories(root / "RESOURCE");
    WritePak(root / "ACTION" / "SC001.PHK", files);
    WritePak(root / "RESOURCE" / "RESOURCE.PAK", {{"VARIABLE.ALL", Bytes{'P', 'O', 'S', 'X', ' ', '0', ' ', 'P', 'O', 'S', 'Y', ' ', '0'}}});
    WritePak(root / "GLOBAL.PAK", {{"GLOBAL.ICS", Bytes{}}});
    SetDataRoots({root.string()});
    std::string error;
    if (!OpenSceneInstallation("SC001.CCG", error, &archives)) std::fprintf(stderr, "%s\n", error.c_str());
    ResetSceneSession();
    LoadVariables();
  }
  ~Installation() {
    CloseAllPak();
    fs::remove_all(root);
  }
};

Installation& Install() {
  static Installation installation;
  return installation;
}

// Reading and descrambling every file InitScene reads, nothing else.
void BM_ReadOnly(benchmark::State& state) {
  Installation& in = Install();
  for (auto _ : state) {
    for (const auto& [name, data] : in.files) {
      char entry[64];
      std::snprintf(entry, sizeof entry, "%s", name.c_str());
      int length = LenPakFile(in.archives.scene, entry);
      Bytes buffer(size_t(length > 0 ? length : 0));
      LoadPakFile(in.archives.scene, entry, buffer.data(), uint32_t(buffer.size()));
      if (name.size() > 6 && name.compare(0, 6, "SC001.") == 0) Decode(buffer.data(), buffer.size());
      benchmark::DoNotOptimize(buffer.data());
    }
  }
}

void BM_InitScene(benchmark::State& state) {
  Install();
  int lines = 0, macros = 0, animas = 0, persons = 0;
  for (auto _ : state) {
    char name[] = "SC001.CCG";
    InitScene(name);
    lines = Scene().line_count, macros = Scene().macro_count;
    animas = Scene().anima_count, persons = Scene().person_count;
    EndScene();
  }
  state.counters["lines"] = lines;
  state.counters["macros"] = macros;
  state.counters["animas"] = animas;
  state.counters["persons"] = persons;
}

BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitScene)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.WallTime("BM_InitScene") > 0 && reporter.WallTime("BM_ReadOnly") > 0) {
    std::printf("\nInitScene / read and descramble only: %.2f (goal <= 3)\n",
                reporter.WallTime("BM_InitScene") / reporter.WallTime("BM_ReadOnly"));
  }
  benchmark::Shutdown();
  return 0;
}
