#pragma once
// rdkit game: source files of a game folder to the files the engine reads.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game_tool.h"

namespace rdkit::game {

// The archive entry a source file becomes: upper-cased, without a final
// ".png", ".wav", ".flac" or ".txt" when a game extension precedes it
// ("wsk.bm.png" -> "WSK.BM", "fron.sfb.txt" -> "FRON.SFB", "elem.lst" -> "ELEM.LST").
std::string EntryName(const std::string& source_name);

// The entry's bytes: pictures converted (raw pictures dithered to 5-6-5,
// packed pictures quantised with dithering), sounds made into sample records,
// packed effects (ADPCM) or packed speech (".S22", GSM), number tables written as i16, scene and ".COD" texts
// scrambled, anything else copied.
std::vector<uint8_t> ConvertSource(const std::filesystem::path& path);

// A music track (stereo ADPCM, 44100 Hz) from an audio file, looping from
// `loop_start` seconds.
std::vector<uint8_t> MusicTrack(const std::string& path, double loop_start);

}  // namespace rdkit::game
