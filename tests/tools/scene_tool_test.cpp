// rdkit scene pack, dump and check, run as the real executable (RD_RDKIT)
// over the fixture installation that the build packs (build/<preset>/scenes).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/names.h"
#include "platform/pak_directory.h"
#include "tools/rdkit_runner.h"

namespace {

namespace fs = std::filesystem;

// The scene commands print their reports on standard output.
RdkitRun Rdkit(const std::string& args) { return RunRdkit(args, RdkitOutput::kStdoutOnly); }

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kRoot = std::string(RD_BINARY_DIR) + "/scenes";

class SceneTool : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("RD_RDKIT")) GTEST_SKIP() << "RD_RDKIT is not set";
  }
};

TEST_F(SceneTool, DumpOfTheFirstFixtureMatchesItsReviewedOutput) {
  RdkitRun run = Rdkit("scene dump --data " + kRoot + " sc001.ccg");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.output, ReadText(std::string(RD_TEST_DATA) + "/scenes/SC001.dump.json"));
}

TEST_F(SceneTool, DumpPrintsUnsetSlotsAsNull) {
  RdkitRun run = Rdkit("scene dump --data " + kRoot + " SC001.CCG");
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("\"keyword\": \"ENDIF\",\n      \"name1\": null"), std::string::npos);
}

TEST_F(SceneTool, DumpOfABrokenSceneFails) {
  EXPECT_EQ(Rdkit("scene dump --data " + kRoot + " SC002.CCG").status, 1);
  EXPECT_EQ(Rdkit("scene dump --data " + kRoot + " SC404.CCG").status, 1);
}

TEST_F(SceneTool, CheckStatuses) {
  struct Case {
    const char* scenes;
    int status;
    const char* expect;
  } cases[] = {
      {"SC001.CCG", 0, "0 error(s), 0 warning(s)"},
      {"SC001.CCG SC002.CCG", 1, "SC002.CCG: error: Brak If do EndIf"},
      {"SC003.CCG", 2, "SC003.MCC: M: unknown word \"WALK\" compiled as DONOTHING"},
      {"SC003.CCG", 2, "picture LOST.BM is missing"},
      {"SC003.CCG", 2, "an IF block is left open"},
      {"SC003.CCG", 2, "SC003.SSD: companion file is missing"},
      {"SC003.CCG", 2, "walk triangle 0 (600, 300) (0, 300) (300, 470) is not ordered left to right by X"},
      {"SC009.CCG", 1, "SC009.CCG: error:"},
  };
  for (const Case& c : cases) {
    RdkitRun run = Rdkit(std::string("scene check --data ") + kRoot + " " + c.scenes);
    EXPECT_EQ(run.status, c.status) << c.scenes << "\n" << run.output;
    EXPECT_NE(run.output.find(c.expect), std::string::npos) << run.output;
  }
}

TEST_F(SceneTool, PackScramblesOnlyTheSceneTexts) {
  fs::path dir = fs::temp_directory_path() / ("scene_pack_" + std::to_string(getpid()));
  fs::create_directories(dir / "in");
  std::ofstream(dir / "in" / "sc009.mcc") << "[INIT] HIDETALK";
  std::ofstream(dir / "in" / "pic.bm") << "PIXELS";
  ASSERT_EQ(Rdkit("scene pack " + (dir / "in").string() + " " + (dir / "out.phk").string()).status, 0);
  std::string pak = ReadText(dir / "out.phk");
  std::vector<uint8_t> bytes(pak.begin(), pak.end());
  PakDirParse parse = ParsePakDirectory(bytes, bytes.size());
  ASSERT_EQ(parse.status, PakDirStatus::kOk) << parse.error;
  ASSERT_EQ(parse.entries.size(), 2u);
  EXPECT_EQ(parse.entries[0].name, "PIC.BM");
  EXPECT_EQ(pak.substr(parse.entries[0].offset, parse.entries[0].length), "PIXELS");
  EXPECT_EQ(parse.entries[1].name, "SC009.MCC");
  std::string script = pak.substr(parse.entries[1].offset, parse.entries[1].length);
  EXPECT_NE(script, "[INIT] HIDETALK");
  Decode(script.data(), script.size());
  EXPECT_EQ(script, "[INIT] HIDETALK");
  EXPECT_NE(Rdkit("scene pack " + (dir / "missing").string() + " " + (dir / "x.phk").string()).status, 0);
  fs::remove_all(dir);
}

}  // namespace
