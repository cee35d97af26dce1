// Fuzzes the decoder of FLX clip frames: every frame of an arbitrary clip is
// applied to a picture of the size its header names (bounded as the anima
// player bounds it), and to pictures narrower and shorter than the clip.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/anima/anima_player_local.h"
#include "game/limits.h"
#include "platform/bytes.h"

namespace {

void Play(std::span<const uint8_t> clip, int stored_width, int width, int height) {
  std::vector<uint16_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height) + 1);
  size_t offset = kFlxHeaderBytes;
  int frames = LoadLe16(clip.data() + 4);
  for (int f = 0; f < frames; ++f)
    if (!anima_internal::DecodeClipFrame(clip, offset, stored_width, picture.data(), width, height)) break;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < static_cast<size_t>(kFlxHeaderBytes)) return 0;
  std::span<const uint8_t> clip(data, size);
  int stored = LoadLe16(data + 6), rows = std::min<int>(LoadLe16(data + 8), kFlxMaxHeight);
  int width = std::min(stored, kFlxMaxWidth);
  Play(clip, stored, width, rows);
  Play(clip, stored, width / 2, rows / 2);
  return 0;
}
