#pragma once
// The movie writer: the pieces of a movie file (.AVX) for tests that build
// damaged movies by hand, and whole movies from 8-bit frames and stereo
// sound for `rdkit movie make`. The format is described in movie/movie_format.h.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "movie/limits.h"
#include "movie/movie_format.h"
#include "toolkit/packsound_encode.h"

// ---- The pieces ----
// The 4-byte head.
std::vector<uint8_t> MovieHeadBytes(uint8_t segments, uint8_t depth = kMovieDepth);
// The 20-byte segment header.
std::vector<uint8_t> MovieSegmentHeaderBytes(const MovieSegmentHeader& header);
// A chunk: type, a zero byte, u32 size (6 + payload), payload.
std::vector<uint8_t> MovieChunk(uint8_t type, std::span<const uint8_t> payload);
// A palette chunk of 256 5-6-5 colours.
std::vector<uint8_t> MoviePaletteChunk(const std::array<uint16_t, kMoviePaletteColours>& colours);
// A difference record from `before` to `after` (both `width` a row): the
// start offset, then skip and copy pairs; empty when nothing differs.
std::vector<uint8_t> MovieDifference(std::span<const uint8_t> before, std::span<const uint8_t> after, int width);
// The run-length code of `bytes` (runs of 4 or more, and every 0xFF, as runs).
std::vector<uint8_t> MovieRuns(std::span<const uint8_t> bytes);
// The picture chunk for a difference record: type 0 when it is empty, else
// the smaller of type 1 (plain) and type 2 (packed).
std::vector<uint8_t> MoviePictureChunk(std::span<const uint8_t> difference);
// A plain (type 1) picture chunk: its size field doubles as the record's.
std::vector<uint8_t> MoviePlainChunk(std::span<const uint8_t> difference);
// A packed (type 2) picture chunk.
std::vector<uint8_t> MoviePackedChunk(std::span<const uint8_t> difference);
// A frame record: u32 size, `body` (segment header, chunks), the sound block.
std::vector<uint8_t> MovieRecordBytes(std::span<const uint8_t> body, std::span<const uint8_t> adpcm);
// A segment: u32 size, then its records.
std::vector<uint8_t> MovieSegmentBytes(std::span<const uint8_t> records);
// The 110272-byte prelude: a packed-sound header with the predictors and step
// index of the start, then stereo ADPCM of the first 2.5 s of `sound`
// (interleaved stereo, padded with silence); the encoders carry on from there.
std::vector<uint8_t> MoviePrelude(std::span<const int16_t> sound, AdpcmEncoder& left, AdpcmEncoder& right);

// ---- Whole movies ----
struct MovieSegmentSource {
  std::array<uint16_t, kMoviePaletteColours> palette{};  // 5-6-5
  std::vector<std::vector<uint8_t>> frames;              // width x height indices each
};
struct MovieSource {
  int width = 0, height = 0;  // at most 640 x 480
  int frame_rate = 15;
  std::vector<MovieSegmentSource> segments;
  std::vector<int16_t> sound;  // interleaved stereo at 44100 Hz
};
// The movie file; empty when the source does not fit the format (no segments
// or more than 255, a frame of the wrong size, a rate outside 1..200, a
// segment beyond the segment buffer).
std::vector<uint8_t> WriteMovie(const MovieSource& source);
// The stereo frames of sound the frames before frame `frame` carry at
// `frame_rate` (after the prelude's 2.5 s): whole 8-frame words, so that the
// ADPCM blocks split evenly. Every frame carries its share, silence past the
// sound's end, so a movie's track runs 2.5 s past its last frame.
uint32_t MovieSoundFramesBefore(int frame, int frame_rate);
