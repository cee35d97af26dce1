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
#include <string>
#include <vector>

#include "median_times.h"
#include "platform/files.h"
#include "platform/pak_directory.h"
#include "platform/paths.h"
#include "game/session/session.h"

namespace {

struct BenchInstall {
  std::string folder;
  std::vector<PakDirEntry> entries;
  int ph = -1;
  int fd = -1;
};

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
    if (list[i].life != ResourceLife::NameOnly) b.entries.push_back({0, SizeOf(list[i], i), 0, list[i].name});
  PlacePakEntries(b.entries);
  std::vector<uint8_t> pak = WritePakDirectory(b.entries);
  if (!b.entries.empty()) pak.resize(b.entries.back().offset + b.entries.back().length, 0x5A);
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
    for (const PakDirEntry& e : b.entries) {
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* load = "BM_LoadSessionResources";
  const char* read = "BM_Read_SessionEntries";
  if (reporter.CpuTime(load) > 0 && reporter.CpuTime(read) > 0) {
    std::printf("%s / %s (%zu entries): time ratio %.2f wall, %.2f CPU (goal <= 3)\n", load, read,
                Install().entries.size(), reporter.WallTime(load) / reporter.WallTime(read),
                reporter.CpuTime(load) / reporter.CpuTime(read));
  }
  BenchInstall& b = Install();
  CloseAllPak();
  close(b.fd);
  std::filesystem::remove_all(b.folder);
  benchmark::Shutdown();
  return 0;
}
