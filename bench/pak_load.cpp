// LoadPakFile against plain read() of the same bytes, from a 50 MB archive
// made at run time in /tmp: one 150000-byte entry, and 1,000 small entries
// stored one after another. Prints read() time / LoadPakFile time (goal: 0.9
// or more).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "median_times.h"
#include "platform/files.h"
#include "platform/pak_directory.h"
#include "platform/paths.h"

namespace {

constexpr uint32_t kBigEntry = 150000;
constexpr int kSmallEntries = 1000;
constexpr uint64_t kArchiveSize = 50ull << 20;

// offset is copied in from PlacePakEntries; length is the entry's byte count.
struct Entry {
  std::string name;
  uint32_t offset, length;
};

// ph is the handle OpenPak returns and fd a plain descriptor for read() on the same file; both
// stay -1 until MakeArchive sets them.
struct BenchArchive {
  std::string folder, path;
  Entry big;
  std::vector<Entry> small;
  int ph = -1;
  int fd = -1;
};

// Builds the archive: BIG.BIN, then S0000.BIN..S0999.BIN, then filler entries to 50 MB.
BenchArchive MakeArchive() {
  BenchArchive a;
  char pattern[] = "/tmp/rd_bench_pak_XXXXXX";
  // mkdtemp rewrites the XXXXXX in pattern in place, so the folder name is unique to this run.
  a.folder = mkdtemp(pattern);
  a.path = a.folder + "/BENCH.PAK";
  std::vector<Entry> entries{{"BIG.BIN", 0, kBigEntry}};
  for (int i = 0; i < kSmallEntries; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "S%04d.BIN", i);
    // Small lengths run from 500 to 2999, e.g. i = 100 gives 3700 % 2500 = 1200, so 1700 bytes.
    entries.push_back({name, 0, 500 + static_cast<uint32_t>(i * 37 % 2500)});
  }
  uint64_t used = 0;
  for (const Entry& e : entries) used += e.length;
  // Filler entries of 1 MiB are added while the total stays more than 1 MiB below 50 MiB.
  for (int i = 0; used < kArchiveSize - (1 << 20); ++i, used += 1 << 20)
    entries.push_back({"FILL" + std::to_string(i) + ".BIN", 0, 1 << 20});
  std::vector<PakDirEntry> placed;
  for (const Entry& e : entries) placed.push_back({0, e.length, 0, e.name});
  PlacePakEntries(placed);
  // Offsets are copied back by index, so placed must keep the order of entries.
  for (size_t i = 0; i < entries.size(); ++i) entries[i].offset = placed[i].offset;
  const std::vector<uint8_t> directory = WritePakDirectory(placed);
  std::FILE* f = std::fopen(a.path.c_str(), "wb");
  std::fwrite(directory.data(), 1, directory.size(), f);
  std::vector<uint8_t> data(1 << 20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 13);
  // Entries follow the directory back to back, in list order; the reads below find their bytes
  // only where the placed offsets match this layout.
  for (const Entry& e : entries) std::fwrite(data.data(), 1, e.length, f);
  std::fclose(f);
  a.big = entries[0];
  a.small.assign(entries.begin() + 1, entries.begin() + 1 + kSmallEntries);
  // The data roots point at the temporary folder, so OpenPak finds BENCH.PAK by name alone.
  SetDataRoots({a.folder});
  a.ph = OpenPak("BENCH.PAK", nullptr);
  a.fd = open(a.path.c_str(), O_RDONLY);
  return a;
}

BenchArchive& Archive() {
  static BenchArchive a = MakeArchive();
  return a;
}

// Sized for the big entry, which also holds any small entry, 2999 bytes at most.
std::vector<uint8_t> buffer(kBigEntry);

void BM_LoadPakFile_Big(benchmark::State& state) {
  BenchArchive& a = Archive();
  for (auto _ : state) {
    if (LoadPakFile(a.ph, "BIG.BIN", buffer.data(), 0) != 0) state.SkipWithError("load failed");
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBigEntry);
}

void BM_Read_Big(benchmark::State& state) {
  BenchArchive& a = Archive();
  for (auto _ : state) {
    // Each iteration seeks back, so every read starts at the entry's first byte.
    lseek(a.fd, a.big.offset, SEEK_SET);
    if (read(a.fd, buffer.data(), kBigEntry) != kBigEntry) state.SkipWithError("read failed");
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBigEntry);
}

void BM_LoadPakFile_1000Small(benchmark::State& state) {
  BenchArchive& a = Archive();
  for (auto _ : state) {
    for (const Entry& e : a.small) {
      if (LoadPakFile(a.ph, e.name.c_str(), buffer.data(), 0) != 0) state.SkipWithError("load failed");
    }
    benchmark::ClobberMemory();
  }
}

// The same entries, in the same order, by one seek and a read() each.
void BM_Read_1000Small(benchmark::State& state) {
  BenchArchive& a = Archive();
  for (auto _ : state) {
    // One seek serves all 1,000 reads because the small entries are stored one after another, each
    // read continuing where the last ended.
    lseek(a.fd, a.small.front().offset, SEEK_SET);
    for (const Entry& e : a.small) {
      if (read(a.fd, buffer.data(), e.length) != static_cast<ssize_t>(e.length)) state.SkipWithError("read failed");
    }
    benchmark::ClobberMemory();
  }
}

// The reference read the way the file layer must: in 64 KiB pieces.
void BM_Read_Big_64KPieces(benchmark::State& state) {
  BenchArchive& a = Archive();
  for (auto _ : state) {
    lseek(a.fd, a.big.offset, SEEK_SET);
    // 150000 bytes are read as two full pieces of 65536 and one of 18928.
    for (uint32_t done = 0; done < kBigEntry; done += 0x10000) {
      const uint32_t piece = std::min<uint32_t>(0x10000, kBigEntry - done);
      if (read(a.fd, buffer.data() + done, piece) != piece) state.SkipWithError("read failed");
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBigEntry);
}

BENCHMARK(BM_Read_Big);
BENCHMARK(BM_Read_Big_64KPieces);
BENCHMARK(BM_LoadPakFile_Big);
BENCHMARK(BM_Read_1000Small);
BENCHMARK(BM_LoadPakFile_1000Small);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* pairs[][2] = {{"BM_LoadPakFile_Big", "BM_Read_Big"},
                            {"BM_LoadPakFile_Big", "BM_Read_Big_64KPieces"},
                            {"BM_LoadPakFile_1000Small", "BM_Read_1000Small"}};
  for (auto [pak, plain] : pairs) {
    if (reporter.CpuTime(pak) > 0 && reporter.CpuTime(plain) > 0) {
      // Each ratio is plain time over LoadPakFile time, so 0.90 means LoadPakFile takes at most
      // about 11 % longer.
      std::printf("%s vs %s: speed ratio %.2f wall, %.2f CPU (goal >= 0.90)\n", pak, plain,
                  reporter.WallTime(plain) / reporter.WallTime(pak), reporter.CpuTime(plain) / reporter.CpuTime(pak));
    }
  }
  BenchArchive& a = Archive();
  // The archive is closed before its folder is removed.
  CloseAllPak();
  close(a.fd);
  std::filesystem::remove_all(a.folder);
  benchmark::Shutdown();
  return 0;
}
