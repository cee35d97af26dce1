// rdkit talk lipsync and rdkit film shapes, run as a program: what they print
// and write is what the engine builds and reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/anima/film.h"
#include "game/talk/talk.h"
#include "game/anima/film.h"
#include "game/talk/talk.h"
#include "platform/bytes.h"
#include "platform/packsound_testutil.h"
#include "tools/rdkit_runner.h"

namespace fs = std::filesystem;

namespace {

class ToolDir : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rd_talk_film_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A silent 16-bit mono WAV of `frames` samples at 22050 Hz.
  fs::path Speech(const char* name, uint32_t frames) {
    std::vector<uint8_t> b = packsound_test::Wav(1, 1, 22050, 2, 1, frames, std::vector<uint8_t>(frames * 2, 0));
    b[34] = 16;  // bits per sample
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return p;
  }
  static std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
};

// The numbers after "record:" on the tool's output.
std::vector<int> PrintedRecord(const std::string& output) {
  std::vector<int> values;
  size_t at = output.find("record:");
  if (at == std::string::npos) return values;
  std::istringstream line(output.substr(at + 7, output.find('\n', at) - at - 7));
  for (int v; line >> v;) values.push_back(v);
  return values;
}

TEST_F(ToolDir, LipsyncPrintsTheRecordTheEngineBuilds) {
  for (bool random : {false, true}) {
    fs::path wav = Speech("HELLO.WAV", 22050);
    RdkitRun run = RunRdkit("talk lipsync '" + wav.string() + "' --text 'Good morning, sir'" + (random ? " --random" : ""));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("44100 data bytes, 1.000 s"), std::string::npos) << run.output;
    BuildTalkRecord("Good morning, sir", 44100, random ? RateFactor::kRandom : RateFactor::kTalk);
    const LipSync& record = LipSyncRecord();
    std::vector<int> expected(record.shape.begin(), record.shape.begin() + record.length);
    EXPECT_EQ(PrintedRecord(run.output), expected);
  }
}

TEST_F(ToolDir, LipsyncRefusesWhatIsNoSpeech) {
  RdkitRun missing = RunRdkit("talk lipsync '" + (dir_ / "NONE.WAV").string() + "'");
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.output.find("NONE.WAV"), std::string::npos) << missing.output;
  RdkitRun empty = RunRdkit("talk lipsync '" + Speech("EMPTY.WAV", 0).string() + "'");
  EXPECT_NE(empty.status, 0);
  EXPECT_NE(empty.output.find("EMPTY.WAV"), std::string::npos) << empty.output;
}

TEST_F(ToolDir, ShapesAreWrittenAsTheEngineReadsThem) {
  RdkitRun run = RunRdkit("film shapes '" + dir_.string() + "' --height 150");
  ASSERT_EQ(run.status, 0) << run.output;
  for (int k = 0; k < kFilmShapes; ++k) {
    std::vector<uint8_t> cm = ReadAll(dir_ / ("FILMCM" + std::to_string(k) + ".CM"));
    FilmShape shape;
    std::string error;
    ASSERT_TRUE(ParseFilmShape(cm, shape, error)) << k << ": " << error;
    EXPECT_EQ(shape.width, kFilmShapeWidths[static_cast<size_t>(k)]);
    EXPECT_EQ(cm, MakeFilmShapeFile(k));
    std::vector<uint8_t> im = ReadAll(dir_ / ("FILMIM" + std::to_string(k) + ".IM"));
    EXPECT_EQ(im, MakeFilmBorderFile(k, 150));
    ASSERT_GE(im.size(), 4u);
    int w = LoadLe16(im.data()), h = LoadLe16(im.data() + 2);
    EXPECT_EQ(im.size(), 4u + 2u * static_cast<size_t>(w) * static_cast<size_t>(h));  // a whole raw picture
    EXPECT_GT(h, 150);
  }
}

TEST_F(ToolDir, ShapesRefuseABadHeightAndAFolderThatIsAFile) {
  EXPECT_NE(RunRdkit("film shapes '" + dir_.string() + "' --height 0").status, 0);
  EXPECT_NE(RunRdkit("film shapes '" + dir_.string() + "' --height 471").status, 0);
  std::ofstream(dir_ / "FILE") << "x";
  RdkitRun run = RunRdkit("film shapes '" + (dir_ / "FILE").string() + "'");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("FILE"), std::string::npos) << run.output;
}

}  // namespace
