// The movie decoder and the walk over a whole movie in memory.
#include "movie/movie_decoder.h"

#include <algorithm>
#include <climits>

#include "platform/bytes.h"
#include "platform/limits.h"

namespace {

// Decodes `packed` stereo ADPCM into `out`, continuing the stream's state;
// what the data cannot fill stays zero.
void DecodeStereo(AdpcmStream& s, std::span<const uint8_t> packed, std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), uint8_t{0});
  s.input = s.input_begin = packed.data();
  s.input_end = packed.data() + packed.size();
  s.output = out.data();
  s.remaining = uint32_t(out.size());
  if (!out.empty()) AdpcmDecodeStereo(s, 0);
}

}  // namespace

MovieDecoder::MovieDecoder() : frame_(kMovieFramePixels) { Reset(); }

void MovieDecoder::Reset() {
  std::fill(frame_.begin(), frame_.end(), uint8_t{0});
  palette_.fill(0);
  segment_ = {};
  frames_shown_ = 0;
  adpcm_ = AdpcmStream{};
  sound_.clear();
  unpacked_.clear();
}

void MovieDecoder::DecodePrelude(std::span<const uint8_t> prelude, std::span<uint8_t> out) {
  adpcm_ = AdpcmStream{};
  if (prelude.size() < kMoviePreludeHeaderBytes) return std::fill(out.begin(), out.end(), uint8_t{0});
  const PackedSoundHeader header = ReadPackedHeader(prelude.data());
  // Only the predictors and the step index: a loop start taken from the
  // header would make the decoder jump back there in the middle of the movie.
  adpcm_.header.predictor0 = header.predictor0;
  adpcm_.header.predictor1 = header.predictor1;
  adpcm_.header.step_index = header.step_index;
  adpcm_.header.packed_length = adpcm_.header.loop_start = UINT32_MAX;
  DecodeStereo(adpcm_, prelude.subspan(kMoviePreludeHeaderBytes), out);
}

MovieError MovieDecoder::Decode(const MovieRecord& record, MovieFrameResult& result) {
  result = MovieFrameResult{};
  if (record.has_segment_header) {
    segment_ = record.segment;
    frames_shown_ = 0;
  }
  if (!record.palette.empty()) {
    for (uint32_t i = 0; i < kMoviePaletteColours; ++i) palette_[i] = LoadLe16(record.palette.data() + 2 * i);
    result.palette_changed = true;
  }
  if (segment_.width == 0) return MovieError::kFrameWidth;  // no segment header yet
  MovieError e = MovieError::kNone;
  if (record.picture_type == 1) {
    e = ApplyMovieDifference(record.picture, segment_.width, frame_, result.rows, true);
  } else if (record.picture_type == 2) {
    e = UnpackMovieRuns(record.picture, unpacked_);
    if (e == MovieError::kNone) e = ApplyMovieDifference(unpacked_, segment_.width, frame_, result.rows);
  }
  if (e != MovieError::kNone) return e;
  result.picture = record.picture_type != 0;
  ++frames_shown_;
  sound_.resize(record.sound.size() * kAdpcmOutputPerPacked);
  DecodeStereo(adpcm_, record.sound, sound_);
  result.sound_bytes = uint32_t(sound_.size());
  return MovieError::kNone;
}

namespace {

struct Walker {
  std::span<const uint8_t> file;
  MovieSummary summary;
  MovieDecoder decoder;

  MovieError Fail(MovieError e, uint64_t offset) {
    summary.error = e;
    summary.error_offset = offset;
    return e;
  }

  MovieError Segment(uint64_t& at, const MovieFrameFn& on_frame) {
    if (file.size() - at < 4) return Fail(MovieError::kSegmentCut, at);
    const uint32_t size = LoadLe32(file.data() + at);
    // The segment must fit the segment buffer it is loaded into.
    if (size < 4 || size > kMovieSegmentBufferBytes) return Fail(MovieError::kSegmentSize, at);
    if (file.size() - at < size) return Fail(MovieError::kSegmentCut, file.size());
    MovieSummary::Segment& seg = summary.segments.emplace_back();
    seg.offset = at;
    seg.size = size;
    const std::span<const uint8_t> body = file.subspan(size_t(at) + 4, size - 4);
    uint32_t pos = 0;
    while (pos < body.size()) {
      MovieRecord record;
      uint32_t where = 0;
      MovieError e = ParseMovieRecord(body.subspan(pos), decoder.NextHasSegmentHeader(), record, where);
      MovieFrameResult result;
      if (e == MovieError::kNone) e = decoder.Decode(record, result);
      if (e != MovieError::kNone) return Fail(e, at + 4 + pos + where);
      if (record.has_segment_header) seg.header = record.segment;
      ++seg.frames;
      ++summary.frames;
      summary.sound_bytes += result.sound_bytes;
      if (on_frame) on_frame(decoder, result);
      pos += record.size;
    }
    at += size;
    return MovieError::kNone;
  }
};

}  // namespace

MovieSummary WalkMovie(std::span<const uint8_t> file, const MovieFrameFn& on_frame,
                       const std::function<void(std::span<const uint8_t>)>& on_prelude) {
  Walker w{file, {}, {}};
  if (MovieError e = ReadMovieHead(file, w.summary.head); e != MovieError::kNone) {
    w.Fail(e, e == MovieError::kBadDepth ? 3 : 0);
    return w.summary;
  }
  if (file.size() - kMovieHeadBytes < kMoviePreludeBytes) {
    w.Fail(MovieError::kShortPrelude, file.size());
    return w.summary;
  }
  std::vector<uint8_t> prelude(kMoviePreludeOutput);
  w.decoder.DecodePrelude(file.subspan(kMovieHeadBytes, kMoviePreludeBytes), prelude);
  w.summary.sound_bytes = prelude.size();
  if (on_prelude) on_prelude(prelude);
  uint64_t at = kMovieHeadBytes + kMoviePreludeBytes;
  for (int s = 0; s < w.summary.head.segments; ++s)
    if (w.Segment(at, on_frame) != MovieError::kNone) break;
  return w.summary;
}

std::string MovieErrorLine(const MovieSummary& summary) {
  if (summary.error == MovieError::kNone) return "";
  return "offset " + std::to_string(summary.error_offset) + ": " + MovieErrorText(summary.error);
}
