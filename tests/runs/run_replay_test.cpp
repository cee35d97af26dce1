// Whole runs of rusk: an input journal replayed headless on the run tests'
// installation, or a scene played for some frames, judged by the state dump
// (its sound log) and the screenshot it ends with.
// RD_UPDATE_GOLDEN=1 writes the stored dump and picture afresh (after a
// deliberate change of what the run shows; look at the picture first).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "golden_png.h"
#include "platform/config_test_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTests = RD_RUN_TESTS;
const fs::path kInstallation = fs::path(RD_BINARY_DIR) / "run_game";

class RunReplay : public ConfigTestFolder {
 protected:
  // Replays `journal` headless from scene SC001; the exit code. The dump and
  // the screenshot land in the test's folder under `name`.
  int Replay(const std::string& journal, const std::string& name) const {
    return Run("--scene SC001 --replay '" + (kTests / journal).string() + "'", name);
  }
  // Plays scene `scene` headless for `frames` frames, without input.
  int Play(const std::string& scene, int frames, const std::string& name) const {
    return Run("--scene " + scene + " --frames " + std::to_string(frames), name);
  }
  int Run(const std::string& args, const std::string& name) const {
    const char* rusk = std::getenv("RD_RUSK");
    if (!rusk) return -1;
    const std::string command =
        "cd '" + folder_.string() + "' && env XDG_CONFIG_HOME='" + (folder_ / "conf").string() +
        "' XDG_RUNTIME_DIR='" + folder_.string() + "' '" + rusk + "' --data '" + kInstallation.string() +
        "' --headless --seed 1 " + args + " --dump-state '" + (folder_ / (name + ".json")).string() +
        "' --screenshot '" + (folder_ / (name + ".png")).string() + "' >'" +
        (folder_ / (name + ".out")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Made(const std::string& file) const { return ReadText(folder_ / file); }
  // A dump without the save folder, which names where the run's installation lies.
  std::string MadeDump(const std::string& file) const {
    nlohmann::ordered_json dump = nlohmann::ordered_json::parse(Made(file));
    dump["saves"].erase("folder");
    return dump.dump(2) + "\n";
  }

  // The stored file `file` next to the journal equals `made`; with
  // RD_UPDATE_GOLDEN set the stored file becomes `made`.
  static void ExpectStored(const std::string& file, const std::string& made) {
    const fs::path stored = kTests / file;
    if (std::getenv("RD_UPDATE_GOLDEN")) {
      std::ofstream(stored, std::ios::binary) << made;
      return;
    }
    EXPECT_TRUE(ReadText(stored) == made) << file << " differs from this run's (RD_UPDATE_GOLDEN=1 rewrites it)";
  }
};

TEST_F(RunReplay, TheHeroTakesTheKeyAndLeavesThroughTheDoor) {
  ASSERT_NE(std::getenv("RD_RUSK"), nullptr) << "RD_RUSK names the rusk binary";
  ASSERT_EQ(Replay("run_key_and_door.journal", "first"), 0) << Made("first.out");
  const nlohmann::json dump = nlohmann::json::parse(Made("first.json"));
  EXPECT_EQ(dump["scene"], "SC002");
  ASSERT_EQ(dump["carried"].size(), 1u);
  EXPECT_EQ(dump["carried"][0]["name"], "KEY.BM");
  EXPECT_EQ(dump["variables"]["KEYFOUND"], 1);
  EXPECT_EQ(dump["variables"]["LAST"], 1);  // SC002's INIT ran
  EXPECT_GT(dump["frame"].get<int>(), 0);
  ExpectStored("run_key_and_door.dump.json", MadeDump("first.json"));
  ExpectStored("run_key_and_door.png", Made("first.png"));

  // The same journal gives the same bytes again.
  ASSERT_EQ(Replay("run_key_and_door.journal", "second"), 0) << Made("second.out");
  EXPECT_TRUE(Made("first.json") == Made("second.json"));
  EXPECT_TRUE(Made("first.png") == Made("second.png"));
}

TEST_F(RunReplay, TheInformationLineNamesTheKeyUnderThePointer) {
  ASSERT_NE(std::getenv("RD_RUSK"), nullptr) << "RD_RUSK names the rusk binary";
  ASSERT_EQ(Replay("run_info_line.journal", "info"), 0) << Made("info.out");
  const nlohmann::json dump = nlohmann::json::parse(Made("info.json"));
  EXPECT_EQ(dump["scene"], "SC001");
  bool line_shown = false;
  for (const auto& sprite : dump["sprites"])
    if (sprite["depth"] == 1600 && sprite["shown"] == true) line_shown = sprite["y"] == 460;
  EXPECT_TRUE(line_shown) << "the line lies at the bottom of the view";
  ExpectStored("run_info_line.png", Made("info.png"));
}

// SC003's INIT starts TR02 at once, then asks for TR03 with a fade over 10
// steps and for TR04 with a fade over 30: each new piece starts once the
// piece before has faded, one step per 14 ms ramp period (the game clock's
// scroll handler), the line after the one before it a frame later.
TEST_F(RunReplay, MusicFadesOverItsOwnStepsAtOneStepPerRampPeriod) {
  ASSERT_NE(std::getenv("RD_RUSK"), nullptr) << "RD_RUSK names the rusk binary";
  ASSERT_EQ(Play("SC003", 200, "music"), 0) << Made("music.out");
  const nlohmann::json log = nlohmann::json::parse(Made("music.json"))["sound_log"];
  ASSERT_EQ(log.size(), 3u) << log.dump();
  constexpr int kRampMs = 14;
  const struct {
    const char* name;
    int steps;  // of the fade before it
  } pieces[] = {{"TR02-22.PMS", 0}, {"TR03-22.PMS", 10}, {"TR04-22.PMS", 30}};
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i]["channel"], 5);
    EXPECT_EQ(log[i]["name"], pieces[i].name);
    if (i == 0) continue;
    // The fade starts a frame after the piece before; its last step may come
    // up to one ramp period after its start plus (steps - 1) periods, and is
    // seen by the line on the frame after it.
    const int waited = log[i]["time_ms"].get<int>() - log[i - 1]["time_ms"].get<int>();
    EXPECT_GE(waited, (pieces[i].steps - 1) * kRampMs) << pieces[i].name;
    EXPECT_LE(waited, (pieces[i].steps + 2) * kRampMs) << pieces[i].name;
  }
}

// Scene 201 is entered through fire: each of the 32 steps of its entry
// transition draws a fire frame of the global archive at (304, 61) over the
// picture, and the frame loop redraws only what changes, so the first frame
// still shows the last one. SC002 is the same room without the fire: the two
// pictures differ only where the fire burns.
TEST_F(RunReplay, SceneTwoHundredOneIsEnteredThroughTheFire) {
  ASSERT_NE(std::getenv("RD_RUSK"), nullptr) << "RD_RUSK names the rusk binary";
  ASSERT_EQ(Play("SC201", 1, "fire"), 0) << Made("fire.out");
  ASSERT_EQ(Play("SC002", 1, "room"), 0) << Made("room.out");
  EXPECT_EQ(nlohmann::json::parse(Made("fire.json"))["scene_number"], 201);
  int w = 0, h = 0, rw = 0, rh = 0;
  const std::vector<uint8_t> fire = ReadRgb((folder_ / "fire.png").string(), w, h);
  const std::vector<uint8_t> room = ReadRgb((folder_ / "room.png").string(), rw, rh);
  ASSERT_FALSE(fire.empty());
  ASSERT_EQ(w, rw);
  ASSERT_EQ(h, rh);
  constexpr int kFireX = 304, kFireY = 61, kFireW = 64, kFireH = 96;  // the fire frames' place and size
  int inside = 0, outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = 3 * (static_cast<size_t>(y) * w + x);
      if (std::equal(&fire[at], &fire[at] + 3, &room[at])) continue;
      const bool in_fire = x >= kFireX && x < kFireX + kFireW && y >= kFireY && y < kFireY + kFireH;
      ++(in_fire ? inside : outside);
    }
  EXPECT_GT(inside, kFireW * kFireH / 2);
  EXPECT_EQ(outside, 0);
}

}  // namespace

namespace {

// A quick save taken by F5 in a whole run, then a run started from it with
// --load, and a run refused a damaged copy of it.
TEST_F(RunReplay, AQuickSaveStartsARunAndADamagedOneEndsIt) {
  ASSERT_NE(std::getenv("RD_RUSK"), nullptr) << "RD_RUSK names the rusk binary";
  const fs::path saves = folder_ / "saves";
  WriteText(ConfigFile(), "[Rusk Dorvano]\nSaveDirectory = " + saves.string() + "\n");
  std::ofstream(folder_ / "f5.journal") << "# rusk input journal 1\n0 mouse 320 240\n4000 mouse 324 418\n"
                                           "4100 down left\n4150 up left\n8000 key F5 down\n8050 key F5 up\n"
                                           "9000 mouse 320 250\n";
  ASSERT_EQ(Run("--scene SC001 --replay '" + (folder_ / "f5.journal").string() + "'", "f5"), 0) << Made("f5.out");
  EXPECT_TRUE(fs::exists(saves / "tempjs"));
  EXPECT_TRUE(fs::exists(saves / "AUTOSAVE.sav"));
  fs::path quick;
  for (const auto& e : fs::directory_iterator(saves))
    if (e.path().filename().string().rfind("Quick Save ", 0) == 0 && e.path().extension() == ".sav") quick = e.path();
  ASSERT_FALSE(quick.empty()) << "F5 wrote no quick save";
  const nlohmann::json saved = nlohmann::json::parse(Made("f5.json"));

  ASSERT_EQ(Run("--load '" + quick.string() + "' --frames 50", "loaded"), 0) << Made("loaded.out");
  const nlohmann::json loaded = nlohmann::json::parse(Made("loaded.json"));
  EXPECT_EQ(loaded["scene"], saved["scene"]);
  nlohmann::json saved_variables = saved["variables"], loaded_variables = loaded["variables"];
  // The pointer's, and the one this installation's SC001 sets afresh in its INIT.
  for (const char* name : {"MOUSEX", "MOUSEY", "KEYFOUND"}) saved_variables.erase(name), loaded_variables.erase(name);
  EXPECT_EQ(loaded_variables, saved_variables);
  EXPECT_EQ(saved["variables"]["KEYFOUND"], 1) << "the key was taken before F5";
  EXPECT_EQ(loaded["carried"], saved["carried"]);
  EXPECT_EQ(loaded["hero"]["x"], saved["hero"]["x"]);
  EXPECT_EQ(loaded["hero"]["y"], saved["hero"]["y"]);
  EXPECT_EQ(loaded["saves"]["last"], "loaded " + quick.filename().string());

  const fs::path damaged = folder_ / "damaged.sav";
  fs::copy_file(quick, damaged);
  fs::resize_file(damaged, fs::file_size(quick) - 3);
  EXPECT_EQ(Run("--load '" + damaged.string() + "' --frames 50", "refused"), 1);
  const std::string out = Made("refused.out");
  EXPECT_NE(out.find(damaged.string()), std::string::npos) << out;
  EXPECT_NE(out.find("bytes"), std::string::npos) << out;
}

}  // namespace
