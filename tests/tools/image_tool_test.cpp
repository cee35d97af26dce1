// rdkit image: PNG to the game's picture formats and back, run as a separate
// process (the binary named by RD_RDKIT).
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "tools/rdkit_runner.h"

namespace fs = std::filesystem;

namespace {

struct Rgba {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

bool WriteRgbaPng(const std::string& path, const Rgba& pic) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pic.w);
  image.height = static_cast<png_uint_32>(pic.h);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, pic.px.data(), 0, nullptr) != 0;
}

Rgba ReadRgbaPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Rgba pic;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
  image.format = PNG_FORMAT_RGBA;
  pic.px.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pic.px.data(), 0, nullptr)) return {};
  pic.w = static_cast<int>(image.width);
  pic.h = static_cast<int>(image.height);
  return pic;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 8-bit channel values that survive 5-6-5 exactly (top bits repeated).
uint8_t Widen5(int v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
uint8_t Widen6(int v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

class ImageTool : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* rdkit = std::getenv("RD_RDKIT");
    if (rdkit == nullptr || !fs::exists(rdkit)) FAIL() << "RD_RDKIT must name the rdkit binary (ctest sets it)";
    dir_ = fs::temp_directory_path() / ("rd_image_tool_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Runs rdkit with `args`; returns the exit status, stdout+stderr in `output`.
  int Run(const std::string& args, std::string* output = nullptr) {
    const RdkitRun run = RunRdkit(args);
    if (output) *output = run.output;
    return run.status;
  }

  fs::path dir_;
};

// A w x h picture of `colours` distinct 5-6-5-exact colours, with a
// transparent left column and one half-transparent pixel.
Rgba Palette(int w, int h, int colours) {
  Rgba pic{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int i = 0; i < w * h; ++i) {
    const int k = (i * 7) % colours + 1;
    uint8_t* p = &pic.px[4 * i];
    p[0] = Widen5(k % 32), p[1] = Widen6((k * 5) % 64), p[2] = Widen5(k / 32 + 3), p[3] = 255;
    if (i % w == 0) p[0] = p[1] = p[2] = p[3] = 0;
  }
  pic.px[4 * 1 + 3] = 100;  // alpha below 128: transparent
  return pic;
}

TEST_F(ImageTool, PngToPbmToPngIsExactForAtMost127Colours) {
  Rgba pic = Palette(40, 30, 127);
  pic.px[4 * 1 + 0] = pic.px[4 * 1 + 1] = pic.px[4 * 1 + 2] = 0;
  pic.px[4 * 1 + 3] = 0;  // the PNG reader gives transparent pixels as 0, 0, 0, 0
  ASSERT_TRUE(WriteRgbaPng(Path("in.png"), pic));
  for (const char* form : {"", "--unpacked"}) {
    ASSERT_EQ(Run("image to-pbm " + Path("in.png") + " " + Path("out.PBM") + " " + form), 0) << form;
    ASSERT_EQ(Run("image to-png " + Path("out.PBM") + " " + Path("back.png")), 0) << form;
    const Rgba back = ReadRgbaPng(Path("back.png"));
    EXPECT_EQ(back.w, 40);
    EXPECT_EQ(back.h, 30);
    EXPECT_TRUE(back.px == pic.px) << form;
  }
  ASSERT_EQ(Run("image to-pbm " + Path("in.png") + " " + Path("out.PBM")), 0);
  std::string error;
  EXPECT_TRUE(CheckPackedImage(ReadAll(Path("out.PBM")), error)) << error;
  std::string info;
  ASSERT_EQ(Run("image info " + Path("out.PBM"), &info), 0);
  EXPECT_NE(info.find("colours: 127"), std::string::npos) << info;
}

TEST_F(ImageTool, ManyColoursAreReducedTo127WithOrWithoutDithering) {
  Rgba pic{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
  for (int i = 0; i < 64 * 64; ++i) {
    uint8_t* p = &pic.px[4 * i];
    p[0] = static_cast<uint8_t>((i % 64) * 4), p[1] = static_cast<uint8_t>((i / 64) * 4), p[2] = 128, p[3] = 255;
  }
  ASSERT_TRUE(WriteRgbaPng(Path("grad.png"), pic));
  for (const char* flag : {"", "--dither"}) {
    ASSERT_EQ(Run("image to-pbm " + Path("grad.png") + " " + Path("grad.PBM") + " " + flag), 0) << flag;
    std::string info;
    ASSERT_EQ(Run("image info " + Path("grad.PBM"), &info), 0);
    EXPECT_NE(info.find("format: packed 8-bit (PBM)"), std::string::npos) << info;
    EXPECT_NE(info.find("size: 64 x 64"), std::string::npos) << info;
    const size_t at = info.find("colours: ");
    ASSERT_NE(at, std::string::npos);
    const int colours = std::atoi(info.c_str() + at + 9);
    EXPECT_GT(colours, 60) << flag;
    EXPECT_LE(colours, 127) << flag;
  }
}

TEST_F(ImageTool, ToBmKeepsColoursAndTransparencyAndNudgesBlack) {
  Rgba pic{4, 1, {255, 0, 0, 255, /**/ 0, 0, 0, 255, /**/ 10, 20, 30, 127, /**/ 255, 255, 255, 128}};
  ASSERT_TRUE(WriteRgbaPng(Path("in.png"), pic));
  ASSERT_EQ(Run("image to-bm " + Path("in.png") + " " + Path("OUT.BM")), 0);
  std::vector<uint16_t> raw;
  std::string error;
  ASSERT_TRUE(LoadRawImage(ReadAll(Path("OUT.BM")), raw, error)) << error;
  EXPECT_EQ(raw, (std::vector<uint16_t>{4, 1, 0xF800, 0x0020, 0x0000, 0xFFFF}));
  std::string info;
  ASSERT_EQ(Run("image info " + Path("OUT.BM"), &info), 0);
  EXPECT_NE(info.find("format: raw 16-bit (BM)"), std::string::npos) << info;
  EXPECT_NE(info.find("colours: 3"), std::string::npos) << info;
}

TEST_F(ImageTool, ErrorsNameTheFileAndLeaveNothingBehind) {
  std::string output;
  EXPECT_NE(Run("image to-bm " + Path("missing.png") + " " + Path("x.BM"), &output), 0);
  EXPECT_NE(output.find("missing.png"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(Path("x.BM")));
  std::ofstream(Path("bad.PBM"), std::ios::binary) << std::string("\x10\x00\x10\x00", 4);
  EXPECT_NE(Run("image to-png " + Path("bad.PBM") + " " + Path("x.png"), &output), 0);
  EXPECT_NE(output.find("bad.PBM"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(Path("x.png")));
  for (const auto& entry : fs::directory_iterator(fs::path(Path("x.png")).parent_path()))
    EXPECT_EQ(entry.path().filename().string().rfind("x.png", 0), std::string::npos) << entry.path();
  EXPECT_NE(Run("image info " + Path("bad.PBM"), &output), 0);
}

}  // namespace
