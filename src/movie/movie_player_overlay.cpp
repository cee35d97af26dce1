// The movie's overlays: read once at the start, drawn over the frames.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "graphics/limits.h"
#include "graphics/surface.h"
#include "movie/movie_player.h"
#include "movie/movie_player_local.h"
#include "platform/options.h"

using namespace movie_internal;

namespace {

// The overlay file's host path: the movie's with "DLG" for its last three
// letters (as written, then in lower case).
bool ReadOverlayFile(const std::string& movie, std::vector<uint8_t>& bytes) {
  if (movie.size() < 3) return false;
  for (const char* ending : {"DLG", "dlg"}) {
    const std::string path = movie.substr(0, movie.size() - 3) + ending;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) continue;
    bytes.resize(kMovieOverlayBufferBytes);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return true;
  }
  return false;
}

bool OverlaysOn(const Player& p) { return Options().dialogue_subtitles != 0 || !p.sound; }

void Draw(Player& p, const MovieOverlay& o) {
  const WorkSurface& s = Surface();
  if (s.pixels == nullptr) return;
  for (int y = 0; y < o.height; ++y) {
    const int sy = o.y + y;
    if (sy >= kScreenHeight || s.view_y + sy >= kSurfaceHeight) break;
    uint16_t* row = s.pixels + size_t(s.view_y + sy) * size_t(s.pitch) + size_t(s.view_x);
    // Clipped to the visible window; pixel value 0 is transparent.
    for (int x = 0; x < o.width && o.x + x < kScreenWidth && s.view_x + o.x + x < s.pitch; ++x) {
      const uint16_t c = o.pixels[size_t(y) * size_t(o.width) + size_t(x)];
      if (c != 0) row[o.x + x] = ScreenColor(c);
    }
  }
  if (o.y >= kScreenHeight) return;
  p.covered_first = std::min(p.covered_first, o.y);
  p.covered_last = std::max(p.covered_last, std::min(o.y + o.height - 1, kScreenHeight - 1));
}

}  // namespace

void movie_internal::OpenOverlays(Player& p) {
  std::vector<uint8_t> bytes;
  if (!ReadOverlayFile(p.name, bytes)) return;  // a movie without overlays
  uint32_t at = 0;
  if (ReadMovieOverlays(bytes, p.mode, p.overlays, at) != MovieError::kNone)
    std::fprintf(stderr, "rusk: %s: the overlay record at offset %u runs past its file; the ones after it are not shown\n",
                 p.name.c_str(), at);
}

void movie_internal::DrawOverlay(Player& p) {
  if (p.overlay_at >= p.overlays.size() || !OverlaysOn(p)) return;
  const MovieOverlay& o = p.overlays[p.overlay_at];
  const int frame = p.decoder.FramesShown();
  const bool segment = o.segment < 0 || o.segment == p.segments_shown;
  if (!p.overlay_showing && frame == o.first && segment) p.overlay_showing = true;
  if (p.overlay_showing && frame == o.last) {
    p.overlay_showing = false;
    ++p.overlay_at;
    return;
  }
  if (p.overlay_showing) Draw(p, o);
}
