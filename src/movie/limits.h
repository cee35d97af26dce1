#pragma once
// Fixed sizes of the movie files (.AVX) and of the player's buffers.
#include <cstdint>

// The file: a 4-byte head (u8 segment count, two bytes not read, u8 colour
// depth), the sound prelude, then the segments.
inline constexpr uint32_t kMovieHeadBytes = 4;
inline constexpr uint8_t kMovieDepth = 16;  // the only colour depth a movie may name
// The sound prelude: a 24-byte packed-sound header, then stereo IMA ADPCM
// that decodes to 2.5 seconds of 44.1 kHz 16-bit stereo.
inline constexpr uint32_t kMoviePreludeBytes = 110272;
inline constexpr uint32_t kMoviePreludeHeaderBytes = 24;
inline constexpr uint32_t kMoviePreludeOutput = 440992;  // (110272 - 24) x 4
inline constexpr int kMovieSoundRate = 44100;
inline constexpr uint32_t kMovieStreamBytes = 882000;      // the looping stream: 5 s
// The write position after the prelude: right at its end, so that the
// frames' sound follows it without a gap (a position of 441000 would leave
// two frames of silence between them).
inline constexpr uint32_t kMovieStreamStart = kMoviePreludeOutput;

// A segment is held whole in the segment buffer before its last frame shows.
inline constexpr uint32_t kMovieSegmentBufferBytes = 10 * 1024 * 1024;
inline constexpr uint32_t kMovieSegmentHeaderBytes = 20;  // in a segment's first record
inline constexpr uint32_t kMovieChunkHeadBytes = 6;       // u8 type, u8 not read, u32 size
inline constexpr uint32_t kMoviePaletteColours = 256;
inline constexpr uint32_t kMoviePaletteBytes = 2 * kMoviePaletteColours;

// Frames: 8-bit pixels at most 640 wide and 480 high (the screen).
inline constexpr int kMovieMaxWidth = 640;
inline constexpr int kMovieHeight = 480;
inline constexpr uint32_t kMovieFramePixels = uint32_t(kMovieMaxWidth) * kMovieHeight;
// A difference record's head: u32 size, u32 start offset.
inline constexpr uint32_t kMovieDiffHeadBytes = 8;
// The buffer a packed picture unpacks into (the player's 614404 bytes).
inline constexpr uint32_t kMovieUnpackedMax = 614404;
// The scratch buffer one frame's sound block decodes into (0.5 s).
inline constexpr uint32_t kMovieFrameSoundMax = 88200;

// The frame clock: 200 ticks a second (5 ms).
inline constexpr int kMovieTicksPerSecond = 200;
