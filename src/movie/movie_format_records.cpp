// The movie file's head and its frame records.
#include <algorithm>

#include "movie/limits.h"
#include "movie/movie_format.h"
#include "platform/bytes.h"

namespace {

// A read position inside one record, counted from the record's start. `at` never passes the end,
// because every step forward is first checked against Left(), so Left() cannot wrap below zero.
struct Cursor {
  std::span<const uint8_t> bytes;
  uint32_t at = 0;
  uint32_t Left() const { return uint32_t(bytes.size()) - at; }
};

// `p` points at the segment header, which the caller has checked holds kMovieSegmentHeaderBytes.
// Only the fields listed in MovieSegmentHeader are taken; the other bytes are skipped.
MovieSegmentHeader ReadSegmentHeader(const uint8_t* p) {
  MovieSegmentHeader h;
  h.frame_count = LoadLe16(p + 4);
  h.width = LoadLe16(p + 6);
  h.height = LoadLe16(p + 8);
  h.frame_rate = LoadLe16(p + 10);
  h.palette_flag = p[14];
  return h;
}

// The chunks up to and including the picture chunk.
MovieError ParseChunks(Cursor& c, MovieRecord& record, uint32_t& error_offset) {
  // Chunks of type 3 and types 5 and up are stepped over. The loop ends only at a picture chunk or
  // an error, and each pass moves on by at least the chunk head, so it always ends.
  for (;;) {
    // Set before any check, so a failure reports the start of the chunk at fault.
    error_offset = c.at;
    if (c.Left() < kMovieChunkHeadBytes) return MovieError::kNoPicture;
    const uint8_t* head = c.bytes.data() + c.at;
    const uint8_t type = head[0];
    const uint32_t size = LoadLe32(head + 2);
    // A chunk of size 0 would be stepped over by 0 bytes for ever: a chunk
    // smaller than its own head is an error.
    if (size < kMovieChunkHeadBytes || size > c.Left()) return MovieError::kChunkSize;
    const std::span<const uint8_t> chunk = c.bytes.subspan(c.at, size);
    c.at += size;
    if (type == 4) {
      if (size < kMovieChunkHeadBytes + kMoviePaletteBytes) return MovieError::kPaletteSize;
      // A later palette chunk replaces an earlier one. Bytes past the 512 colours are ignored.
      record.palette = chunk.subspan(kMovieChunkHeadBytes, kMoviePaletteBytes);
    } else if (type <= 2) {
      record.picture_type = type;
      // A plain record starts 2 bytes into its chunk, its size field being the
      // chunk's: read as its size it would end 2 bytes past the chunk, so it
      // is cut at the chunk's end.
      if (type == 1) record.picture = chunk.subspan(2);
      // Example for type 1: a chunk of size 30 gives a 28-byte span that starts at the chunk's
      // size field. ApplyMovieDifference with `in_plain_chunk` then ends it at 28, not at 30.
      if (type == 2) record.picture = chunk.subspan(kMovieChunkHeadBytes);
      return MovieError::kNone;
    }
  }
}

}  // namespace

const char* MovieErrorText(MovieError error) {
  switch (error) {
    case MovieError::kNone: return "no error";
    case MovieError::kShortHead: return "the file is shorter than its 4-byte head";
    case MovieError::kBadDepth: return "the colour depth is not 16";
    case MovieError::kShortPrelude: return "the sound prelude is cut short";
    case MovieError::kSegmentSize: return "a segment size below 4 or beyond the 10 MiB segment buffer";
    case MovieError::kSegmentCut: return "the file ends inside a segment";
    case MovieError::kRecordSize: return "a record size below 4 or past its segment";
    case MovieError::kSegmentHeaderCut: return "the segment header runs past its record";
    case MovieError::kFrameRate: return "a frame rate of 0";
    case MovieError::kFrameWidth: return "a frame width of 0 or above 640";
    case MovieError::kChunkSize: return "a chunk smaller than its head or past its record";
    case MovieError::kPaletteSize: return "a palette chunk too small for 256 colours";
    case MovieError::kNoPicture: return "the record ends before its picture chunk";
    case MovieError::kRunsSize: return "a packed picture's size below its head or beyond its buffer";
    case MovieError::kRunsCut: return "the run-length data ends before the size it names";
    case MovieError::kRunsOverflow: return "a run goes past the packed picture's size";
    case MovieError::kDiffSize: return "a difference record's size below its head or past its bytes";
    case MovieError::kDiffPosition: return "a difference record leaves the frame";
    case MovieError::kDiffCut: return "a difference record's pixels run past its end";
    case MovieError::kSoundSize: return "a sound block below 4 bytes, past its record, or too long";
    case MovieError::kReadFailed: return "the file cannot be read";
    case MovieError::kOverlayRecord: return "an overlay record runs past its file";
  }
  // Reached only for a value outside the enumerators, such as a cast integer.
  return "unknown error";
}

// Only bytes 0 and 3 are read. `segments` is filled even when the depth is rejected.
MovieError ReadMovieHead(std::span<const uint8_t> bytes, MovieHead& head) {
  if (bytes.size() < kMovieHeadBytes) return MovieError::kShortHead;
  head.segments = bytes[0];
  head.depth = bytes[3];
  return head.depth == kMovieDepth ? MovieError::kNone : MovieError::kBadDepth;
}

int MovieTicksPerFrame(int frame_rate) {
  // Integer division rounds down. A rate of 0 is treated as 1, and a rate above
  // kMovieTicksPerSecond still gives 1 tick.
  return std::max(1, kMovieTicksPerSecond / std::max(1, frame_rate));
}

MovieError ParseMovieRecord(std::span<const uint8_t> bytes, bool with_segment_header, MovieRecord& record,
                            uint32_t& error_offset) {
  // Cleared first, so no span from an earlier record survives a failed parse. An offset of 0 names
  // the size word.
  record = MovieRecord{};
  error_offset = 0;
  if (bytes.size() < 4) return MovieError::kRecordSize;
  const uint32_t size = LoadLe32(bytes.data());
  if (size < 4 || size > bytes.size()) return MovieError::kRecordSize;
  record.size = size;
  // Cut to the record's own size, so chunks can never read into the next record. Parsing starts
  // past the size word.
  Cursor c{bytes.first(size), 4};
  if (with_segment_header) {
    error_offset = c.at;
    if (c.Left() < kMovieSegmentHeaderBytes) return MovieError::kSegmentHeaderCut;
    record.has_segment_header = true;
    record.segment = ReadSegmentHeader(bytes.data() + c.at);
    // A frame rate of 0 would divide by zero when the frame's ticks are worked out.
    if (record.segment.frame_rate == 0) return error_offset += 10, MovieError::kFrameRate;
    // A width of 0 would divide by zero in MovieRows::Add.
    if (record.segment.width == 0 || record.segment.width > kMovieMaxWidth)
      return error_offset += 6, MovieError::kFrameWidth;
    c.at += kMovieSegmentHeaderBytes;
  }
  // On success, `c.at` stands just past the picture chunk.
  if (MovieError e = ParseChunks(c, record, error_offset); e != MovieError::kNone) return e;
  error_offset = c.at;
  if (c.Left() < 4) return MovieError::kSoundSize;
  const uint32_t sound = LoadLe32(bytes.data() + c.at);
  // The sound block is checked against its record and the decode buffer.
  if (sound < 4 || sound > c.Left() || uint64_t(sound - 4) * 4 > kMovieFrameSoundMax) return MovieError::kSoundSize;
  // Bytes after the sound block inside the record are not read. The player still moves on by
  // `record.size`.
  record.sound = c.bytes.subspan(c.at + 4, sound - 4);
  return MovieError::kNone;
}
