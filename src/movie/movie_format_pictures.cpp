// The two picture codes of the movie file: the run-length code and the
// difference record.
#include <algorithm>
#include <cstdint>
#include <cstring>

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
  record.resize(size);
  uint8_t* out = record.data();
  std::copy_n(packed.data(), kMovieDiffHeadBytes, out);
  size_t made = kMovieDiffHeadBytes, in = kMovieDiffHeadBytes;
  const uint8_t* data = packed.data();
  while (made < size) {
    if (in >= packed.size()) return record.resize(made), MovieError::kRunsCut;
    // Literal bytes up to the next run, copied at once (never past the size).
    const size_t most = std::min(packed.size() - in, size_t(size) - made);
    const void* run = std::memchr(data + in, 0xFF, most);
    const size_t literal = run ? size_t(static_cast<const uint8_t*>(run) - (data + in)) : most;
    std::copy_n(data + in, literal, out + made);
    made += literal, in += literal;
    if (run == nullptr || made >= size) continue;
    if (packed.size() - in < 3) return record.resize(made), MovieError::kRunsCut;
    const uint8_t value = data[in + 1], count = data[in + 2];
    in += 3;
    // The run's output is checked against the size the head names.
    if (count > size - made) return record.resize(made), MovieError::kRunsOverflow;
    std::fill_n(out + made, count, value);
    made += count;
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
  // Positions only grow: the rows changed run from the first copy to the last.
  uint64_t changed_from = UINT64_MAX, changed_to = 0;
  struct AddRows {
    MovieRows& rows;
    const uint64_t& from;
    const uint64_t& to;
    int width;
    ~AddRows() {
      if (from < to) rows.Add(uint32_t(from), uint32_t(to), width);
    }
  } add_rows{rows, changed_from, changed_to, width};
  while (in < size) {
    if (size - in < 2) return MovieError::kDiffCut;
    const uint32_t skip = record[in], copy = record[in + 1];
    in += 2;
    pos += skip;
    if (copy > size - in) return MovieError::kDiffCut;
    if (pos + copy > limit) return MovieError::kDiffPosition;
    std::copy_n(record.data() + in, copy, frame.data() + pos);
    if (copy != 0) changed_from = std::min(changed_from, pos), changed_to = pos + copy;
    pos += copy;
    in += copy;
  }
  return MovieError::kNone;
}
