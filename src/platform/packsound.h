#pragma once
// Packed sound: the blocks that hold every effect, speech line and music
// track, and the decoders that unpack them.
//
// A packed block starts with a 24-byte header (PackedSoundHeader), then the
// 12-byte sample header that is carried unchanged to the output, then the
// packed data. Stereo ADPCM is the exception: its packed data starts right
// after the 24-byte header and its samples are written from the very start of
// the output. All fields are little-endian.
//
// Blocks are untrusted: PackedSoundOutputSize checks a block and says how many
// output bytes it needs; UnPackSFX refuses what that check refuses and never
// reads or writes outside the two buffers it is given.
#include <cstddef>
#include <cstdint>

// The block's first u32.
enum PackMethod : uint32_t {
  kPackAdpcmMono = 0x32,    // "2": IMA ADPCM, one channel
  kPackAdpcmStereo = 0x33,  // "3": IMA ADPCM, two channels
  kPackGsm8 = 0x34,         // "4": GSM 06.10 to unsigned 8-bit samples
  kPackGsm16 = 0x35,        // "5": GSM 06.10 to signed 16-bit samples
};

// The first 24 bytes of a packed block (and of a music file).
struct PackedSoundHeader {
  uint32_t method = 0;
  uint32_t packed_length = 0;    // packed data bytes; for ADPCM also the end position
  uint32_t unpacked_length = 0;  // output bytes to produce (ADPCM)
  uint32_t loop_start = 0;       // packed-data byte position a loop restarts at (ADPCM)
  int16_t predictor0 = 0;        // initial predicted sample, first channel
  uint8_t step_index = 0;        // initial step index, both channels
  int16_t predictor1 = 0;        // initial predicted sample, second channel
};

// Reads / writes the 24 header bytes (the two bytes not read are written 0).
PackedSoundHeader ReadPackedHeader(const uint8_t* bytes);
void WritePackedHeader(const PackedSoundHeader& header, uint8_t* bytes);

// The IMA ADPCM decoder context. UnPackSFX makes one per call; the music
// streamer and the movie player keep one per stream, so that every call
// continues where the previous one stopped.
struct AdpcmStream {
  PackedSoundHeader header;  // the block's first 24 bytes
  uint32_t position = 0;     // packed bytes consumed; 0: start from the header values
  const uint8_t* input = nullptr;  // next packed 32-bit word
  uint8_t* output = nullptr;       // next output sample (16-bit little-endian)
  uint32_t remaining = 0;          // output bytes still to produce in this call
  // Running state.
  int32_t predictor0 = 0, index0 = 0, predictor1 = 0, index1 = 0;
  // State saved when position equals the header's loop start.
  int32_t loop_predictor0 = 0, loop_index0 = 0, loop_predictor1 = 0, loop_index1 = 0;
  // The readable packed bytes: the decoder never reads outside them, and a
  // rewind to the loop start that would leave them ends the call instead.
  const uint8_t* input_begin = nullptr;
  const uint8_t* input_end = nullptr;
};

// Clears `stream` and takes the 24 header bytes into it.
void AdpcmStreamStart(AdpcmStream& stream, const uint8_t* header24);

// Decode into output until remaining reaches 0 (the stored positions assume
// an unpacked length in whole words: 16 bytes mono, 32 stereo, and loop start
// and end in whole words of 4 or 8 bytes). At the end position the state
// saved at loop start comes back and position returns to loop start; with
// `loop` non-zero the input also moves back to the loop start, so music
// repeats its loop for as long as output is asked for. The call stops early,
// with remaining above 0, when the next word lies outside the readable bytes.
// A last partial word (remaining below one word's output) writes the whole
// samples that fit and counts as consumed.
void AdpcmDecodeMono(AdpcmStream& stream, int loop);
void AdpcmDecodeStereo(AdpcmStream& stream, int loop);

// Decode length / 65 whole two-frame blocks (320 samples each) and return the
// output bytes written: 8-bit samples are the high byte of the 16-bit sample
// plus 128; 16-bit samples are signed little-endian. A trailing part shorter
// than a block is ignored. Each call makes and releases its own decoder
// state; 0 when that fails. `out` must hold 320 × (length / 65) samples.
uint32_t GsmDecode8(const uint8_t* data, uint32_t length, uint8_t* out);
uint32_t GsmDecode16(const uint8_t* data, uint32_t length, uint8_t* out);

// Why a block is refused.
enum PackedSoundStatus : int {
  kSoundOk = 0,
  kSoundShortHeader = -1,     // fewer than the 36 header bytes
  kSoundDataPastEnd = -2,     // packed length runs past the bytes given
  kSoundOutputTooLarge = -3,  // output size overflows, or outruns the packed data
  kSoundOutputTooSmall = -4,  // the output buffer is smaller than the block needs
};

// A short English reason for a status ("packed length runs past the data").
const char* PackedSoundStatusText(int status);

// Output bytes UnPackSFX writes for the `size` bytes at `block` (the 12 header
// bytes included), or a negative PackedSoundStatus: ADPCM 12 + unpacked
// length, GSM 12 + 320 × (packed length / 65) × sample width, any other
// method 12. An ADPCM unpacked length above 4 × packed length is refused:
// no data could produce it.
int64_t PackedSoundOutputSize(const uint8_t* block, size_t size);

// Unpacks one whole packed block into `out` (of `out_size` bytes, at least
// PackedSoundOutputSize). Output the data cannot fill (a block that breaks
// the word alignment stops at the end of its packed data) is zero. Returns
// kSoundOk or the negative status of a refused block; a refused block leaves
// `out` untouched.
int UnPackSFX(const uint8_t* packed, size_t packed_size, uint8_t* out, size_t out_size);
