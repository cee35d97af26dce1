// rdkit walk path, point and draw, run as the real executable (RD_RDKIT)
// over the fixture installation that the build packs (build/<preset>/scenes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/rdkit_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kRoot = std::string(RD_BINARY_DIR) + "/scenes";

RdkitRun Rdkit(const std::string& args) { return RunRdkit(args, RdkitOutput::kStdoutOnly); }

class WalkTool : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("RD_RDKIT")) GTEST_SKIP() << "RD_RDKIT is not set";
  }
};

TEST_F(WalkTool, PathLeadsAroundTheTableAndRawDoesNot) {
  RdkitRun run = Rdkit("walk path --data " + kRoot + " sc001.ccg 50 310 800 460");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "{\"found\": true, \"points\": [[50, 310], [85, 329], [800, 460]], \"steps\": 2, \"limited\": false}\n");
  run = Rdkit("walk path --data " + kRoot + " sc001.ccg 50 310 800 460 --raw");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "{\"found\": true, \"points\": [[50, 310], [443, 388], [800, 460]], \"steps\": 2, \"limited\": false}\n");
}

TEST_F(WalkTool, PathToOutsideIsNotFound) {
  RdkitRun run = Rdkit("walk path --data " + kRoot + " sc001.ccg 50 310 50 50");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "{\"found\": false, \"points\": [], \"steps\": 0, \"limited\": false}\n");
}

TEST_F(WalkTool, PointNamesTriangleAndSection) {
  EXPECT_EQ(Rdkit("walk point --data " + kRoot + " sc001.ccg 120 310").output,
            "{\"triangle\": 0, \"section\": 0}\n");
  EXPECT_EQ(Rdkit("walk point --data " + kRoot + " sc001.ccg 800 460").output,
            "{\"triangle\": 1, \"section\": null}\n");
  EXPECT_EQ(Rdkit("walk point --data " + kRoot + " sc001.ccg 5 5").output,
            "{\"triangle\": null, \"section\": null}\n");
}

TEST_F(WalkTool, DrawWritesAPictureAndRefusesHalfAPath) {
  fs::path out = fs::temp_directory_path() / "rdkit_walk_draw_test.png";
  fs::remove(out);
  RdkitRun run = Rdkit("walk draw --data " + kRoot + " sc001.ccg " + out.string() + " 50 310 800 460");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_GT(fs::file_size(out), 100u);
  fs::remove(out);
  EXPECT_NE(Rdkit("walk draw --data " + kRoot + " sc001.ccg " + out.string() + " 50 310").status, 0);
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(WalkTool, MissingInstallationIsAnError) {
  RdkitRun run = RunRdkit("walk point --data /nonexistent/rusk sc001.ccg 1 1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("RESOURCE.PAK"), std::string::npos) << run.output;
}

}  // namespace
