// A session run as the command line asks for it: the first scene, a number
// of frames on the virtual clock, and the state dump.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/timer.h"
#include "game/screens/menubar.h"
#include "game/session_fixture.h"
#include "shell/session_run.h"
#include "shell/state_dump.h"

namespace {

class SessionRunTest : public session_test::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
  }
  void TearDown() override {
    DoneTimers();
    Installation::TearDown();
  }
  nlohmann::json ReadDump() {
    std::ifstream in(root_ / "dump.json");
    return nlohmann::json::parse(in);
  }
};

TEST_F(SessionRunTest, SceneFramesAndDump) {
  SessionRun run;
  run.setup = InstallationSetup();
  run.setup.first_scene = "sc003";
  run.frames = 20;
  run.dump_state = root_ / "dump.json";
  ASSERT_EQ(RunSession(run), 0);
  const nlohmann::json dump = ReadDump();
  EXPECT_EQ(dump["frame"], 20);
  EXPECT_GE(dump["time_ms"].get<int>(), 20 * 5);
  EXPECT_EQ(dump["scene"], "SC003");
  EXPECT_EQ(dump["scene_number"], 3);
  EXPECT_EQ(dump["scroll_x"], 0);
  EXPECT_EQ(dump["cursor_mode"], 0);
  EXPECT_TRUE(dump["hero"].contains("wardrobe"));
  EXPECT_TRUE(dump["variables"].contains("GUN"));
  EXPECT_TRUE(dump["macros"].is_array());
  EXPECT_TRUE(dump["carried"].empty());
  EXPECT_FALSE(dump["sprites"].empty());
  EXPECT_TRUE(dump["sound_log"].is_array());
  EXPECT_FALSE(std::filesystem::exists(root_ / "dump.json.tmp"));
}

TEST_F(SessionRunTest, SameRunGivesTheSameDump) {
  SessionRun run;
  run.setup = InstallationSetup();
  run.frames = 7;
  run.dump_state = root_ / "dump.json";
  ASSERT_EQ(RunSession(run), 0);
  const nlohmann::json first = ReadDump();
  DoneTimers();
  ResetSessionProcess();
  SelectClock(ClockKind::Virtual);
  ASSERT_EQ(InitTimers(nullptr), 0);
  ASSERT_EQ(RunSession(run), 0);
  nlohmann::json second = ReadDump();
  // Sprite ids come from a counter that runs on through the process.
  for (auto* d : {const_cast<nlohmann::json*>(&first), &second})
    for (auto& s : (*d)["sprites"]) s.erase("id");
  EXPECT_EQ(first, second);
}

TEST_F(SessionRunTest, MissingSceneEndsWithCodeOne) {
  SessionRun run;
  run.setup = InstallationSetup();
  run.setup.first_scene = "SC099";
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunSession(run), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ACTION\\SC099.PHK: not found in"), std::string::npos);
}

TEST_F(SessionRunTest, UnwritableDumpIsNamed) {
  SessionRun run;
  run.setup = InstallationSetup();
  run.dump_state = root_ / "no" / "such" / "dump.json";
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunSession(run), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("no/such/dump.json"), std::string::npos) << errors;  // named with why it failed
}

TEST(SecondaryRoot, OldDriveRootMeansTheInstallation) {
  EXPECT_EQ(SecondaryRootFromOption("C:\\"), "");
  EXPECT_EQ(SecondaryRootFromOption(""), "");
  EXPECT_EQ(SecondaryRootFromOption("/mnt/cd"), "/mnt/cd");
}

}  // namespace

namespace {

// The rusk binary (RD_RUSK) run on the installation; its exit code.
class RuskSessionRun : public session_test::Installation {
 protected:
  int Rusk(const std::string& args) {
    const char* rusk = std::getenv("RD_RUSK");
    if (!rusk) return -1;
    const std::string command = "XDG_RUNTIME_DIR='" + root_.string() + "' '" + rusk + "' --headless --data '" +
                                root_.string() + "' --config '" + (root_ / "cfg" / "rusk.ini").string() + "' " +
                                args + " >'" + (root_ / "out").string() + "' 2>'" + (root_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() {
    const Bytes b = session_test::ReadAll(root_ / "err");
    return std::string(b.begin(), b.end());
  }
};

TEST_F(RuskSessionRun, PlaysTheNamedSceneForSomeFramesAndDumps) {
  if (!std::getenv("RD_RUSK")) GTEST_SKIP() << "RD_RUSK names the rusk binary";
  ASSERT_EQ(Rusk("--scene SC003 --frames 5 --dump-state '" + (root_ / "d.json").string() + "'"), 0) << Err();
  std::ifstream in(root_ / "d.json");
  const nlohmann::json dump = nlohmann::json::parse(in);
  EXPECT_EQ(dump["frame"], 5);
  EXPECT_EQ(dump["scene"], "SC003");
}

TEST_F(RuskSessionRun, MissingResourceEndsWithItsName) {
  if (!std::getenv("RD_RUSK")) GTEST_SKIP() << "RD_RUSK names the rusk binary";
  WriteResources(session_test::ResourceEntries("RAMA.BM"));
  EXPECT_EQ(Rusk("--frames 1"), 1);
  EXPECT_NE(Err().find("RAMA.BM is missing"), std::string::npos) << Err();
}

}  // namespace
