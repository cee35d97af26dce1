#pragma once
// The movie file (.AVX): its head, the frame records of its segments, and the
// two picture codes (the run-length code and the difference record).
//
// A frame record, at the play position inside its segment:
//   u32 record size (counting itself);
//   the 20-byte segment header, in the first record of a segment;
//   chunks with a 6-byte head (u8 type, u8 not read, u32 size counting the
//   head): 4 a palette of 256 5-6-5 colours, 3 and 5 up skipped, and the
//   picture chunk that ends the list: 0 no change, 1 a plain difference
//   record, 2 a run-length packed one;
//   the sound block: u32 size (counting itself), then stereo IMA ADPCM.
//
// Difference record: u32 size (counting itself), u32 start offset (a pixel
// index in raster order, frame width wide), then pairs of a skip count and a
// copy count followed by that many pixels.
//
// Everything here reads untrusted bytes: every size and position is checked
// against the bytes given and the frame, and a failure is a MovieError with
// the offset where it was found; nothing reads or writes outside the spans.
#include <cstdint>
#include <span>
#include <vector>

// Why a movie cannot be read on.
enum class MovieError {
  kNone,
  kShortHead,           // fewer than the 4 head bytes
  kBadDepth,            // colour depth other than 16
  kShortPrelude,        // the sound prelude is cut short
  kSegmentSize,         // a segment size below 4 or beyond the segment buffer
  kSegmentCut,          // the file ends inside a segment
  kRecordSize,          // a record size below 4 or past its segment
  kSegmentHeaderCut,    // the segment header runs past the record
  kFrameRate,           // a frame rate of 0
  kFrameWidth,          // a frame width of 0 or above 640
  kChunkSize,           // a chunk smaller than its head, or past its record
  kPaletteSize,         // a palette chunk too small for 256 colours
  kNoPicture,           // the record ends before its picture chunk
  kRunsSize,            // a packed picture's size below its head or above the buffer
  kRunsCut,             // the run-length data ends before the size it names
  kRunsOverflow,        // a run goes past the size the packed picture names
  kDiffSize,            // a difference record's size below its head or past its bytes
  kDiffPosition,        // a skip, copy or start offset leaves the frame
  kDiffCut,             // a pair's pixels run past the record
  kSoundSize,           // a sound block below 4 bytes, past the record, or too long
  kReadFailed,          // the file could not be read
  kOverlayRecord,       // an overlay record runs past its file
};

// A short English reason ("a chunk of size 0 or past its record").
const char* MovieErrorText(MovieError error);

// The file's head.
struct MovieHead {
  uint8_t segments = 0;
  uint8_t depth = 0;
};
MovieError ReadMovieHead(std::span<const uint8_t> bytes, MovieHead& head);

// The fields of a segment header the player reads.
struct MovieSegmentHeader {
  uint16_t frame_count = 0;  // u16 at 4
  uint16_t width = 0;        // u16 at 6
  uint16_t height = 0;       // u16 at 8: written by rdkit, never read by the player
  uint16_t frame_rate = 0;   // u16 at 10
  uint8_t palette_flag = 0;  // u8 at 14: 0 through the display's conversion, else 5-6-5 as is
};

// The clock ticks one frame lasts at `frame_rate` (at least 1).
int MovieTicksPerFrame(int frame_rate);

// One frame record split into its parts; the spans point into the bytes given.
struct MovieRecord {
  uint32_t size = 0;                        // the bytes the record takes
  bool has_segment_header = false;
  MovieSegmentHeader segment;
  std::span<const uint8_t> palette;         // the last palette chunk's 512 bytes, or empty
  int picture_type = 0;                     // 0, 1 or 2
  std::span<const uint8_t> picture;         // 1: the difference record; 2: the packed data
  std::span<const uint8_t> sound;           // the ADPCM bytes of the sound block
};

// Splits the record at the start of `bytes` (the rest of its segment).
// `with_segment_header` says whether the segment header is present. On
// failure `error_offset` is the offset (from the record's start) of the field
// at fault.
MovieError ParseMovieRecord(std::span<const uint8_t> bytes, bool with_segment_header, MovieRecord& record,
                            uint32_t& error_offset);

// Unpacks a packed picture (the chunk's payload) into the difference record
// it stands for: the 8-byte head copied, then the run-length stream, in which
// 0xFF, value, count stands for count copies of value and any other byte for
// itself, until the size the head names.
MovieError UnpackMovieRuns(std::span<const uint8_t> packed, std::vector<uint8_t>& record);

// The rows a difference record touched (first > last: none).
struct MovieRows {
  static constexpr int kNone = 1 << 20;
  int first = kNone;
  int last = -1;
  void Add(uint32_t from, uint32_t to, int width);  // pixel indices [from, to)
};

// Applies a difference record to `frame` (8-bit pixels, `width` a row, at most
// 480 rows), adding the rows it changed to `rows`. A record that fails has
// changed the pixels before the fault. `in_plain_chunk`: the record of a
// type-1 chunk, whose size field is the chunk's (2 bytes more than the
// record's): it ends with the bytes given, whatever that field says.
MovieError ApplyMovieDifference(std::span<const uint8_t> record, int width, std::span<uint8_t> frame,
                                MovieRows& rows, bool in_plain_chunk = false);
