// Sample records and music track headers: what is read, and what is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sound_formats.h"

namespace {

std::vector<uint8_t> Record(uint32_t length, uint32_t loop_start, uint32_t loop_length, size_t data) {
  std::vector<uint8_t> b(12 + data, 0);
  const uint32_t f[3] = {length, loop_start, loop_length};
  std::memcpy(b.data(), f, 12);
  return b;
}

TEST(SoundFormats, SampleRecordsAreCheckedAgainstTheirBytes) {
  struct Case { const char* name; std::vector<uint8_t> bytes; bool ok; } cases[] = {
      {"plays once", Record(8, 0, 0, 8), true},
      {"loops to the end", Record(8, 2, 6, 8), true},
      {"trailing bytes", Record(8, 0, 0, 20), true},
      {"empty", Record(0, 0, 0, 0), true},
      {"header cut", std::vector<uint8_t>(11), false},
      {"data past the end", Record(10, 0, 0, 8), false},
      {"odd length", Record(7, 0, 0, 8), false},
      {"loop start past the data", Record(8, 10, 0, 8), false},
      {"loop past the data", Record(8, 4, 6, 8), false},
      {"loop length wraps", Record(8, 4, 0xFFFFFFFE, 8), false},
      {"odd loop", Record(8, 1, 2, 8), false},
  };
  for (const Case& c : cases) {
    SampleRecord r;
    const char* why = ParseSampleRecord(c.bytes.data(), c.bytes.size(), &r);
    EXPECT_EQ(why == nullptr, c.ok) << c.name << ": " << (why ? why : "accepted");
  }
}

TEST(SoundFormats, MadeSampleRecordReadsBack) {
  const int16_t samples[5] = {1, -2, 300, -32768, 32767};
  const auto bytes = MakeSampleRecord(samples, 3, 99);
  SampleRecord r;
  ASSERT_EQ(ParseSampleRecord(bytes.data(), bytes.size(), &r), nullptr);
  EXPECT_EQ(r.data_length, 10u);
  EXPECT_EQ(r.loop_start, 6u);
  EXPECT_EQ(r.loop_length, 4u);
  EXPECT_EQ(std::memcmp(r.data, samples, 10), 0);
}

TEST(SoundFormats, MusicHeadersAreChecked) {
  auto header = [](uint32_t method, uint32_t packed, uint32_t unpacked, uint32_t loop) {
    std::vector<uint8_t> b(24);
    PackedSoundHeader h;
    h.method = method, h.packed_length = packed, h.unpacked_length = unpacked, h.loop_start = loop;
    WritePackedHeader(h, b.data());
    return b;
  };
  struct Case { const char* name; std::vector<uint8_t> bytes; size_t file_size; bool ok; } cases[] = {
      {"track", header(0x33, 800, 3200, 80), 824, true},
      {"short file", header(0x33, 800, 3200, 80), 23, false},
      {"mono", header(0x32, 800, 3200, 80), 824, false},
      {"data past the end", header(0x33, 808, 3232, 80), 824, false},
      {"packed length off the grid", header(0x33, 796, 3184, 80), 824, false},
      {"loop start off the grid", header(0x33, 800, 3200, 84), 824, false},
      {"loop start at the end", header(0x33, 800, 3200, 800), 824, false},
      {"stream longer than the data", header(0x33, 800, 3232, 80), 824, false},
      {"stream length off the grid", header(0x33, 800, 3000, 80), 824, false},
  };
  for (const Case& c : cases) {
    PackedSoundHeader h;
    const char* why = ParseMusicHeader(c.bytes.data(), c.file_size, &h);
    EXPECT_EQ(why == nullptr, c.ok) << c.name << ": " << (why ? why : "accepted");
  }
}

}  // namespace
