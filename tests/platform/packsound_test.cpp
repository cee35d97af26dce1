// UnPackSFX and the stream decoder: the block layouts, the loop and the
// continuing context, refusal of malformed blocks, and round trips through
// the encoders.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/packsound.h"
#include "toolkit/packsound_encode.h"
#include "packsound_testutil.h"

using namespace packsound_test;

namespace {

const uint8_t kMarker[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// A block of `method` with the given header fields, the marker as sample
// header and `data` as packed data (stereo: data follows the 24 bytes, the
// marker being its first 12 bytes).
std::vector<uint8_t> Block(uint32_t method, uint32_t packed_length, uint32_t unpacked_length,
                           const std::vector<uint8_t>& data, uint8_t index = 0,
                           int16_t predictor0 = 0, uint32_t loop_start = 0,
                           int16_t predictor1 = 0) {
  PackedSoundHeader h;
  h.method = method, h.packed_length = packed_length, h.unpacked_length = unpacked_length;
  h.loop_start = loop_start, h.predictor0 = predictor0, h.step_index = index;
  h.predictor1 = predictor1;
  std::vector<uint8_t> b(24);
  WritePackedHeader(h, b.data());
  if (method != kPackAdpcmStereo) b.insert(b.end(), kMarker, kMarker + 12);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// UnPackSFX into a buffer of exactly the size the block asks for.
std::vector<uint8_t> Unpack(const std::vector<uint8_t>& block) {
  const int64_t need = PackedSoundOutputSize(block.data(), block.size());
  EXPECT_GE(need, 12) << PackedSoundStatusText(int(need));
  if (need < 0) return {};
  std::vector<uint8_t> out(size_t(need), 0xEE);
  EXPECT_EQ(UnPackSFX(block.data(), block.size(), out.data(), out.size()), kSoundOk);
  return out;
}

std::vector<int16_t> SamplesFrom(const std::vector<uint8_t>& out, size_t offset) {
  return ToSamples(out.data() + offset, (out.size() - offset) / 2);
}

TEST(PackSound, AllZeroNibblesHoldThePredictorAtStepIndexZero) {
  const auto out = Unpack(Block(kPackAdpcmMono, 16, 64, std::vector<uint8_t>(16, 0), 0, 777));
  EXPECT_EQ(SamplesFrom(out, 12), std::vector<int16_t>(32, 777));
}

TEST(PackSound, IdenticalStereoWordsGiveIdenticalChannels) {
  std::vector<uint8_t> data;
  for (int w = 0; w < 8; ++w) {
    const uint8_t word[4] = {uint8_t(0x7F + w), uint8_t(0x31 * w), 0xC4, uint8_t(w * 9)};
    data.insert(data.end(), word, word + 4), data.insert(data.end(), word, word + 4);
  }
  const auto block = Block(kPackAdpcmStereo, 64, 256, data, 30, -500, 0, -500);
  const std::vector<int16_t> s = SamplesFrom(Unpack(block), 0);
  ASSERT_EQ(s.size(), 134u);
  bool moved = false;
  for (size_t i = 0; i < 128; i += 2) {
    EXPECT_EQ(s[i], s[i + 1]) << "frame " << i / 2;
    moved = moved || s[i] != -500;
  }
  EXPECT_TRUE(moved);
}

TEST(PackSound, StereoWritesFromByteZeroOthersAfterTheSampleHeader) {
  const std::vector<uint8_t> words(32, 0x17);
  // Stereo: the 12 bytes after the header are packed data, decoded from byte 0.
  const auto stereo = Unpack(Block(kPackAdpcmStereo, 32, 128, words, 5));
  const auto mono_of_same = Unpack(Block(kPackAdpcmMono, 4, 16, {0x17, 0x17, 0x17, 0x17}, 5));
  EXPECT_EQ(stereo.size(), 140u);
  EXPECT_EQ(stereo[0] | stereo[1] << 8, mono_of_same[12] | mono_of_same[13] << 8);
  EXPECT_TRUE(std::equal(stereo.begin() + 128, stereo.end(), std::vector<uint8_t>(12, 0).begin()));
  for (uint32_t method : {kPackAdpcmMono, kPackGsm8, kPackGsm16}) {
    const auto out = Unpack(Block(method, 65, 16, std::vector<uint8_t>(65, 0x55)));
    EXPECT_EQ(std::memcmp(out.data(), kMarker, 12), 0) << method;
  }
}

TEST(PackSound, GsmDecodesWholeBlocksOnly) {
  const std::vector<uint8_t> data = GsmEncode(SpeechLike(640, 22050));
  struct Case { uint32_t length; uint32_t samples; } cases[] = {{0, 0}, {64, 0}, {65, 320}, {129, 320}, {130, 640}};
  for (const Case& c : cases) {
    std::vector<uint8_t> out(c.samples * 2 + 1, 0xEE);
    EXPECT_EQ(GsmDecode16(data.data(), c.length, out.data()), c.samples * 2) << c.length;
    EXPECT_EQ(GsmDecode8(data.data(), c.length, out.data()), c.samples) << c.length;
    EXPECT_EQ(out.back(), 0xEE) << c.length;
    const auto block = Block(kPackGsm16, c.length, 0, std::vector<uint8_t>(data.begin(), data.begin() + c.length));
    EXPECT_EQ(PackedSoundOutputSize(block.data(), block.size()), 12 + c.samples * 2);
  }
}

TEST(PackSound, ContextContinuesAcrossCallsOfAnySize) {
  const auto speech = SpeechLike(4000, 22050);
  const std::vector<uint8_t> block = PackSound(kPackAdpcmMono, speech, std::nullopt);
  const std::vector<uint8_t> whole = Unpack(block);
  const PackedSoundHeader h = ReadPackedHeader(block.data());
  AdpcmStream s;
  AdpcmStreamStart(s, block.data());
  std::vector<uint8_t> out(h.unpacked_length);
  s.input = s.input_begin = block.data() + 36;
  s.input_end = s.input + h.packed_length;
  s.output = out.data();
  for (uint32_t done = 0, call = 0; done < h.unpacked_length; ++call) {
    s.remaining = std::min<uint32_t>(16 * (1 + call % 7), h.unpacked_length - done);
    done += s.remaining;
    AdpcmDecodeMono(s, 0);
    ASSERT_EQ(s.remaining, 0u);
  }
  EXPECT_TRUE(std::equal(out.begin(), out.end(), whole.begin() + 12));
}

TEST(PackSound, StreamWithoutLoopFlagContinuesFromTheCallersNextBytes) {
  // The music streamer seeks the file back to the loop start itself and
  // passes loop 0: the decoder restores the saved state and reads on.
  const auto s16 = SpeechLike(1024, 22050);
  const std::vector<uint8_t> block = PackSound(kPackAdpcmMono, s16, 256);
  const PackedSoundHeader h = ReadPackedHeader(block.data());
  const uint8_t* data = block.data() + 36;
  auto decode = [&](int loop, const std::vector<uint8_t>& input) {
    AdpcmStream s;
    AdpcmStreamStart(s, block.data());
    std::vector<uint8_t> out(h.unpacked_length * 2);
    s.input = s.input_begin = input.data();
    s.input_end = input.data() + input.size();
    s.output = out.data();
    s.remaining = uint32_t(out.size());
    loop ? AdpcmDecodeMono(s, 1) : AdpcmDecodeMono(s, 0);
    EXPECT_EQ(s.remaining, 0u);
    return out;
  };
  std::vector<uint8_t> once(data, data + h.packed_length), streamed = once;
  streamed.insert(streamed.end(), data + h.loop_start, data + h.packed_length);
  streamed.insert(streamed.end(), data + h.loop_start, data + h.packed_length);
  EXPECT_EQ(decode(0, streamed), decode(1, once));
}

TEST(PackSound, RoundTripsWithinTheCodecsError) {
  const auto speech = SpeechLike(22050 * 2, 22050);
  struct Case { PackMethod method; double min_snr; } cases[] = {
      {kPackAdpcmMono, 25}, {kPackAdpcmStereo, 25}, {kPackGsm16, 6}};
  for (const Case& c : cases) {
    const std::vector<int16_t> input =
        c.method == kPackAdpcmStereo ? Interleave(speech, SpeechLike(speech.size(), 22050, 5)) : speech;
    const std::vector<uint8_t> block = PackSound(c.method, input, 1000);
    const std::vector<uint8_t> out = Unpack(block);
    const size_t offset = c.method == kPackAdpcmStereo ? 0 : 12;
    ASSERT_GE(out.size(), offset + input.size() * 2);
    const std::vector<int16_t> decoded = ToSamples(out.data() + offset, input.size());
    const double snr = SnrDb(input, decoded);
    std::printf("round trip of method %c: SNR %.1f dB\n", char(c.method), snr);
    RecordProperty(std::string("snr_db_") + char(c.method), std::to_string(snr));
    EXPECT_GE(snr, c.min_snr) << char(c.method);
    if (c.method != kPackAdpcmStereo) {  // the sample header the sound layer reads
      const uint32_t width = 2, length = uint32_t(input.size() * width);
      const uint32_t loop = c.method == kPackGsm16 ? 1000 * width : 1000 / 8 * 16;
      const uint32_t header[3] = {length, loop, length - loop};
      EXPECT_EQ(std::memcmp(out.data(), header, 12), 0);
    }
  }
}

struct Malformed {
  const char* name;
  std::vector<uint8_t> block;
  int64_t size_or_status;
};

std::vector<Malformed> MalformedBlocks() {
  std::vector<uint8_t> eight(8, 0x9A);
  auto truncated = Block(kPackAdpcmMono, 8, 32, eight);
  truncated.resize(35);
  return {
      {"empty", {}, kSoundShortHeader},
      {"header cut at 35 bytes", truncated, kSoundShortHeader},
      {"mono data past the end", Block(kPackAdpcmMono, 9, 32, eight), kSoundDataPastEnd},
      {"stereo data past the end", Block(kPackAdpcmStereo, 17, 32, std::vector<uint8_t>(16)), kSoundDataPastEnd},
      {"GSM data past the end", Block(kPackGsm8, 66, 0, std::vector<uint8_t>(65)), kSoundDataPastEnd},
      {"huge packed length", Block(kPackAdpcmMono, 0xFFFFFFFF, 16, eight), kSoundDataPastEnd},
      {"unpacked beyond the data", Block(kPackAdpcmMono, 8, 48, eight), kSoundOutputTooLarge},
      {"stereo unpacked beyond the data", Block(kPackAdpcmStereo, 16, 96, std::vector<uint8_t>(16)),
       kSoundOutputTooLarge},
      // Decoded safely: stop at the end of the data, zero what is left.
      {"unpacked not whole words", Block(kPackAdpcmMono, 8, 22, eight), 34},
      {"packed length not whole words", Block(kPackAdpcmMono, 6, 24, std::vector<uint8_t>(6, 0x9A)), 36},
      {"odd unpacked length", Block(kPackAdpcmMono, 8, 7, eight), 19},
      {"stereo shorter than a word pair", Block(kPackAdpcmStereo, 4, 16, std::vector<uint8_t>(12, 0x61)), 28},
      {"step index past the table", Block(kPackAdpcmMono, 8, 32, eight, 255, 32767), 44},
      {"loop start past the end", Block(kPackAdpcmMono, 8, 32, eight, 0, 0, 400), 44},
      {"loop start off the word grid", Block(kPackAdpcmMono, 8, 32, eight, 3, 0, 2), 44},
      {"unknown method", Block(0x36, 0xFFFFFFFF, 0xFFFFFFFF, {}), 12},
      {"method zero", Block(0, 0, 0, {}), 12},
  };
}

TEST(PackSound, MalformedBlocksAreRefusedOrDecodedSafely) {
  for (const Malformed& m : MalformedBlocks()) {
    SCOPED_TRACE(m.name);
    // Exactly sized copies, so the sanitizers see any read or write past them.
    std::vector<uint8_t> block = m.block;
    const uint8_t* data = block.empty() ? nullptr : block.data();
    EXPECT_EQ(PackedSoundOutputSize(data, block.size()), m.size_or_status);
    std::vector<uint8_t> out(m.size_or_status > 0 ? size_t(m.size_or_status) : 64, 0xEE);
    const int status = UnPackSFX(data, block.size(), out.data(), out.size());
    if (m.size_or_status < 0) {
      EXPECT_EQ(status, m.size_or_status);
      EXPECT_EQ(out, std::vector<uint8_t>(64, 0xEE)) << "a refused block must not touch the output";
    } else {
      EXPECT_EQ(status, kSoundOk);
      EXPECT_EQ(std::memcmp(out.data(), block.data() + 24, 12), 0) << "the sample header is carried";
    }
  }
}

TEST(PackSound, DataThatEndsEarlyLeavesSilence) {
  // 6 packed bytes: one whole word decodes, the rest of the output is zero.
  const auto out = Unpack(Block(kPackAdpcmMono, 6, 24, std::vector<uint8_t>(6, 0x77), 20, 100));
  const std::vector<int16_t> s = SamplesFrom(out, 12);
  EXPECT_NE(s[7], 0);
  EXPECT_EQ(std::vector<int16_t>(s.begin() + 8, s.end()), std::vector<int16_t>(4, 0));
}

TEST(PackSound, OutputBufferTooSmallIsRefused) {
  const auto block = Block(kPackAdpcmMono, 8, 32, std::vector<uint8_t>(8));
  std::vector<uint8_t> out(43);
  EXPECT_EQ(UnPackSFX(block.data(), block.size(), out.data(), out.size()), kSoundOutputTooSmall);
  EXPECT_EQ(UnPackSFX(block.data(), block.size(), nullptr, 0), kSoundOutputTooSmall);
}

TEST(PackSound, OutputSizesThatOverflowAreRefused) {
  // Only the header is read, so a claimed size larger than the bytes is safe
  // here: GSM output for a 4 GiB packed length passes 32-bit sizes.
  auto block = Block(kPackGsm16, 0xFFFFFF00u, 0, {});
  EXPECT_EQ(PackedSoundOutputSize(block.data(), size_t(36) + 0xFFFFFF00u), kSoundOutputTooLarge);
  block = Block(kPackAdpcmMono, 0x40000000u, 0xFFFFFFFFu, {});
  EXPECT_EQ(PackedSoundOutputSize(block.data(), size_t(36) + 0x40000000u), kSoundOutputTooLarge);
}

TEST(PackSound, LoopWithALoopStartPastTheEndStops) {
  const std::vector<uint8_t> data(16, 0x35);
  AdpcmStream s;
  const auto block = Block(kPackAdpcmMono, 16, 64, data, 0, 0, 400);
  AdpcmStreamStart(s, block.data());
  std::vector<uint8_t> out(1024, 0xEE);
  s.input = s.input_begin = data.data();
  s.input_end = data.data() + data.size();
  s.output = out.data();
  s.remaining = uint32_t(out.size());
  AdpcmDecodeMono(s, 1);
  EXPECT_EQ(s.remaining, 1024u - 64u);
  EXPECT_EQ(out[64], 0xEE);
}

}  // namespace
