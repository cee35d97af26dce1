#pragma once
// The movie player: streams a movie file (.AVX) from disk in small reads
// between frames, draws each frame through its 256-colour table into the
// visible window of the work surface, feeds the sound into a pushed ring of
// the sound layer and paces the pictures by the 5 ms clock, corrected by how
// far the sound's write position leads its play position.
//
// The caller loops: AvxOpen, then AvxStep until it returns less than 1 (or
// the player is to stop), waiting between steps for AvxTicksToWait ticks;
// then AvxClose, in every case. PlayMovie is that loop with the skip keys.
//
// Reads are quiet: they never go through the file layer's Retry/Cancel box;
// a damaged or unreadable movie ends with its error (AvxError) and the game
// goes on.
#include <cstdint>
#include <string>

#include "movie/movie_format.h"

// How a movie is played.
enum MovieMode : int {
  kMoviePlain = 0,   // a movie started by a script
  kMovieIntro = 1,   // the introduction of the title menu
  kMovieEnding = 2,  // the ending, with its credits
};

// The sound ring's channel (a stream channel; music is stopped before a movie).
inline constexpr int kMovieSoundChannel = 6;

// Opens the movie at host path `path` in `mode`: 1, or -1 when it cannot
// be opened (AvxError says why).
int AvxOpen(const std::string& path, int mode);
// One loading step or at most one frame: 1 to be called again, 0 after the
// last frame of the last segment, -1 on an error (AvxError).
int AvxStep();
// Stops the sound, closes the file and frees the buffers: 1 (also when nothing is open).
int AvxClose();
// Ticks before the next frame is due (0: step again at once).
int AvxTicksToWait();
// Whether the last step drew a frame.
bool AvxFrameDrawn();
MovieError AvxError();

// What the last movie did, for the state dump.
struct MovieReport {
  bool played = false;
  std::string name;
  int mode = 0;
  int frames = 0;     // frames shown
  int segments = 0;   // segments shown whole
  int stalls = 0;     // waits for data that had not been read in time
  std::string result; // "finished", "skipped", "closed", or the error
  bool closing = false;  // the program was asked to close while it played
};
// Per-process: the last movie's report (empty before the first).
MovieReport& LastMovieReport();

// What the loop asks of the program that runs it.
struct MovieHost {
  bool (*pump)() = nullptr;     // pumps events; true once the program is closing
  void (*present)() = nullptr;  // shows the picture
};

// Plays the movie to its end, until Escape, Enter, Space or a left click is
// pressed (a press during the movie, not a key still held from before), or
// until the program is closing; sleeps until each frame's deadline. Returns
// the step's last result (0 finished or stopped, -1 an error, printed).
int PlayMovie(const std::string& path, int mode, const MovieHost& host);
