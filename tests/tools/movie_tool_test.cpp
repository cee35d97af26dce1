// rdkit movie make, info and extract, run as a program: PNG frames and a
// sound made into a movie come back out frame for frame, and a damaged movie
// is named with the offset of its fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden_png.h"
#include "graphics/screenshot.h"
#include "platform/bytes.h"
#include "platform/packsound_testutil.h"
#include "tools/rdkit_runner.h"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 40, kH = 30, kFrames = 12;

class MovieTool : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rd_movie_tool_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "frames");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Frames of a few colours (so the palette is exact): a block moving on stripes.
  void WriteFrames(int colours) {
    for (int f = 0; f < kFrames; ++f) {
      std::vector<uint16_t> px(kW * kH);
      for (int i = 0; i < kW * kH; ++i) px[size_t(i)] = uint16_t((i / 4 * 2311 + f * 97) % colours * 613);
      for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 8; ++x) px[size_t(y * kW + (x + 3 * f) % kW)] = 0xF800;
      char name[32];
      std::snprintf(name, sizeof name, "f%03d.png", f);
      std::string error;
      ASSERT_TRUE(WritePng((dir_ / "frames" / name).string(), {px.data(), kW, kH, kW, false, false}, error)) << error;
    }
  }
  // One second of a stereo tone at 44100 Hz.
  void WriteSound() {
    std::vector<uint8_t> data;
    for (int i = 0; i < 44100; ++i) PutLe16(data, uint16_t(int16_t(5000 * std::sin(i * 0.03)))), PutLe16(data, 0);
    std::vector<uint8_t> b = packsound_test::Wav(1, 2, 44100, 4, 1, 44100, data);
    b[34] = 16;
    std::ofstream(dir_ / "sound.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  std::string P(const char* name) const { return "'" + (dir_ / name).string() + "'"; }

  fs::path dir_;
};

TEST_F(MovieTool, MadeFramesComeBackFromExtract) {
  WriteFrames(40);
  WriteSound();
  RdkitRun made = RunRdkit("movie make " + P("frames") + " " + P("sound.wav") + " " + P("M.AVX") +
                           " --fps 12 --segment-frames 5");
  ASSERT_EQ(made.status, 0) << made.output;
  RdkitRun info = RunRdkit("movie info " + P("M.AVX") + " --json", RdkitOutput::kStdoutOnly);
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("\"frames\": 12"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("\"frame_rate\": 12"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("\"error\": null"), std::string::npos) << info.output;
  RdkitRun out = RunRdkit("movie extract " + P("M.AVX") + " " + P("out"));
  ASSERT_EQ(out.status, 0) << out.output;
  for (int f = 0; f < kFrames; ++f) {
    char src[32], got[32];
    std::snprintf(src, sizeof src, "frames/f%03d.png", f);
    std::snprintf(got, sizeof got, "out/frame_%04d.png", f);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const std::vector<uint8_t> a = ReadRgb((dir_ / src).string(), w1, h1), b = ReadRgb((dir_ / got).string(), w2, h2);
    ASSERT_FALSE(b.empty()) << got;
    EXPECT_EQ(w2, kW);
    EXPECT_EQ(h2, kH);
    EXPECT_TRUE(a == b) << "frame " << f;
  }
  // The sound track: the prelude's 2.5 s (the tone's second within it), then
  // each frame's share: 12 frames at 12 a second, in whole words of 8 frames.
  EXPECT_EQ(fs::file_size(dir_ / "out" / "sound.wav"), 44u + (110248u + 44096u) * 4u);
}

TEST_F(MovieTool, ManyColoursAreQuantisedPerSegment) {
  WriteFrames(2000);
  WriteSound();
  RdkitRun made = RunRdkit("movie make " + P("frames") + " " + P("sound.wav") + " " + P("M.AVX") + " --fps 15");
  ASSERT_EQ(made.status, 0) << made.output;
  RdkitRun info = RunRdkit("movie info " + P("M.AVX"));
  EXPECT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("12 frames"), std::string::npos) << info.output;
  ASSERT_EQ(RunRdkit("movie extract " + P("M.AVX") + " " + P("out")).status, 0);
  int w = 0, h = 0;
  const std::vector<uint8_t> a = ReadRgb((dir_ / "frames/f005.png").string(), w, h);
  const std::vector<uint8_t> b = ReadRgb((dir_ / "out/frame_0005.png").string(), w, h);
  ASSERT_EQ(a.size(), b.size());
  double error = 0;
  for (size_t i = 0; i < a.size(); ++i) error += std::abs(int(a[i]) - int(b[i]));
  EXPECT_LT(error / double(a.size()), 16.0);  // near the source in 255 colours, undithered
}

TEST_F(MovieTool, ADamagedMovieIsNamedWithItsOffset) {
  WriteFrames(40);
  WriteSound();
  ASSERT_EQ(RunRdkit("movie make " + P("frames") + " " + P("sound.wav") + " " + P("M.AVX") +
                     " --fps 12 --segment-frames 5").status, 0);
  const auto size = fs::file_size(dir_ / "M.AVX");
  fs::resize_file(dir_ / "M.AVX", size - 30);
  RdkitRun info = RunRdkit("movie info " + P("M.AVX"));
  EXPECT_EQ(info.status, 1);
  EXPECT_NE(info.output.find("offset " + std::to_string(size - 30) + ": the file ends inside a segment"),
            std::string::npos) << info.output;
  RdkitRun out = RunRdkit("movie extract " + P("M.AVX") + " " + P("out"));
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.output.find("10 frames written"), std::string::npos) << out.output;
  EXPECT_TRUE(fs::exists(dir_ / "out" / "frame_0009.png"));
}

}  // namespace
