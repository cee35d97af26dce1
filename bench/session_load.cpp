// The session's resource loading (every file of the resource list, from an
// archive made at run time in /tmp) against plain positioned reads of the
// same entries. Prints load time / read time (goal: 3 or less).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "game/session/session.h"

namespace {

struct Entry {
  std::string name;
  uint32_t offset = 0, length = 0;
};

struct BenchInstall {
  std::string folder;
  std::vector<Entry> entries;
  int ph = -1;
  int fd = -1;
};

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Small pictures of 0.9 to 4 KB, sample banks of 256 KB.
uint32_t SizeOf(const SessionResource& r, size_t i) {
  if (r.capacity > kPictureBufferBytes) return 256u << 10;
  return 920 + static_cast<uint32_t>(i * 131 % 3100);
}

BenchInstall MakeInstall() {
  BenchInstall b;
  char pattern[] = "/tmp/rd_bench_session_XXXXXX";
  b.folder = mkdtemp(pattern);
  const auto& list = SessionResourceList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].life != ResourceLife::NameOnly) b.entries.push_back({list[i].name, 0, SizeOf(list[i], i)});
  size_t dir = 16;
  for (const Entry& e : b.entries) dir += 12 + e.name.size() + 1;
  std::vector<uint8_t> pak = {'P', 'A', 'K', 0};
  PutLe32(pak, static_cast<uint32_t>(b.entries.size()));
  pak.resize(16, 0);
  uint32_t at = static_cast<uint32_t>(dir);
  for (Entry& e : b.entries) {
    e.offset = at;
    at += e.length;
    PutLe32(pak, e.offset);
    PutLe32(pak, e.length);
    PutLe32(pak, static_cast<uint32_t>(e.name.size() + 1));
    pak.insert(pak.end(), e.name.begin(), e.name.end());
    pak.push_back(0);
  }
  pak.resize(at, 0x5A);
  std::filesystem::create_directories(b.folder + "/RESOURCE");
  std::ofstream(b.folder + "/RESOURCE/RESOURCE.PAK", std::ios::binary)
      .write(reinterpret_cast<const char*>(pak.data()), static_cast<std::streamsize>(pak.size()));
  SetDataRoots({b.folder});
  b.ph = OpenPak("RESOURCE\\RESOURCE.PAK", nullptr);
  b.fd = open((b.folder + "/RESOURCE/RESOURCE.PAK").c_str(), O_RDONLY);
  return b;
}

BenchInstall& Install() {
  static BenchInstall b = MakeInstall();
  return b;
}

void BM_Read_SessionEntries(benchmark::State& state) {
  BenchInstall& b = Install();
  for (auto _ : state) {
    for (const Entry& e : b.entries) {
      std::vector<uint8_t> data(e.length);
      if (pread(b.fd, data.data(), e.length, e.offset) != static_cast<ssize_t>(e.length)) state.SkipWithError("read");
      benchmark::DoNotOptimize(data.data());
    }
  }
}

void BM_LoadSessionResources(benchmark::State& state) {
  BenchInstall& b = Install();
  for (auto _ : state) {
    if (!LoadSessionResources(b.ph, true).empty()) state.SkipWithError("load");
  }
}

BENCHMARK(BM_Read_SessionEntries);
BENCHMARK(BM_LoadSessionResources);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::pair<double, double>> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* load = "BM_LoadSessionResources";
  const char* read = "BM_Read_SessionEntries";
  if (reporter.times.count(load) && reporter.times.count(read)) {
    const auto [load_wall, load_cpu] = reporter.times[load];
    const auto [read_wall, read_cpu] = reporter.times[read];
    std::printf("%s / %s (%zu entries): time ratio %.2f wall, %.2f CPU (goal <= 3)\n", load, read,
                Install().entries.size(), load_wall / read_wall, load_cpu / read_cpu);
  }
  BenchInstall& b = Install();
  CloseAllPak();
  close(b.fd);
  std::filesystem::remove_all(b.folder);
  benchmark::Shutdown();
  return 0;
}
