#pragma once
// The movie decoder: the state one movie's frames build on (the 8-bit frame,
// the colour table, the sound decoder's state, the segment's header and its
// frame counter), and a walk over a whole movie held in memory for the
// toolkit, the tests and the fuzz target. The player streams the same
// records through the same decoder.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "movie/limits.h"
#include "movie/movie_format.h"
#include "platform/packsound.h"

// What decoding one record changed.
struct MovieFrameResult {
  bool palette_changed = false;
  bool picture = false;   // a picture chunk of type 1 or 2
  MovieRows rows;         // the rows of the frame it changed
  uint32_t sound_bytes = 0;  // decoded 16-bit stereo bytes in Sound()
};

class MovieDecoder {
 public:
  MovieDecoder();
  // Per-movie state back to its start (a black frame, no palette, no sound).
  void Reset();
  // Decodes the prelude (the 24-byte header's predictors and step index and
  // its ADPCM) into `out` (kMoviePreludeOutput bytes). The header's lengths
  // and loop are not taken: the stream continues through every frame's block
  // and must never snap back to a loop start in the middle of the movie.
  void DecodePrelude(std::span<const uint8_t> prelude, std::span<uint8_t> out);
  // True when the next record carries a segment header: the frames shown in
  // the segment have reached its frame count (both 0 at the start).
  bool NextHasSegmentHeader() const { return frames_shown_ == segment_.frame_count; }
  // Decodes one parsed record into the frame, the palette and the sound.
  MovieError Decode(const MovieRecord& record, MovieFrameResult& result);

  const MovieSegmentHeader& Segment() const { return segment_; }
  int FramesShown() const { return frames_shown_; }
  std::span<const uint8_t> Frame() const { return frame_; }
  // The 256 colours as the file holds them (5-6-5).
  const std::array<uint16_t, kMoviePaletteColours>& Palette() const { return palette_; }
  std::span<const uint8_t> Sound() const { return sound_; }

 private:
  // Per-movie: reset by Reset.
  std::vector<uint8_t> frame_;                          // 640 x 480, `segment_.width` a row
  std::array<uint16_t, kMoviePaletteColours> palette_{};
  MovieSegmentHeader segment_;
  int frames_shown_ = 0;
  AdpcmStream adpcm_;
  std::vector<uint8_t> sound_;     // the last record's decoded sound
  std::vector<uint8_t> unpacked_;  // the last packed picture, unpacked
};

// What a walk over a whole movie found.
struct MovieSummary {
  MovieHead head;
  struct Segment {
    uint64_t offset = 0;
    uint32_t size = 0;
    MovieSegmentHeader header;
    int frames = 0;
  };
  std::vector<Segment> segments;
  int frames = 0;
  uint64_t sound_bytes = 0;     // decoded bytes, the prelude's included
  MovieError error = MovieError::kNone;
  uint64_t error_offset = 0;    // from the file's start
};

// Called for each frame shown, with the decoder after it.
using MovieFrameFn = std::function<void(const MovieDecoder&, const MovieFrameResult&)>;

// Reads `file` from its head to its last segment, decoding every record;
// stops at the first error. `on_prelude` receives the decoded prelude.
MovieSummary WalkMovie(std::span<const uint8_t> file, const MovieFrameFn& on_frame = {},
                       const std::function<void(std::span<const uint8_t>)>& on_prelude = {});

// "offset N: reason" for a summary's error, or "" when there is none.
std::string MovieErrorLine(const MovieSummary& summary);
