// Fuzzes the movie reader: the whole-file walk (head, segments, records,
// chunks, both picture codes, the sound blocks) and the record parser and
// picture codes on the raw bytes. Seeds are small movies made by the
// toolkit's writer with their prelude left out: the target puts a silent
// 110272-byte prelude back after the first 4 bytes, so that the inputs stay
// small and every one reaches the segments.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "movie/movie_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + std::min<size_t>(size, kMovieHeadBytes));
  file.resize(kMovieHeadBytes + kMoviePreludeBytes, 0);
  if (size > kMovieHeadBytes) file.insert(file.end(), data + kMovieHeadBytes, data + size);
  const MovieSummary summary = WalkMovie(file);
  if (summary.error_offset > file.size()) std::abort();

  const std::span<const uint8_t> bytes(data, size);
  MovieRecord record;
  uint32_t at = 0;
  if (ParseMovieRecord(bytes, size % 2 == 0, record, at) == MovieError::kNone && record.size > size) std::abort();
  std::vector<uint8_t> unpacked;
  if (UnpackMovieRuns(bytes, unpacked) == MovieError::kNone && unpacked.size() > kMovieUnpackedMax) std::abort();
  std::vector<uint8_t> frame(kMovieFramePixels);
  MovieRows rows;
  ApplyMovieDifference(bytes, size > 0 ? 1 + data[0] % kMovieMaxWidth : 1, frame, rows);
  return 0;
}
