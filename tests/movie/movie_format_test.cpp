// The movie file's reader and frame decoder: round trips through the
// toolkit's writer, and every malformed size and position refused with its
// error instead of a read out of bounds or an endless loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "movie/movie_decoder.h"
#include "movie_fixture.h"
#include "platform/bytes.h"
#include "platform/packsound.h"

namespace {

struct Frames {
  std::vector<std::vector<uint8_t>> pixels;
  std::vector<std::array<uint16_t, kMoviePaletteColours>> palettes;
  std::vector<uint8_t> sound;
};

Frames Decode(std::span<const uint8_t> file, int width, int height, MovieSummary* summary = nullptr) {
  Frames out;
  MovieSummary s = WalkMovie(
      file,
      [&](const MovieDecoder& d, const MovieFrameResult& r) {
        out.pixels.emplace_back(d.Frame().begin(), d.Frame().begin() + width * height);
        if (r.palette_changed) out.palettes.push_back(d.Palette());
        out.sound.insert(out.sound.end(), d.Sound().begin(), d.Sound().end());
      },
      [&](std::span<const uint8_t> prelude) { out.sound.assign(prelude.begin(), prelude.end()); });
  if (summary) *summary = s;
  return out;
}

TEST(MovieRoundTrip, EveryFrameAndPaletteComesBack) {
  for (const TestMovieShape& shape : {TestMovieShape{64, 48, 15, {3, 4}, 0}, TestMovieShape{640, 480, 10, {2}, 0},
                                      TestMovieShape{300, 7, 25, {1, 1, 5}, 0}}) {
    const MovieSource src = TestMovieSource(shape);
    const std::vector<uint8_t> file = WriteMovie(src);
    ASSERT_FALSE(file.empty());
    MovieSummary summary;
    Frames got = Decode(file, shape.width, shape.height, &summary);
    EXPECT_EQ(summary.error, MovieError::kNone) << MovieErrorLine(summary);
    ASSERT_EQ(summary.segments.size(), src.segments.size());
    size_t n = 0;
    for (size_t s = 0; s < src.segments.size(); ++s) {
      EXPECT_EQ(got.palettes.at(s), src.segments[s].palette);
      EXPECT_EQ(summary.segments[s].header.width, shape.width);
      for (const auto& frame : src.segments[s].frames) EXPECT_EQ(got.pixels.at(n++), frame) << "frame " << n - 1;
    }
    EXPECT_EQ(got.pixels.size(), n);
  }
}

TEST(MovieRoundTrip, SoundKeepsItsLengthAndStaysWithinTheAdpcmError) {
  const TestMovieShape shape{32, 16, 15, {30, 30}, 4.0};  // 4 s at 15 frames a second
  const MovieSource src = TestMovieSource(shape);
  MovieSummary summary;
  Frames got = Decode(WriteMovie(src), shape.width, shape.height, &summary);
  ASSERT_EQ(summary.error, MovieError::kNone) << MovieErrorLine(summary);
  // 2.5 s of prelude, then each frame's share (whole words of 8 frames): the
  // sound's 4 s, and 2.5 s of silence after it.
  EXPECT_EQ(got.sound.size(), (kMoviePreludeOutput / 4 + MovieSoundFramesBefore(60, 15)) * 4);
  EXPECT_EQ(MovieSoundFramesBefore(60, 15), 176400u);
  int worst = 0;
  size_t worst_at = 0;
  // From the 64th frame on: before that the step size is still climbing from
  // its smallest, as with any IMA ADPCM stream that starts at step index 0.
  for (size_t i = 128; i < src.sound.size(); ++i) {
    const int e = std::abs(int16_t(LoadLe16(got.sound.data() + 2 * i)) - src.sound[i]);
    if (e > worst) worst = e, worst_at = i;
  }
  EXPECT_LT(worst, 700) << "at sample " << worst_at;
}

TEST(MovieRoundTrip, ThePreludeLoopIsNeverTaken) {
  // A prelude header naming a loop near its start must not send the stream
  // back there: the frames' sound continues where the prelude ended.
  const TestMovieShape shape{32, 16, 15, {20}, 3.0};
  std::vector<uint8_t> file = TestMovie(shape);
  const Frames clean = Decode(file, shape.width, shape.height);
  StoreLe32(file.data() + kMovieHeadBytes + 4, 64);   // packed length
  StoreLe32(file.data() + kMovieHeadBytes + 12, 16);  // loop start
  const Frames looped = Decode(file, shape.width, shape.height);
  EXPECT_EQ(looped.sound, clean.sound);
}

TEST(MovieRuns, UnpackTable) {
  struct Case {
    std::vector<uint8_t> packed;  // after the 8-byte head, whose size is `size`
    uint32_t size;
    MovieError error;
    std::vector<uint8_t> pixels;  // what follows the head
  };
  const Case cases[] = {
      {{0xFF, 0x07, 0x03}, 11, MovieError::kNone, {7, 7, 7}},
      {{1, 2, 0xFF, 0xFF, 2, 3}, 13, MovieError::kNone, {1, 2, 0xFF, 0xFF, 3}},
      {{0xFF, 0x07, 0x00, 4}, 9, MovieError::kNone, {4}},  // an empty run
      {{0xFF, 0x07, 0x03}, 10, MovieError::kRunsOverflow, {}},
      {{0xFF, 0x07}, 11, MovieError::kRunsCut, {}},
      {{1, 2}, 11, MovieError::kRunsCut, {}},
      {{}, 7, MovieError::kRunsSize, {}},
      {{}, kMovieUnpackedMax + 1, MovieError::kRunsSize, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> packed(8, 0);
    StoreLe32(packed.data(), c.size);
    StoreLe32(packed.data() + 4, 1234);
    packed.insert(packed.end(), c.packed.begin(), c.packed.end());
    std::vector<uint8_t> out;
    EXPECT_EQ(UnpackMovieRuns(packed, out), c.error) << "size " << c.size;
    if (c.error != MovieError::kNone) continue;
    EXPECT_EQ(LoadLe32(out.data() + 4), 1234u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 8, out.end()), c.pixels);
  }
  std::vector<uint8_t> shorter = {1, 2, 3};
  std::vector<uint8_t> out;
  EXPECT_EQ(UnpackMovieRuns(shorter, out), MovieError::kRunsSize);
}

TEST(MovieRuns, TheWriterRoundTripsEveryByte) {
  std::vector<uint8_t> bytes(8, 0);
  for (int i = 0; i < 2000; ++i) bytes.push_back(uint8_t(i % 7 == 0 ? 0xFF : (i / 9) % 5 == 0 ? 3 : i));
  StoreLe32(bytes.data(), uint32_t(bytes.size()));
  std::vector<uint8_t> packed(bytes.begin(), bytes.begin() + 8);
  const std::vector<uint8_t> runs = MovieRuns(std::span(bytes).subspan(8));
  packed.insert(packed.end(), runs.begin(), runs.end());
  std::vector<uint8_t> out;
  ASSERT_EQ(UnpackMovieRuns(packed, out), MovieError::kNone);
  EXPECT_EQ(out, bytes);
}

// A difference record from a start offset and raw pair bytes.
std::vector<uint8_t> Difference(uint32_t start, std::vector<uint8_t> pairs, int size_adjust = 0) {
  std::vector<uint8_t> out(8 + pairs.size(), 0);
  StoreLe32(out.data() + 4, start);
  std::copy(pairs.begin(), pairs.end(), out.begin() + 8);
  StoreLe32(out.data(), uint32_t(int(out.size()) + size_adjust));
  return out;
}

TEST(MovieDifference, ApplyTable) {
  constexpr int kWidth = 10;
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
    MovieError error;
    std::vector<std::pair<uint32_t, uint8_t>> pixels;  // pixel index, value after
    int first_row, last_row;
  };
  const uint32_t end = kWidth * kMovieHeight;
  const Case cases[] = {
      {"start beyond one row lands on its row", Difference(23, {0, 2, 5, 6}), MovieError::kNone, {{23, 5}, {24, 6}}, 2, 2},
      {"a copy wraps into the next row", Difference(8, {1, 3, 1, 2, 3}), MovieError::kNone, {{9, 1}, {11, 3}}, 0, 1},
      {"a copy to the frame's last pixel", Difference(end - 1, {0, 1, 9}), MovieError::kNone, {{end - 1, 9}}, 479, 479},
      {"start past the frame", Difference(end + 1, {}), MovieError::kDiffPosition, {}, 0, 0},
      {"a skip past the frame", Difference(end - 1, {2, 0}), MovieError::kDiffPosition, {}, 0, 0},
      {"a copy past the frame", Difference(end - 1, {0, 2, 1, 1}), MovieError::kDiffPosition, {}, 0, 0},
      {"a copy past the record", Difference(0, {0, 3, 1}), MovieError::kDiffCut, {}, 0, 0},
      {"half a pair", Difference(0, {0}), MovieError::kDiffCut, {}, 0, 0},
      {"a size past the bytes", Difference(0, {0, 1, 1}, 1), MovieError::kDiffSize, {}, 0, 0},
      {"a size below its head", Difference(0, {}, -1), MovieError::kDiffSize, {}, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> frame(kMovieFramePixels, 0);
    MovieRows rows;
    EXPECT_EQ(ApplyMovieDifference(c.record, kWidth, frame, rows), c.error) << c.name;
    if (c.error != MovieError::kNone) continue;
    for (auto [at, value] : c.pixels) EXPECT_EQ(frame[at], value) << c.name << " pixel " << at;
    EXPECT_EQ(rows.first, c.first_row) << c.name;
    EXPECT_EQ(rows.last, c.last_row) << c.name;
  }
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A record: a segment header (unless `header` is false), `chunks`, and a
// sound block of `adpcm` bytes.
std::vector<uint8_t> Record(std::initializer_list<std::vector<uint8_t>> chunk_list, size_t adpcm = 8, bool header = true,
                            MovieSegmentHeader seg = {1, 10, 0, 15, 1}) {
  const std::vector<uint8_t> chunks = Concat(chunk_list);
  std::vector<uint8_t> body;
  if (header) body = MovieSegmentHeaderBytes(seg);
  body.insert(body.end(), chunks.begin(), chunks.end());
  return MovieRecordBytes(body, std::vector<uint8_t>(adpcm, 0x11));
}

TEST(MovieRecord, MalformedTable) {
  const std::vector<uint8_t> none = MovieChunk(0, {});
  std::vector<uint8_t> zero_chunk = {7, 0, 0, 0, 0, 0};  // a skipped chunk of size 0
  std::vector<uint8_t> short_palette = MovieChunk(4, std::vector<uint8_t>(100, 0));
  std::vector<uint8_t> long_chunk = MovieChunk(0, {});
  StoreLe32(long_chunk.data() + 2, 1000);
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
    bool header;
    MovieError error;
  };
  const Case cases[] = {
      {"plain", Record({none}), true, MovieError::kNone},
      {"chunk of size 0", Record({zero_chunk, none}), true, MovieError::kChunkSize},
      {"chunk past its record", Record({long_chunk}), true, MovieError::kChunkSize},
      {"frame rate 0", Record({none}, 8, true, {1, 10, 0, 0, 1}), true, MovieError::kFrameRate},
      {"width 0", Record({none}, 8, true, {1, 0, 0, 15, 1}), true, MovieError::kFrameWidth},
      {"width 641", Record({none}, 8, true, {1, 641, 0, 15, 1}), true, MovieError::kFrameWidth},
      {"segment header cut", MovieRecordBytes(std::vector<uint8_t>(10, 0), {}), true, MovieError::kSegmentHeaderCut},
      {"palette too small", Record({short_palette, none}), true, MovieError::kPaletteSize},
      {"no picture chunk", MovieRecordBytes(MovieSegmentHeaderBytes({1, 10, 0, 15, 1}), {}), true,
       MovieError::kNoPicture},
      {"record size 0", {0, 0, 0, 0, 1, 2, 3}, false, MovieError::kRecordSize},
  };
  for (const Case& c : cases) {
    MovieRecord record;
    uint32_t at = 0;
    EXPECT_EQ(ParseMovieRecord(c.record, c.header, record, at), c.error) << c.name;
  }
  // The sound block's size reaching past the record, and beyond the decode buffer.
  std::vector<uint8_t> past = Record({none}, 8);
  StoreLe32(past.data() + past.size() - 12, 13);
  MovieRecord record;
  uint32_t at = 0;
  EXPECT_EQ(ParseMovieRecord(past, true, record, at), MovieError::kSoundSize);
  EXPECT_EQ(at, past.size() - 12);
  std::vector<uint8_t> huge = Record({none}, kMovieFrameSoundMax / 4 + 8);
  EXPECT_EQ(ParseMovieRecord(huge, true, record, at), MovieError::kSoundSize);
}

TEST(MovieRecord, APlainPictureEndsWithItsChunk) {
  // The plain record's size field is the chunk's, which counts the 2 bytes
  // before the record: read by that size it would take the first 2 bytes of
  // the sound block (here 0x0C 0x00: skip 12, copy 0) as one more pair.
  const std::vector<uint8_t> diff = Difference(0, {0, 2, 5, 6});
  const std::vector<uint8_t> rec = Record({MoviePlainChunk(diff)}, 8);
  MovieRecord record;
  uint32_t at = 0;
  ASSERT_EQ(ParseMovieRecord(rec, true, record, at), MovieError::kNone);
  EXPECT_EQ(record.picture_type, 1);
  EXPECT_EQ(record.picture.size(), diff.size());
  MovieDecoder decoder;
  MovieFrameResult result;
  ASSERT_EQ(decoder.Decode(record, result), MovieError::kNone);
  EXPECT_EQ(decoder.Frame()[0], 5);
  EXPECT_EQ(decoder.Frame()[1], 6);
  EXPECT_EQ(result.rows.last, 0);
  EXPECT_EQ(record.sound.size(), 8u);
}

TEST(MovieFile, DamagedFilesEndWithTheirError) {
  const std::vector<uint8_t> good = TestMovie({64, 48, 15, {3, 3}, 0});
  const uint32_t first_size = LoadLe32(good.data() + kFirstSegment);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    MovieError error;
    int frames;  // frames shown before the error
  };
  std::vector<uint8_t> depth = good, cut = good, huge = good, tiny = good, count = good;
  depth[3] = 8;
  cut.resize(kFirstSegment + first_size + 100);  // in the middle of the second segment
  StoreLe32(huge.data() + kFirstSegment, kMovieSegmentBufferBytes + 1);
  StoreLe32(tiny.data() + kFirstSegment, 3);
  count[0] = 3;  // one segment more than the file holds
  const Case cases[] = {
      {"whole", good, MovieError::kNone, 6},
      {"short head", {1, 0}, MovieError::kShortHead, 0},
      {"depth 8", depth, MovieError::kBadDepth, 0},
      {"prelude cut", std::vector<uint8_t>(good.begin(), good.begin() + 5000), MovieError::kShortPrelude, 0},
      {"cut inside a segment", cut, MovieError::kSegmentCut, 3},
      {"segment beyond its buffer", huge, MovieError::kSegmentSize, 0},
      {"segment size below 4", tiny, MovieError::kSegmentSize, 0},
      {"a segment too many", count, MovieError::kSegmentCut, 6},
  };
  for (const Case& c : cases) {
    const MovieSummary s = WalkMovie(c.file);
    EXPECT_EQ(s.error, c.error) << c.name << ": " << MovieErrorLine(s);
    EXPECT_EQ(s.frames, c.frames) << c.name;
  }
}

TEST(MovieFile, TicksPerFrame) {
  EXPECT_EQ(MovieTicksPerFrame(15), 13);
  EXPECT_EQ(MovieTicksPerFrame(25), 8);
  EXPECT_EQ(MovieTicksPerFrame(400), 1);  // never 0 ticks a frame
  EXPECT_EQ(MovieTicksPerFrame(0), 200);
}

}  // namespace
