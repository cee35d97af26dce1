#pragma once
// The sound data files: sample records (the effect and talk banks "SFX.S16"
// and "TALK.S16", and what UnPackSFX makes of a mono block) and music tracks
// (".PMS"). Each reader checks every length against the bytes it is given and
// says why it refuses.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/packsound.h"

// A sample record: three u32 fields, then 16-bit signed mono PCM at 22050 Hz.
struct SampleRecord {
  uint32_t data_length = 0;  // bytes of sample data
  uint32_t loop_start = 0;   // byte offset into the data
  uint32_t loop_length = 0;  // bytes; 0 for a sound that plays once
  const uint8_t* data = nullptr;
};

// Reads the record in the `size` bytes at `bytes` (bytes after its data are
// allowed). Returns nullptr, or the reason it is refused.
const char* ParseSampleRecord(const uint8_t* bytes, size_t size, SampleRecord* record);

// A sample record of `samples` looping from `loop_start` for `loop_length`
// samples (loop_length 0: plays once). Both are limited to the samples.
std::vector<uint8_t> MakeSampleRecord(std::span<const int16_t> samples, uint32_t loop_start,
                                      uint32_t loop_length);

// Reads the 24-byte header of a music track whose file holds `file_size`
// bytes: stereo IMA ADPCM, packed data from byte 24, packed length and loop
// start in whole word pairs (8 bytes) with the loop start before the end, and
// a stream length (unpacked length) in whole 32-byte steps the data can give.
// Returns nullptr, or the reason it is refused.
const char* ParseMusicHeader(const uint8_t* header, size_t file_size, PackedSoundHeader* out);
