#pragma once
// Small movies made in code for the movie tests: frames with a moving block
// and a patch of changing pixels, one palette per segment, a stereo tone.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "toolkit/movie_write.h"

struct TestMovieShape {
  int width = 64, height = 48;
  int frame_rate = 15;
  std::vector<int> frames_per_segment = {3};
  double seconds_of_sound = 0;  // 0: no sound beyond the prelude's silence
};

inline MovieSource TestMovieSource(const TestMovieShape& shape, uint32_t seed = 1) {
  MovieSource src;
  src.width = shape.width;
  src.height = shape.height;
  src.frame_rate = shape.frame_rate;
  std::mt19937 random(seed);
  int n = 0;
  for (int count : shape.frames_per_segment) {
    MovieSegmentSource& seg = src.segments.emplace_back();
    for (uint32_t i = 0; i < kMoviePaletteColours; ++i) seg.palette[i] = uint16_t(random());
    for (int f = 0; f < count; ++f, ++n) {
      std::vector<uint8_t> frame(size_t(shape.width) * size_t(shape.height), uint8_t(n % 3));
      for (int y = 0; y < shape.height / 3; ++y)  // a block moving right by 3 pixels a frame
        for (int x = 0; x < shape.width / 4; ++x)
          frame[size_t(y + shape.height / 3) * size_t(shape.width) + size_t((x + 3 * n) % shape.width)] = 0xFF;
      for (size_t i = 0; i < frame.size(); i += 1 + random() % 40) frame[i] = uint8_t(random());
      seg.frames.push_back(std::move(frame));
    }
  }
  const size_t frames = size_t(shape.seconds_of_sound * kMovieSoundRate);
  for (size_t i = 0; i < frames; ++i) {
    src.sound.push_back(int16_t(8000 * std::sin(double(i) * 0.05)));
    src.sound.push_back(int16_t(6000 * std::sin(double(i) * 0.031)));
  }
  return src;
}

inline std::vector<uint8_t> TestMovie(const TestMovieShape& shape, uint32_t seed = 1) {
  return WriteMovie(TestMovieSource(shape, seed));
}

// The offset of the first segment in a movie file.
inline constexpr size_t kFirstSegment = kMovieHeadBytes + kMoviePreludeBytes;
