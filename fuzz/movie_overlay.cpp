// Fuzzes the reader of a movie's overlay file in its three modes. The bytes
// read are bounded by the overlay buffer, so every input stays cheap.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "movie/movie_overlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int mode : {0, 1, 2}) {
    std::vector<MovieOverlay> out;
    uint32_t at = 0;
    const MovieError e = ReadMovieOverlays({data, size}, mode, out, at);
    if (e != MovieError::kNone && at > size) std::abort();
    for (const MovieOverlay& o : out)
      if (o.pixels.size() != size_t(o.width) * size_t(o.height)) std::abort();
  }
  return 0;
}
