#pragma once
// Movies in the session: a movie played through the game's host, and the
// ending request's movie with what follows it.
#include <string>

// Plays the movie at host path `path` in `mode` (movie/movie_player.h)
// through the game's host: its window pumped, its frames presented. The
// result of PlayMovie: 0 played or stopped, -1 an error (printed).
int PlayMovieThroughHost(const std::string& path, int mode);

// The host path of the movie an ending request names: "MOVIES\" + the name
// without its extension + "16.AVX" (the 16-bit version), under the
// installation folder when it holds "MOVIES\INTRO.AVX", else under the
// second data folder.
std::string EndingMoviePath(const char* movie);

// The ending request (RUNAVX, or the final ending): the game's sounds
// stopped, the movie played (the ending with its credits for "OUTRO.AVX"),
// a damaged or missing movie ending with its error. True when the session
// goes on: it is then set to start again at "SC001" with the plain pointer
// set, an empty bar and the default music. False after "OUTRO.AVX": the
// session ends there.
bool PlayEndingMovie(const char* movie);
