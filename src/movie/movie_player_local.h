#pragma once
// What the player's files share: the open movie's state.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "movie/movie_decoder.h"
#include "movie/movie_format.h"
#include "movie/movie_overlay.h"

namespace movie_internal {

inline constexpr int kPlayStep = 5;  // load steps 0..4, then frames

// Per-movie: one movie from AvxOpen to AvxClose.
struct Player {
  std::FILE* file = nullptr;
  bool read_failed = false;
  std::string name;
  int mode = 0;
  MovieHead head;
  int load_step = 0;
  std::vector<uint8_t> prelude;      // the packed prelude while it loads
  uint32_t prelude_have = 0;
  std::vector<uint8_t> prelude_pcm;  // decoded, until the sound starts
  // The segment being played and the one being loaded (whole segments, each
  // within the segment buffer's 10 MiB).
  std::vector<uint8_t> playing, loading;
  uint32_t play_pos = 0;
  uint32_t loading_size = 0, loading_have = 0;
  int loading_index = 0;
  MovieError load_error = MovieError::kNone;  // what spoilt the loading segment
  MovieDecoder decoder;
  int ticks_per_frame = 1;
  int deadline = 0;  // the tick the next frame is due
  bool sound = false;
  uint32_t write_pos = 0;  // the ring byte the next frame's sound goes to
  int frames = 0, segments_shown = 0, stalls = 0;
  bool stalled = false;
  bool drawn = false;
  int max_row = -1;  // the lowest row any frame has drawn
  MovieError error = MovieError::kNone;
  // The ending's credits picture (16-bit, 640 x 480) when it could be loaded.
  std::vector<uint16_t> credits;
  // The ending's three colour-cycle pictures (raw: width, height, pixels);
  // an empty one is not drawn.
  std::vector<uint16_t> cycles[3];
  // The overlay file's records, the one in use and whether it shows; the
  // rows an overlay covered, drawn again from the frame at the next frame.
  std::vector<MovieOverlay> overlays;
  size_t overlay_at = 0;
  bool overlay_showing = false;
  int covered_first = 1 << 20, covered_last = -1;
};

// The open movie, or null.
Player* OpenPlayer();

// Drawing (movie_player_draw.cpp): the rows the record changed (all drawn
// rows after a palette change) into the visible window.
void DrawFrame(Player& p, const MovieFrameResult& result);

// Overlays (movie_player_overlay.cpp): the file read at the start, and the
// record in use drawn over each frame while they are on.
void OpenOverlays(Player& p);
void DrawOverlay(Player& p);

// The ending (movie_player_ending.cpp): its credits picture, and the last
// segment's volume falling to nothing.
void OpenEndingExtras(Player& p);
void EndingVolume(Player& p);
// Whether the ending leaves this frame undrawn (applied to the frame only).
bool EndingHidesFrame(const Player& p);
// The colour-cycle picture of this frame over it, in the segments that have one.
void DrawEndingCycle(Player& p);

}  // namespace movie_internal
