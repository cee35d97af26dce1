// Readers and writers of sample records and music track headers.
#include "platform/sound_formats.h"

#include <algorithm>

#include "platform/packsound_local.h"

using namespace packsound;

const char* ParseSampleRecord(const uint8_t* bytes, size_t size, SampleRecord* record) {
  if (bytes == nullptr || size < kSampleHeaderSize) return "shorter than the 12-byte sample header";
  SampleRecord r;
  r.data_length = LoadLe32(bytes);
  r.loop_start = LoadLe32(bytes + 4);
  r.loop_length = LoadLe32(bytes + 8);
  r.data = bytes + kSampleHeaderSize;
  if (r.data_length > size - kSampleHeaderSize) return "data length runs past the end of the file";
  if (r.data_length % 2 != 0) return "data length is not a whole number of 16-bit samples";
  if (r.loop_start > r.data_length) return "loop start lies past the data";
  if (r.loop_length > r.data_length - r.loop_start) return "loop runs past the data";
  if (r.loop_start % 2 != 0 || r.loop_length % 2 != 0)
    return "loop is not a whole number of 16-bit samples";
  *record = r;
  return nullptr;
}

std::vector<uint8_t> MakeSampleRecord(std::span<const int16_t> samples, uint32_t loop_start,
                                      uint32_t loop_length) {
  const uint32_t count = uint32_t(std::min<size_t>(samples.size(), (kMaxUnpackedSound - kSampleHeaderSize) / 2));
  loop_start = std::min(loop_start, count);
  loop_length = std::min(loop_length, count - loop_start);
  std::vector<uint8_t> out(kSampleHeaderSize + size_t(count) * 2);
  StoreLe32(out.data(), count * 2);
  StoreLe32(out.data() + 4, loop_length ? loop_start * 2 : 0);
  StoreLe32(out.data() + 8, loop_length * 2);
  StoreSamples(out.data() + kSampleHeaderSize, samples.data(), count);
  return out;
}

const char* ParseMusicHeader(const uint8_t* header, size_t file_size, PackedSoundHeader* out) {
  if (header == nullptr || file_size < kPackedHeaderSize) return "shorter than the 24-byte header";
  const PackedSoundHeader h = ReadPackedHeader(header);
  if (h.method != kPackAdpcmStereo) return "not stereo IMA ADPCM (method \"3\")";
  if (h.packed_length > file_size - kPackedHeaderSize) return "packed length runs past the end of the file";
  if (h.packed_length % 8 != 0) return "packed length is not a whole number of word pairs";
  if (h.loop_start % 8 != 0) return "loop start is not on a word pair";
  if (h.packed_length != 0 && h.loop_start >= h.packed_length) return "loop start lies past the data";
  if (h.unpacked_length % 32 != 0) return "stream length is not a whole number of word pairs";
  if (h.unpacked_length > uint64_t(h.packed_length) * kAdpcmOutputPerPacked)
    return "stream length is larger than the packed data can give";
  *out = h;
  return nullptr;
}
