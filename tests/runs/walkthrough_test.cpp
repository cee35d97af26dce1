// The sample adventure played headless by the rusk binary: the walkthrough
// journal finishes the story (the ending, the carried objects, the
// variables the story sets, the pictures at its turning points), and a
// seeded storm of random clicks and keys ends without a crash or a hang.
//
// The turning points are the journal's comment lines "# shot NAME": the
// journal up to such a line is played again and the picture it ends on must
// hash as walkthrough.shots records. RD_UPDATE_GOLDEN=1 rewrites that file;
// a test that fails keeps its folder (pictures, dumps, output) for a look.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "random_runs.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kJournals = RD_RUN_TESTS;  // tests/runs
const fs::path kGame = fs::path(RD_BINARY_DIR) / "game";

// A folder of its own per test, with its own configuration and lock.
class SampleRun : public testing::Test {
 protected:
  void SetUp() override {
    const char* rusk = std::getenv("RD_RUSK");
    ASSERT_NE(rusk, nullptr) << "RD_RUSK names the rusk binary";
    rusk_ = rusk;
    ASSERT_TRUE(fs::is_directory(kGame)) << kGame << " is made by the game target";
    folder_ = fs::temp_directory_path() /
              ("rd-game-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "conf");
    fs::create_directories(folder_ / "runtime");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder_);
  }

  // Plays `journal` headless to its end (or `frames` frames); returns the
  // exit code, -1 when rusk did not exit by itself (a crash or the time
  // limit: a hang).
  // The state is always dumped (to `dump`): rusk plays the session only then.
  int Play(const fs::path& journal, const std::string& extra = "", const fs::path& dump = "state.json") const {
    const std::string command = "cd '" + folder_.string() + "' && env XDG_CONFIG_HOME='" +
                                (folder_ / "conf").string() + "' XDG_RUNTIME_DIR='" +
                                (folder_ / "runtime").string() + "' timeout -k 5 300 '" + rusk_ +
                                "' --data '" + kGame.string() + "' --headless --seed 17 --replay '" +
                                journal.string() + "' --dump-state '" + (folder_ / dump).string() + "' " + extra + " >'" + (folder_ / "out.txt").string() +
                                "' 2>'" + (folder_ / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1;
  }

  std::string Errors() const { return ReadText(folder_ / "err.txt"); }

  json Dump(const fs::path& file) const {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
  }

  static std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string rusk_;
  fs::path folder_;
};

std::vector<std::string> CarriedNames(const json& dump) {
  std::vector<std::string> names;
  for (const json& slot : dump["carried"]) names.push_back(slot["name"].get<std::string>());
  return names;
}

bool Carries(const json& dump, const std::string& name) {
  const std::vector<std::string> carried = CarriedNames(dump);
  return std::find(carried.begin(), carried.end(), name) != carried.end();
}

// The walkthrough's click on Marta's question menu, and the same click on the
// row below it: who lit the lamp in place of the way home.
constexpr const char* kWayHomeClick = "\n58000 mouse 8 420\n";
constexpr const char* kLampClick = "\n58000 mouse 8 446\n";

// What both answers to Marta lead to: the ferry called, the ending reached.
void ExpectTheEnding(const json& state) {
  // The session ended on the pier, with the ending's movie.
  EXPECT_EQ(state["scene"], "SC017");
  EXPECT_EQ(state["ending"], "OUTRO.AVX");
  const json& v = state["variables"];
  EXPECT_EQ(v["ENDING"], 1);
  // The office: the key found and used on the door.
  EXPECT_EQ(v["KEYFOUND"], 1);
  EXPECT_EQ(v["DOOROPEN"], 1);
  // The street: Marta talked to, and the way to the pier known.
  EXPECT_EQ(v["STREETSEEN"], 1);
  EXPECT_EQ(v["MARTATALKED"], 1);
  EXPECT_EQ(v["PIERKNOWN"], 1);
  // The pier, entered from the street: Jonas called the ferry.
  EXPECT_EQ(v["FROM"], 16);
  EXPECT_EQ(v["PIERSEEN"], 1);
  EXPECT_EQ(v["FERRYCALLED"], 1);
  // The key went back to the bar after the door; Jonas gave the ticket.
  EXPECT_TRUE(Carries(state, "KEY.BM"));
  EXPECT_TRUE(Carries(state, "TICKET.BM"));
}

TEST_F(SampleRun, TheWalkthroughReachesTheEnding) {
  const std::string journal = ReadText(kJournals / "walkthrough.journal");
  ASSERT_NE(journal.find(kWayHomeClick), std::string::npos) << "the walkthrough no longer answers Marta there";
  ASSERT_EQ(Play(kJournals / "walkthrough.journal", "", "end.json"), 0) << Errors();
  const json state = Dump(folder_ / "end.json");
  ASSERT_FALSE(state.is_discarded()) << "the state dump is not JSON";
  ExpectTheEnding(state);
  EXPECT_EQ(state["variables"]["ASKEDFERRY"], 1);
  EXPECT_EQ(state["variables"]["ASKEDLAMP"], 0);
  EXPECT_NE(ReadText(folder_ / "out.txt").find("OUTRO.AVX"), std::string::npos)
      << "rusk did not say the ending was reached";
}

// A replay that ends while the first scene still fades in is a quit like any
// other: rusk ends with 0 and writes its dump.
TEST_F(SampleRun, AJournalEndingDuringTheOpeningFadeEndsCleanly) {
  std::ofstream(folder_ / "short.journal") << "# rusk input journal 1\n0 mouse 320 240\n";
  ASSERT_EQ(Play(folder_ / "short.journal", "", "short.json"), 0) << Errors();
  const json state = Dump(folder_ / "short.json");
  ASSERT_FALSE(state.is_discarded()) << "the state dump is not JSON";
  EXPECT_EQ(state["scene"], "SC001");
}

// Asking Marta about the lamp changes what Jonas says, not where the story goes.
TEST_F(SampleRun, TheOtherAnswerReachesTheEndingToo) {
  std::string journal = ReadText(kJournals / "walkthrough.journal");
  const size_t click = journal.find(kWayHomeClick);
  ASSERT_NE(click, std::string::npos) << "the walkthrough no longer answers Marta there";
  journal.replace(click, std::string(kWayHomeClick).size(), kLampClick);
  std::ofstream(folder_ / "lamp.journal") << journal;
  ASSERT_EQ(Play(folder_ / "lamp.journal", "", "end.json"), 0) << Errors();
  const json state = Dump(folder_ / "end.json");
  ASSERT_FALSE(state.is_discarded()) << "the state dump is not JSON";
  ExpectTheEnding(state);
  EXPECT_EQ(state["variables"]["ASKEDFERRY"], 0);
  EXPECT_EQ(state["variables"]["ASKEDLAMP"], 1);
}

// The journal's turning points: each name with the journal up to its line.
struct Shot {
  std::string name, journal;
};
std::vector<Shot> TurningPoints(const std::string& journal) {
  std::vector<Shot> shots;
  std::istringstream in(journal);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    text += line + "\n";
    if (line.rfind("# shot ", 0) == 0) shots.push_back({line.substr(7), text});
  }
  return shots;
}

// The hash of the last picture, as rusk prints it at the end of a headless run.
std::string FrameHash(const std::string& out) {
  std::smatch m;
  static const std::regex kLast("last frame ([0-9a-f]+)");
  return std::regex_search(out, m, kLast) ? m[1].str() : "";
}

// The pictures are recorded from the optimised build. The sanitizer build
// (clang, -O1) draws the face panels' mouths of the third shot's talk a few
// frames later while the state dumps agree frame by frame; until that is
// understood the pictures are compared in the optimised build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

TEST_F(SampleRun, TheTurningPointsLookAsRecorded) {
  if (kSanitizerBuild) GTEST_SKIP() << "the pictures are compared in the optimised build";
  const std::vector<Shot> shots = TurningPoints(ReadText(kJournals / "walkthrough.journal"));
  ASSERT_FALSE(shots.empty()) << "the walkthrough marks no turning point";
  std::map<std::string, std::string> recorded;
  std::istringstream in(ReadText(kJournals / "walkthrough.shots"));
  for (std::string name, hash; in >> name >> hash;) recorded[name] = hash;
  const char* update_env = std::getenv("RD_UPDATE_GOLDEN");
  const bool update = update_env && std::string(update_env) == "1";
  std::ostringstream now;
  for (const Shot& shot : shots) {
    const fs::path journal = folder_ / (shot.name + ".journal"), picture = folder_ / (shot.name + ".png");
    std::ofstream(journal) << shot.journal;
    ASSERT_EQ(Play(journal, "--screenshot '" + picture.string() + "'", shot.name + ".json"), 0)
        << shot.name << ": " << Errors();
    const std::string hash = FrameHash(ReadText(folder_ / "out.txt"));
    ASSERT_FALSE(hash.empty()) << shot.name << ": rusk printed no frame hash";
    now << shot.name << ' ' << hash << '\n';
    if (!update) {
      EXPECT_EQ(hash, recorded[shot.name]) << shot.name << ": the picture differs; see " << picture;
    }
  }
  if (update) std::ofstream(kJournals / "walkthrough.shots") << now.str();
}

// The journal of `count` random events: pointer moves, left and right
// clicks, a few keys, spread over the picture, at most 40 ms apart.
std::string RandomJournal(unsigned seed, int count) {
  std::mt19937 random(seed);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const char* const kKeys[] = {"Escape", "Return", "F1", "Space", "Backspace", "M", "P", "Up", "Down"};
  std::ostringstream out;
  out << "# rusk input journal 1\n";
  unsigned time = 0;
  for (int i = 0; i < count; ++i) {
    time += 5 + static_cast<unsigned>(pick(36));
    const int what = pick(20);
    if (what < 10) {
      out << time << " mouse " << pick(640) << ' ' << pick(480) << '\n';
    } else if (what < 16) {
      out << time << " down left\n" << time + 30 << " up left\n";
      time += 30;
    } else if (what < 18) {
      out << time << " down right\n" << time + 30 << " up right\n";
      time += 30;
    } else {
      const char* key = kKeys[pick(9)];
      out << time << " key " << key << " down\n" << time + 20 << " key " << key << " up\n";
      time += 20;
    }
  }
  return out.str();
}

// Each scene of the story gets its own storm, so that all three are shaken
// (random clicks seldom finish the office's puzzle).
TEST_F(SampleRun, RandomClicksAndKeysEndCleanly) {
  const char* const kScenes[] = {"SC001", "SC016", "SC017"};
  for (unsigned seed = 0; seed < 3; ++seed) {
    const fs::path journal = folder_ / ("random" + std::to_string(seed) + ".journal");
    std::ofstream(journal) << RandomJournal(seed + 1, rd_test::RandomRunLength(2000));
    EXPECT_EQ(Play(journal, std::string("--scene ") + kScenes[seed]), 0) << kScenes[seed] << ": " << Errors();
  }
}

}  // namespace
