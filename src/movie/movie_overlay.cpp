// The overlay file's records.
#include "movie/movie_overlay.h"

#include "platform/bytes.h"

namespace {

constexpr uint32_t kHead16 = 14;  // modes 0 and 2
constexpr uint32_t kHead8 = 24;   // mode 1
constexpr uint16_t kOneColour = 1;  // what value 0 of a two-colour record takes

}  // namespace

MovieError ReadMovieOverlays(std::span<const uint8_t> bytes, int mode, std::vector<MovieOverlay>& out,
                             uint32_t& error_offset) {
  out.clear();
  error_offset = 0;
  // The file is held in the overlay buffer: what lies beyond it is not read.
  if (bytes.size() > kMovieOverlayBufferBytes) bytes = bytes.first(kMovieOverlayBufferBytes);
  const bool two_colour = mode == 1;
  const uint32_t head = two_colour ? kHead8 : kHead16;
  uint64_t at = 0;
  while (at < bytes.size()) {
    error_offset = uint32_t(at);
    // Every record is checked against the file: its head, then its pixels.
    if (bytes.size() - at < head) return MovieError::kOverlayRecord;
    const uint8_t* h = bytes.data() + at;
    MovieOverlay o;
    uint16_t colour = 0;
    if (two_colour) {
      o.width = LoadLe16(h), o.height = LoadLe16(h + 2), o.x = LoadLe16(h + 4), o.y = LoadLe16(h + 6);
      o.first = LoadLe16(h + 8), o.last = LoadLe16(h + 10), o.segment = LoadLe16(h + 12);
      colour = LoadLe16(h + 14);
    } else {
      o.first = LoadLe16(h), o.last = LoadLe16(h + 2), o.x = LoadLe16(h + 4), o.y = LoadLe16(h + 6);
      o.width = LoadLe16(h + 10), o.height = LoadLe16(h + 12);
    }
    const uint64_t pixels = uint64_t(o.width) * uint64_t(o.height);
    const uint64_t size = head + pixels * (two_colour ? 1 : 2);
    if (bytes.size() - at < size) return MovieError::kOverlayRecord;
    o.pixels.resize(pixels);
    const uint8_t* p = h + head;
    for (uint64_t i = 0; i < pixels; ++i) {
      if (!two_colour) {
        o.pixels[i] = LoadLe16(p + 2 * i);
      } else {
        o.pixels[i] = p[i] == 255 ? colour : p[i] == 0 ? kOneColour : 0;
      }
    }
    out.push_back(std::move(o));
    at += size;
  }
  return MovieError::kNone;
}
