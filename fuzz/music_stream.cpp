// Fuzzes the music streamer over arbitrary files: the bytes are written to a
// file and streamed (ADPCM for even sizes, plain PCM for odd ones) on the
// headless device for two seconds of the clock, with the update refilling.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/sound.h"

namespace {

uint64_t g_now_ns = 0;
uint64_t Now() { return g_now_ns; }

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("rd_fuzz_music_" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = Folder() / "M.PMS";
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  SetDataRoots({Folder().string()});
  g_now_ns = 0;
  if (SndInit(MakeHeadlessSoundDevice(Now), kDeviceRate) != 0) std::abort();
  const uint16_t flags = size % 2 ? uint16_t(kSndStereo) : kMusicFlags;
  SndPlayStream(5, "M.PMS", 100, size % 7, flags, kDeviceRate, 127);
  for (int ms = 0; ms < 2000; ms += 50) {
    g_now_ns += 50'000'000;
    SndUpdate();
    if (SndIsPlaying(5) == 0) break;
  }
  SndStop();
  return 0;
}
