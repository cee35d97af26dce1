#pragma once
// One movie played from the command line (--play-movie), with its report in
// the state dump.
#include <filesystem>
#include <optional>

// Plays the movie at `file` in `mode` through the game's host and writes the
// state dump when asked. Returns the exit code: 0 played (or stopped), 1 when
// the movie ended with an error (printed) or the dump could not be written.
int RunMovie(const std::filesystem::path& file, int mode, const std::optional<std::filesystem::path>& dump_state);
