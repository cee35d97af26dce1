// The two picture codes of the movie file: the run-length code and the
// difference record.
#include <algorithm>

#include "movie/limits.h"
#include "movie/movie_format.h"
#include "platform/bytes.h"

void MovieRows::Add(uint32_t from, uint32_t to, int width) {
  if (to <= from) return;
  const int a = int(from / uint32_t(width)), b = int((to - 1) / uint32_t(width));
  if (a < first) first = a;
  if (b > last) last = b;
}

MovieError UnpackMovieRuns(std::span<const uint8_t> packed, std::vector<uint8_t>& record) {
  record.clear();
  if (packed.size() < kMovieDiffHeadBytes) return MovieError::kRunsSize;
  const uint32_t size = LoadLe32(packed.data());
  // The unpacked size is bounded by the picture buffer it unpacks into.
  if (size < kMovieDiffHeadBytes || size > kMovieUnpackedMax) return MovieError::kRunsSize;
  record.assign(packed.begin(), packed.begin() + kMovieDiffHeadBytes);
  record.reserve(size);
  size_t in = kMovieDiffHeadBytes;
  while (record.size() < size) {
    if (in >= packed.size()) return MovieError::kRunsCut;
    const uint8_t b = packed[in++];
    if (b != 0xFF) {
      record.push_back(b);
      continue;
    }
    if (packed.size() - in < 2) return MovieError::kRunsCut;
    const uint8_t value = packed[in], count = packed[in + 1];
    in += 2;
    // The run's output is checked against the size the head names.
    if (count > size - record.size()) return MovieError::kRunsOverflow;
    record.insert(record.end(), count, value);
  }
  return MovieError::kNone;
}

MovieError ApplyMovieDifference(std::span<const uint8_t> record, int width, std::span<uint8_t> frame,
                                MovieRows& rows, bool in_plain_chunk) {
  if (width <= 0 || width > kMovieMaxWidth) return MovieError::kDiffPosition;
  if (record.size() < kMovieDiffHeadBytes) return MovieError::kDiffSize;
  // A plain chunk's record read by its size field would end 2 bytes past the
  // chunk, in the sound block: it ends with the chunk.
  const uint32_t size = in_plain_chunk ? uint32_t(record.size()) : LoadLe32(record.data());
  if (size < kMovieDiffHeadBytes || size > record.size()) return MovieError::kDiffSize;
  const uint64_t limit = std::min<uint64_t>(frame.size(), uint64_t(width) * kMovieHeight);
  // Every position is checked against the frame: the start, each skip and each copy.
  uint64_t pos = LoadLe32(record.data() + 4);
  if (pos > limit) return MovieError::kDiffPosition;
  uint32_t in = kMovieDiffHeadBytes;
  while (in < size) {
    if (size - in < 2) return MovieError::kDiffCut;
    const uint32_t skip = record[in], copy = record[in + 1];
    in += 2;
    pos += skip;
    if (copy > size - in) return MovieError::kDiffCut;
    if (pos + copy > limit) return MovieError::kDiffPosition;
    std::copy_n(record.data() + in, copy, frame.data() + pos);
    rows.Add(uint32_t(pos), uint32_t(pos + copy), width);
    pos += copy;
    in += copy;
  }
  return MovieError::kNone;
}
