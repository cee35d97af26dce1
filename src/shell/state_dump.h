#pragma once
// The state dump: what a run ends in, as JSON, for players reporting bugs,
// game makers and the replay tests, read straight from the game's state.
#include <cstdint>
#include <filesystem>
#include <string>

// The dump as JSON text: frame, time_ms, scene, scene_number, scroll_x,
// cursor_mode, hero, variables, macros, carried, sprites, sound_log and
// ending (the ending's movie once the session ended in it, else empty) and
// movie (the last movie played: its file name, mode, frames and segments
// shown, stalls and result; null before the first).
std::string StateDumpText(uint64_t frame, uint64_t time_ms);

// Writes the dump to `file` through a temporary file and a rename; false with
// `error` naming the file when it cannot be written.
bool WriteStateDump(const std::filesystem::path& file, uint64_t frame, uint64_t time_ms, std::string& error);
