#pragma once
// A movie's overlay file (the movie's name with "DLG" for its last three
// letters): pictures shown over the frames, usually subtitles, when the
// dialogue subtitles are on or the sound is off.
//
// Records follow one another from the file's start and are used one at a
// time in file order:
//  - modes 0 and 2: a 14-byte head of seven u16 (first frame, last frame, x,
//    y, not read, width, height), then width x height 16-bit pixels;
//  - mode 1: a 24-byte head (u16 width, height, x, y, first frame, last
//    frame, segment, colour in 5-6-5, then 8 bytes not read), then width x
//    height 8-bit pixels: 255 takes the record's colour, 0 the colour value
//    1, anything else is transparent.
// The file is untrusted: records are checked against the file and the
// overlay buffer, and a record that does not fit ends the list (the records
// before it stay).
#include <cstdint>
#include <span>
#include <vector>

#include "movie/movie_format.h"

inline constexpr uint32_t kMovieOverlayBufferBytes = 409600;  // the player's overlay buffer

struct MovieOverlay {
  int first = 0, last = 0;  // frames of the segment it shows from and until
  int segment = -1;         // mode 1: the segment it belongs to; -1 any
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<uint16_t> pixels;  // 5-6-5, 0 transparent
};

// The records of an overlay file for `mode`. On a record that does not fit,
// `error_offset` is its offset and the result kOverlayRecord.
MovieError ReadMovieOverlays(std::span<const uint8_t> bytes, int mode, std::vector<MovieOverlay>& out,
                             uint32_t& error_offset);
