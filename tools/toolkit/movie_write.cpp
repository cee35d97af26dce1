// The movie writer.
#include "toolkit/movie_write.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/packsound.h"

namespace {

constexpr uint32_t kPreludeFrames = kMoviePreludeOutput / 4;  // stereo 16-bit frames
constexpr uint32_t kWordFrames = 8;                           // frames per ADPCM word pair

void Append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Stereo frames [from, to) of `sound`, padded with silence past its end.
std::vector<int16_t> SoundFrames(std::span<const int16_t> sound, uint32_t from, uint32_t to) {
  std::vector<int16_t> out(size_t(to - from) * 2, 0);
  const size_t have = sound.size() / 2;
  for (size_t f = from; f < to && f < have; ++f) {
    out[2 * (f - from)] = sound[2 * f];
    out[2 * (f - from) + 1] = sound[2 * f + 1];
  }
  return out;
}

// The skip and copy pairs from pixel `pos` on, where the pixels first differ.
void DifferencePairs(std::span<const uint8_t> a, std::span<const uint8_t> b, size_t pos, size_t last,
                     uint32_t max_skip, std::vector<uint8_t>& out) {
  while (pos <= last) {
    uint32_t skip = 0;
    while (pos + skip <= last && a[pos + skip] == b[pos + skip] && skip < max_skip) ++skip;
    pos += skip;
    uint32_t copy = 0;
    // A copy runs on over short stretches of equal pixels (a new pair costs 2).
    while (pos + copy <= last && copy < 255) {
      if (a[pos + copy] == b[pos + copy]) {
        size_t same = 0;
        while (pos + copy + same <= last && a[pos + copy + same] == b[pos + copy + same] && same < 3) ++same;
        if (same >= 3 || pos + copy + same > last) break;
      }
      ++copy;
    }
    out.push_back(uint8_t(skip));
    out.push_back(uint8_t(copy));
    out.insert(out.end(), b.begin() + long(pos), b.begin() + long(pos + copy));
    pos += copy;
  }
}

}  // namespace

std::vector<uint8_t> MovieHeadBytes(uint8_t segments, uint8_t depth) { return {segments, 0, 0, depth}; }

std::vector<uint8_t> MovieSegmentHeaderBytes(const MovieSegmentHeader& h) {
  std::vector<uint8_t> out(kMovieSegmentHeaderBytes, 0);
  StoreLe16(out.data() + 4, h.frame_count);
  StoreLe16(out.data() + 6, h.width);
  StoreLe16(out.data() + 8, h.height);
  StoreLe16(out.data() + 10, h.frame_rate);
  out[14] = h.palette_flag;
  return out;
}

std::vector<uint8_t> MovieChunk(uint8_t type, std::span<const uint8_t> payload) {
  std::vector<uint8_t> out{type, 0};
  PutLe32(out, uint32_t(kMovieChunkHeadBytes + payload.size()));
  Append(out, payload);
  return out;
}

std::vector<uint8_t> MoviePaletteChunk(const std::array<uint16_t, kMoviePaletteColours>& colours) {
  std::vector<uint8_t> payload;
  for (uint16_t c : colours) PutLe16(payload, c);
  return MovieChunk(4, payload);
}

std::vector<uint8_t> MovieDifference(std::span<const uint8_t> before, std::span<const uint8_t> after, int width) {
  const size_t n = std::min(before.size(), after.size());
  size_t first = 0;
  while (first < n && before[first] == after[first]) ++first;
  if (first == n) return {};
  size_t last = n - 1;
  while (before[last] == after[last]) --last;
  std::vector<uint8_t> out(kMovieDiffHeadBytes, 0);
  StoreLe32(out.data() + 4, uint32_t(first));
  // A skip crosses at most one row end, as every player of the format expects.
  DifferencePairs(before, after, first, last, uint32_t(std::min(255, width)), out);
  StoreLe32(out.data(), uint32_t(out.size()));
  return out;
}

std::vector<uint8_t> MovieRuns(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < bytes.size();) {
    size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i] && run < 255) ++run;
    if (run >= 4 || bytes[i] == 0xFF) {
      out.insert(out.end(), {0xFF, bytes[i], uint8_t(run)});
    } else {
      out.insert(out.end(), bytes.begin() + long(i), bytes.begin() + long(i + run));
    }
    i += run;
  }
  return out;
}

std::vector<uint8_t> MoviePlainChunk(std::span<const uint8_t> difference) {
  // The record's size field is the chunk's: the record starts 2 bytes in and
  // the chunk's size counts those 2 bytes and the chunk head's 4 others.
  std::vector<uint8_t> out{1, 0};
  Append(out, difference);
  StoreLe32(out.data() + 2, uint32_t(out.size()));
  return out;
}

std::vector<uint8_t> MoviePackedChunk(std::span<const uint8_t> difference) {
  std::vector<uint8_t> payload(difference.begin(), difference.begin() + kMovieDiffHeadBytes);
  Append(payload, MovieRuns(difference.subspan(kMovieDiffHeadBytes)));
  return MovieChunk(2, payload);
}

std::vector<uint8_t> MoviePictureChunk(std::span<const uint8_t> difference) {
  if (difference.empty()) return MovieChunk(0, {});
  std::vector<uint8_t> plain = MoviePlainChunk(difference), packed = MoviePackedChunk(difference);
  return packed.size() < plain.size() ? packed : plain;
}

std::vector<uint8_t> MovieRecordBytes(std::span<const uint8_t> body, std::span<const uint8_t> adpcm) {
  std::vector<uint8_t> out(4, 0);
  Append(out, body);
  PutLe32(out, uint32_t(4 + adpcm.size()));
  Append(out, adpcm);
  StoreLe32(out.data(), uint32_t(out.size()));
  return out;
}

std::vector<uint8_t> MovieSegmentBytes(std::span<const uint8_t> records) {
  std::vector<uint8_t> out;
  PutLe32(out, uint32_t(4 + records.size()));
  Append(out, records);
  return out;
}

std::vector<uint8_t> MoviePrelude(std::span<const int16_t> sound, AdpcmEncoder& left, AdpcmEncoder& right) {
  std::vector<uint8_t> out(kMoviePreludeHeaderBytes, 0);
  PackedSoundHeader header;
  header.method = kPackAdpcmStereo;
  header.packed_length = kMoviePreludeBytes - kMoviePreludeHeaderBytes;
  header.unpacked_length = kMoviePreludeOutput;
  header.predictor0 = int16_t(left.predictor);
  header.predictor1 = int16_t(right.predictor);
  header.step_index = uint8_t(left.index);
  WritePackedHeader(header, out.data());
  const std::vector<int16_t> frames = SoundFrames(sound, 0, kPreludeFrames);
  Append(out, AdpcmEncodeStereo(frames, left, right));
  out.resize(kMoviePreludeBytes, 0);
  return out;
}

uint32_t MovieSoundFramesBefore(int frame, int frame_rate) {
  const uint64_t frames = uint64_t(frame) * uint64_t(kMovieSoundRate) / uint64_t(frame_rate);
  return uint32_t(frames / kWordFrames * kWordFrames);
}

std::vector<uint8_t> WriteMovie(const MovieSource& src) {
  if (src.segments.empty() || src.segments.size() > 255 || src.frame_rate < 1 || src.frame_rate > 200) return {};
  if (src.width < 1 || src.width > kMovieMaxWidth || src.height < 1 || src.height > kMovieHeight) return {};
  const size_t pixels = size_t(src.width) * size_t(src.height);
  std::vector<uint8_t> out = MovieHeadBytes(uint8_t(src.segments.size()));
  AdpcmEncoder left, right;
  Append(out, MoviePrelude(src.sound, left, right));
  std::vector<uint8_t> shown(pixels, 0);
  int frame_index = 0;
  for (const MovieSegmentSource& seg : src.segments) {
    if (seg.frames.empty() || seg.frames.size() > 65535) return {};
    std::vector<uint8_t> records;
    for (size_t f = 0; f < seg.frames.size(); ++f, ++frame_index) {
      if (seg.frames[f].size() != pixels) return {};
      std::vector<uint8_t> body;
      if (f == 0) {
        Append(body, MovieSegmentHeaderBytes({uint16_t(seg.frames.size()), uint16_t(src.width),
                                              uint16_t(src.height), uint16_t(src.frame_rate), 1}));
        Append(body, MoviePaletteChunk(seg.palette));
      }
      Append(body, MoviePictureChunk(MovieDifference(shown, seg.frames[f], src.width)));
      shown = seg.frames[f];
      // The sound 2.5 s ahead of the picture: the prelude holds the first 2.5 s.
      const uint32_t from = kPreludeFrames + MovieSoundFramesBefore(frame_index, src.frame_rate);
      // Every frame carries its share, silence past the sound's end: the
      // player paces the pictures by the sound it is given.
      const uint32_t to = kPreludeFrames + MovieSoundFramesBefore(frame_index + 1, src.frame_rate);
      const std::vector<uint8_t> adpcm = AdpcmEncodeStereo(SoundFrames(src.sound, from, to), left, right);
      Append(records, MovieRecordBytes(body, adpcm));
    }
    if (records.size() + 4 > kMovieSegmentBufferBytes) return {};
    Append(out, MovieSegmentBytes(records));
  }
  return out;
}
