// Picture formats: the two run-length decoders, the loaders' checks, the
// packer and the frame anchors.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "draw_fixtures.h"
#include "graphics/image.h"
#include "toolkit/picture_formats.h"

using draw_test::Image8;

namespace {

// A packed image header of w x h with colour 0 transparent and colour 2 = 0xABCD, then `stream`.
std::vector<uint8_t> Packed(int w, int h, std::vector<uint8_t> stream) {
  std::vector<uint8_t> bytes = Image8(w, h, {0, 0x1111, 0xABCD}, {});
  bytes.resize(kImage8HeaderBytes);
  bytes.insert(bytes.end(), stream.begin(), stream.end());
  return bytes;
}

// The bytes in an allocation of exactly their size, so that the address
// sanitizer sees any read past them.
std::unique_ptr<uint8_t[]> Exact(const std::vector<uint8_t>& bytes) {
  auto copy = std::make_unique<uint8_t[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return copy;
}

TEST(UnpackPBM, TheStreamExample) {
  const auto packed = Packed(4, 1, {0x04, 0x05, 0x03});
  std::vector<uint8_t> out(Image8Bytes(4, 1), 0xEE);
  EXPECT_EQ(UnpackPBM(packed.data(), packed.size(), out.data(), out.size()), kUnpackOk);
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + kImage8HeaderBytes, out.end()),
            (std::vector<uint8_t>{0x04, 0x04, 0x04, 0x04}));
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + kImage8HeaderBytes, packed.begin()));
  std::vector<uint16_t> colours(4, 0);
  EXPECT_EQ(UnpackPBMTo16(packed.data(), packed.size(), colours.data(), colours.size()), kUnpackOk);
  EXPECT_EQ(colours, std::vector<uint16_t>(4, 0xABCD));
}

TEST(UnpackPBM, BadStreamsAreCutOrFilledNeverOverrun) {
  struct Case { const char* name; int w, h; std::vector<uint8_t> stream; size_t outExtra; int result; std::vector<uint8_t> pixels; };
  std::vector<Case> cases = {
      {"ends early", 4, 1, {0x02, 0x05}, 0, kUnpackShortStream, {0x02, 0, 0, 0}},
      {"ends inside a run", 3, 1, {0x05}, 0, kUnpackShortStream, {0, 0, 0}},
      {"run too long", 3, 1, {0x02, 0x05, 0xFF}, 0, kUnpackOverflow, {0x02, 0x04, 0x04}},
      {"many literals", 9, 1, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0, kUnpackOk, std::vector<uint8_t>(9, 2)},
      {"run of zero", 2, 1, {0x03, 0x00, 0x02, 0x02}, 0, kUnpackOk, {2, 2}},
  };
  std::vector<uint8_t> sevenThenRun(300, 0);  // a long picture whose stream ends on a run byte
  std::fill(sevenThenRun.begin(), sevenThenRun.begin() + 7, 2);
  cases.push_back({"ends on the eighth byte", 300, 1, {2, 2, 2, 2, 2, 2, 2, 5}, 0, kUnpackShortStream, sevenThenRun});
  for (const Case& c : cases) {
    const std::unique_ptr<uint8_t[]> packed = Exact(Packed(c.w, c.h, c.stream));
    std::vector<uint8_t> out(Image8Bytes(c.w, c.h) + c.outExtra, 0xEE);
    const size_t size = kImage8HeaderBytes + c.stream.size();
    EXPECT_EQ(UnpackPBM(packed.get(), size, out.data(), out.size()), c.result) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + kImage8HeaderBytes, out.end()), c.pixels) << c.name;
  }
}

// A byte-at-a-time decoder written from the format's rule, for comparison.
int ReferenceUnpack(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out) {
  size_t at = 0, o = 0;
  while (o < out.size()) {
    if (at >= stream.size()) return kUnpackShortStream;
    const uint8_t b = stream[at++];
    if ((b & 1) == 0) {
      out[o++] = b;
      continue;
    }
    if (at >= stream.size()) return kUnpackShortStream;
    for (int n = stream[at++]; n > 0; --n) {
      if (o == out.size()) return kUnpackOverflow;
      out[o++] = static_cast<uint8_t>(b - 1);
    }
  }
  return kUnpackOk;
}

TEST(UnpackPBM, AgreesWithAByteAtATimeDecoderOnRandomStreams) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const int w = 1 + static_cast<int>(rng() % 700), h = 1 + static_cast<int>(rng() % 3);
    std::vector<uint8_t> stream(rng() % (w * h + 40));
    const unsigned runOdds = 1 + rng() % 6;  // from mostly runs to mostly single pixels
    for (uint8_t& b : stream) b = static_cast<uint8_t>(rng() % runOdds == 0 ? rng() | 1 : (rng() % 40) & 0xFE);
    const auto bytes = Packed(w, h, stream);
    const std::unique_ptr<uint8_t[]> exact = Exact(bytes);
    const std::span<const uint8_t> packed(exact.get(), bytes.size());
    std::vector<uint8_t> expected(static_cast<size_t>(w) * h, 0);
    const int expectedResult = ReferenceUnpack(stream, expected);
    std::vector<uint8_t> out(Image8Bytes(w, h), 0xEE);
    ASSERT_EQ(UnpackPBM(packed.data(), packed.size(), out.data(), out.size()), expectedResult) << round;
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + kImage8HeaderBytes)) << round;
    std::vector<uint16_t> colours(static_cast<size_t>(w) * h, 0xEEEE);
    ASSERT_EQ(UnpackPBMTo16(packed.data(), packed.size(), colours.data(), colours.size()), expectedResult);
    for (size_t i = 0; i < colours.size(); ++i)
      ASSERT_EQ(colours[i], Image8Colour(packed.data(), expected[i] >> 1)) << round << " pixel " << i;
  }
}

TEST(UnpackPBM, RefusesHeadersItCannotServe) {
  auto packed = Packed(4, 1, {0x05, 0x04});
  std::vector<uint8_t> out(Image8Bytes(4, 1), 0);
  EXPECT_EQ(UnpackPBM(packed.data(), packed.size(), out.data(), out.size() - 1), kUnpackBadHeader);
  EXPECT_EQ(UnpackPBM(packed.data(), kImage8HeaderBytes - 1, out.data(), out.size()), kUnpackBadHeader);
  packed[0] = packed[1] = 0;  // width 0
  EXPECT_EQ(UnpackPBM(packed.data(), packed.size(), out.data(), out.size()), kUnpackBadHeader);
}

TEST(UnpackPBM, ScratchImageServesPicturesUpToItsSize) {
  const auto packed = Packed(4, 1, {0x04, 0x05, 0x03});
  const uint8_t* img = UnpackPBMScratch(packed.data(), packed.size());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(Image8Width(img), 4);
  EXPECT_EQ(Image8Pixels(img)[3], 0x04);
  const auto huge = Packed(kSurfaceWidth + 1, kSurfaceHeight, {0x04});
  EXPECT_EQ(UnpackPBMScratch(huge.data(), huge.size()), nullptr);
}

TEST(UnpackBlock, LiteralsRunsAndTheirLimits) {
  const std::vector<uint8_t> block{13, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0x41, 0xFF, 0x42, 0x03, 0x43};
  ASSERT_EQ(BlockTotalSize(block.data(), block.size()), 13u);
  std::vector<uint8_t> out(13, 0);
  EXPECT_EQ(UnpackBlock(block.data(), block.size(), out.data(), out.size()), kUnpackOk);
  EXPECT_EQ(out, (std::vector<uint8_t>{13, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0x41, 0x42, 0x42, 0x42, 0x43}));
  // Ending inside a run, running past the total, and totals smaller than the header.
  const std::vector<uint8_t> shortRun{10, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x01};
  std::vector<uint8_t> o2(10, 0xEE);
  EXPECT_EQ(UnpackBlock(shortRun.data(), shortRun.size(), o2.data(), o2.size()), kUnpackShortStream);
  EXPECT_EQ(o2[8], 0);
  const std::vector<uint8_t> longRun{10, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x07, 0xFF};
  EXPECT_EQ(UnpackBlock(longRun.data(), longRun.size(), o2.data(), o2.size()), kUnpackOverflow);
  EXPECT_EQ(o2[9], 7);
  const std::vector<uint8_t> tiny{4, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(UnpackBlock(tiny.data(), tiny.size(), o2.data(), o2.size()), kUnpackBadHeader);
  EXPECT_EQ(UnpackBlock(block.data(), block.size(), out.data(), 12), kUnpackBadHeader);
}

TEST(PictureLoaders, RefuseSizesTheBytesDoNotHold) {
  std::string error;
  std::vector<uint16_t> raw;
  std::vector<uint8_t> img8;
  const std::vector<uint8_t> claimsTooMuch{100, 0, 100, 0, 1, 2, 3, 4};
  EXPECT_FALSE(LoadRawImage(claimsTooMuch, raw, error));
  EXPECT_NE(error.find("100 x 100"), std::string::npos) << error;
  EXPECT_FALSE(LoadRawImage(std::vector<uint8_t>{0, 0, 5, 0}, raw, error));
  EXPECT_FALSE(LoadRawImage(std::vector<uint8_t>{1, 0}, raw, error));
  EXPECT_FALSE(LoadImage8(Image8(3, 3, {}, {}), img8, error) == false);
  auto cut = Image8(3, 3, {}, {});
  cut.pop_back();
  EXPECT_FALSE(LoadImage8(cut, img8, error));
  EXPECT_FALSE(LoadPackedImage(Packed(4, 1, {0x05, 0x03}), img8, error));
  EXPECT_FALSE(CheckPackedImage(Packed(4, 1, {0x05, 0x03}), error));
  EXPECT_FALSE(CheckPackedImage(Packed(2, 1, {0x05, 0x03}), error));
  EXPECT_TRUE(CheckPackedImage(Packed(4, 1, {0x05, 0x04}), error));
  EXPECT_TRUE(LoadRawImage(std::vector<uint8_t>{1, 0, 1, 0, 0x34, 0x12}, raw, error));
  EXPECT_EQ(raw, (std::vector<uint16_t>{1, 1, 0x1234}));
}

TEST(PictureLoaders, PackThenUnpackGivesThePictureBack) {
  std::vector<int> numbers;
  for (int i = 0; i < 600; ++i) numbers.push_back(i < 300 ? 0 : (i / 7) % 127 + 1);
  std::vector<uint8_t> img8 = Image8(30, 20, {0, 1, 2}, {});
  for (size_t i = 0; i < numbers.size(); ++i) img8[kImage8HeaderBytes + i] = static_cast<uint8_t>(2 * numbers[i]);
  const std::vector<uint8_t> packed = PackPBM(img8);
  EXPECT_LT(packed.size(), img8.size());
  std::vector<uint8_t> back;
  std::string error;
  ASSERT_TRUE(LoadPackedImage(packed, back, error)) << error;
  EXPECT_EQ(back, img8);
  EXPECT_EQ(DetectPictureFormat(packed, "X.PBM"), PictureFormat::kPacked8);
  EXPECT_EQ(DetectPictureFormat(img8, "x.raw"), PictureFormat::kImage8);
}

TEST(FrameAnchors, RecordsOfThreeSignedNumbers) {
  std::vector<FrameAnchor> anchors;
  std::string error;
  ASSERT_TRUE(LoadFrameAnchors(std::vector<uint8_t>{10, 0, 0xF6, 0xFF, 40, 0, 1, 0, 2, 0, 3, 0}, anchors, error));
  ASSERT_EQ(anchors.size(), 2u);
  EXPECT_EQ(anchors[0].x, 10);
  EXPECT_EQ(anchors[0].xMirrored, -10);
  EXPECT_EQ(anchors[0].y, 40);
  EXPECT_FALSE(LoadFrameAnchors(std::vector<uint8_t>{1, 2, 3, 4, 5}, anchors, error));
  int left, top;
  AnchorCorner(FrameAnchor{10, 30, 40}, false, 0.5f, 100, 200, left, top);
  EXPECT_EQ(left, 95);
  EXPECT_EQ(top, 180);
  AnchorCorner(FrameAnchor{10, 30, 40}, true, 0.5f, 100, 200, left, top);
  EXPECT_EQ(left, 85);
}

}  // namespace
