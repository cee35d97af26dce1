// Drawing a movie frame into the visible window of the work surface.
#include <algorithm>

#include "graphics/limits.h"
#include "graphics/surface.h"
#include "movie/limits.h"
#include "movie/movie_player.h"
#include "movie/movie_player_local.h"

using namespace movie_internal;

namespace {

// The frame's colours as the screen stores them. A flag of 0 asks for the
// display's conversion and any other for 5-6-5 kept or made 5-5-5: for
// colours stored as 5-6-5 both come to the same.
void ScreenColours(const MovieDecoder& d, uint16_t* out) {
  for (uint32_t i = 0; i < kMoviePaletteColours; ++i) out[i] = ScreenColor(d.Palette()[i]);
}

}  // namespace

void movie_internal::DrawFrame(Player& p, const MovieFrameResult& result) {
  const WorkSurface& s = Surface();
  if (s.pixels == nullptr) return;
  const int width = p.decoder.Segment().width;
  if (result.rows.last >= 0) p.max_row = std::max(p.max_row, result.rows.last);
  int first = std::min(result.rows.first, p.covered_first), last = std::max(result.rows.last, p.covered_last);
  p.covered_first = 1 << 20, p.covered_last = -1;  // what an overlay covered comes back from the frame
  if (result.palette_changed) first = 0, last = p.max_row;
  // Frames stand in the visible window, wherever the view has scrolled to.
  const int view_x = std::clamp(s.view_x, 0, std::max(0, s.pitch - width));
  const int view_y = std::clamp(s.view_y, 0, kSurfaceHeight - 1);
  last = std::min({last, kMovieHeight - 1, kSurfaceHeight - 1 - view_y});
  if (first > last || width > s.pitch) return;
  uint16_t colours[kMoviePaletteColours];
  ScreenColours(p.decoder, colours);
  const bool credits = p.mode == kMovieEnding && !p.credits.empty();
  const uint8_t* frame = p.decoder.Frame().data();
  for (int y = first; y <= last; ++y) {
    uint16_t* out = s.pixels + size_t(view_y + y) * size_t(s.pitch) + size_t(view_x);
    const uint8_t* in = frame + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) out[x] = colours[in[x]];
    if (!credits) continue;
    // The ending: pixels of value 0 show the credits picture behind the frame.
    const uint16_t* c = p.credits.data() + size_t(y) * kScreenWidth;
    for (int x = 0; x < width; ++x)
      if (in[x] == 0) out[x] = ScreenColor(c[x]);
  }
}
