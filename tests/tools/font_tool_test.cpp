// rdkit font: building the two fonts from a TrueType file, run as a separate
// process (the binary named by RD_RDKIT).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/text.h"
#include "tools/rdkit_runner.h"

namespace fs = std::filesystem;

namespace {

const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontTool : public testing::Test {
 protected:
  void SetUp() override {
    const char* rdkit = std::getenv("RD_RDKIT");
    if (rdkit == nullptr || !fs::exists(rdkit)) FAIL() << "RD_RDKIT must name the rdkit binary";
    dir_ = fs::temp_directory_path() / ("rd_font_tool_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  int Run(const std::string& args, std::string* output = nullptr) {
    const RdkitRun run = RunRdkit(args);
    if (output) *output = run.output;
    return run.status;
  }
  static std::vector<uint8_t> Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(FontTool, BuildsBothFontsThatLoad) {
  if (!fs::exists(kDejaVu)) GTEST_SKIP() << kDejaVu << " is not installed";
  ASSERT_EQ(Run(std::string("font build ") + kDejaVu + " " + dir_.string()), 0);
  for (int font : {0, 1}) {
    std::string error;
    std::vector<uint8_t> bytes = Read(Path(font == 0 ? "FONT0.FNT" : "FONT1.FNT"));
    EXPECT_EQ(LoadFont(font, bytes, &error), 0) << error;
    EXPECT_EQ(TextWidth(font, "/3AB"), 26);
  }
  UnloadFonts();
  std::string out;
  EXPECT_EQ(Run("font info " + Path("FONT0.FNT"), &out), 0);
  EXPECT_NE(out.find("capitals 10 x 19"), std::string::npos) << out;
}

TEST_F(FontTool, ErrorsNameTheFileAndLeaveNothingBehind) {
  {
    std::ofstream(Path("bad.ttf")) << "not a font";
    std::ofstream(Path("bad.FNT")) << "short";
  }
  fs::create_directories(dir_ / "out");
  std::string out;
  EXPECT_EQ(Run("font build " + Path("bad.ttf") + " " + (dir_ / "out").string(), &out), 1);
  EXPECT_NE(out.find("bad.ttf"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_empty(dir_ / "out"));
  EXPECT_EQ(Run("font info " + Path("bad.FNT"), &out), 1);
  EXPECT_NE(out.find("bad.FNT"), std::string::npos) << out;
}

TEST_F(FontTool, BitmapFontIsRefused) {
  // A font of fixed bitmaps (a BDF of one-bit rows) cannot be rendered at the
  // sizes the fonts need; it is refused by name rather than read as if its
  // rows held a byte per pixel.
  {
    std::ofstream bdf(Path("bitmap.bdf"));
    bdf << "STARTFONT 2.1\nFONT -misc-test-medium-r-normal--24-240-75-75-c-160-iso10646-1\n"
           "SIZE 24 75 75\nFONTBOUNDINGBOX 16 24 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 24\n"
           "FONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\nSTARTCHAR H\nENCODING 72\nSWIDTH 1000 0\n"
           "DWIDTH 16 0\nBBX 16 24 0 0\nBITMAP\n";
    for (int row = 0; row < 24; ++row) bdf << "FFFF\n";
    bdf << "ENDCHAR\nENDFONT\n";
  }
  fs::create_directories(dir_ / "bitmap_out");
  std::string out;
  EXPECT_EQ(Run("font build " + Path("bitmap.bdf") + " " + (dir_ / "bitmap_out").string(), &out), 1);
  EXPECT_NE(out.find("bitmap.bdf: not a scalable font"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_empty(dir_ / "bitmap_out"));
}

TEST_F(FontTool, FontWithoutCapitalHIsRefused) {
  // The sizes are measured on "H"; a font without one (this one holds only a
  // square "A") gave a size divided by zero and a meaningless font.
  fs::create_directories(dir_ / "no_h_out");
  std::string out;
  const std::string font = std::string(RD_TEST_DATA) + "/tools/no_capital_h.ttf";
  EXPECT_EQ(Run("font build " + font + " " + (dir_ / "no_h_out").string(), &out), 1);
  EXPECT_NE(out.find("no_capital_h.ttf: has no capital H to measure the sizes by"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_empty(dir_ / "no_h_out"));
}

}  // namespace
