// rusk --play-movie, run as a separate process on the virtual clock: the
// movie's frames at their rate with their sound (captured), Escape from a
// replayed journal stopping it, a damaged movie ending with its error; each
// judged by the state dump's movie section.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "movie/movie_fixture.h"
#include "platform/bytes.h"

namespace {

namespace fs = std::filesystem;

class PlayMovieRun : public testing::Test {
 protected:
  void SetUp() override {
    const char* rusk = std::getenv("RD_RUSK");
    ASSERT_NE(rusk, nullptr) << "RD_RUSK names the rusk binary";
    rusk_ = rusk;
    folder_ = fs::temp_directory_path() /
              ("rd_play_movie_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "conf");
    fs::create_directories(folder_ / "runtime");
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return folder_ / name;
  }
  // Runs rusk headless on `args`; the exit code, the dump in `dump`.
  int Run(const std::string& args, nlohmann::json& dump) {
    const std::string command = "cd '" + folder_.string() + "' && env XDG_CONFIG_HOME='" +
                                (folder_ / "conf").string() + "' XDG_RUNTIME_DIR='" + (folder_ / "runtime").string() +
                                "' '" + rusk_ + "' --headless " + args + " --dump-state dump.json >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    std::ifstream in(folder_ / "dump.json");
    dump = nlohmann::json::parse(in, nullptr, false);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const {
    std::ifstream in(folder_ / "err.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string rusk_;
  fs::path folder_;
};

TEST_F(PlayMovieRun, FourSecondsAtFifteenFramesShowSixtyFramesWithTheirSound) {
  const std::vector<uint8_t> movie = TestMovie({320, 200, 15, {30, 30}, 4.0});
  const fs::path file = WriteFile("M16.AVX", movie);
  nlohmann::json dump;
  ASSERT_EQ(Run("--play-movie '" + file.string() + "' --capture-audio sound.wav", dump), 0) << Err();
  ASSERT_FALSE(dump.is_discarded()) << Err();
  EXPECT_EQ(dump["movie"]["frames"], 60);
  EXPECT_EQ(dump["movie"]["segments"], 2);
  EXPECT_EQ(dump["movie"]["result"], "finished");
  EXPECT_NEAR(dump["time_ms"].get<double>(), 4000.0, 100.0);
  // The captured sound holds the movie's tone from its start to its end.
  SF_INFO info{};
  SNDFILE* f = sf_open((folder_ / "sound.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  std::vector<int16_t> played(size_t(info.frames) * 2);
  sf_readf_short(f, played.data(), info.frames);
  sf_close(f);
  // The tone sounds from the movie's start to its last frame.
  size_t first = played.size(), last = 0;
  for (size_t i = 0; i < played.size(); i += 2)
    if (std::abs(played[i]) > 1000) first = std::min(first, i / 2), last = i / 2;
  EXPECT_LT(double(first) / kMovieSoundRate, 0.1);
  EXPECT_GT(double(last) / kMovieSoundRate, dump["time_ms"].get<double>() / 1000 - 0.1);
}

TEST_F(PlayMovieRun, EscapeAtOneSecondStopsIt) {
  const fs::path file = WriteFile("M16.AVX", TestMovie({64, 48, 15, {30, 30}, 4.0}));
  std::ofstream(folder_ / "escape.journal") << "# rusk input journal 1\n1000 key Escape down\n1100 key Escape up\n"
                                               "9000 mouse 320 240\n";
  nlohmann::json dump;
  ASSERT_EQ(Run("--play-movie '" + file.string() + "' --replay escape.journal", dump), 0) << Err();
  EXPECT_EQ(dump["movie"]["result"], "skipped");
  EXPECT_NEAR(dump["movie"]["frames"].get<int>(), 15, 2);
  EXPECT_NEAR(dump["time_ms"].get<double>(), 1000.0, 100.0);
}

TEST_F(PlayMovieRun, ADamagedMovieEndsWithItsError) {
  std::vector<uint8_t> movie = TestMovie({64, 48, 15, {5, 5}, 0});
  movie.resize(kFirstSegment + LoadLe32(movie.data() + kFirstSegment) + 60);
  const fs::path file = WriteFile("CUT16.AVX", movie);
  nlohmann::json dump;
  EXPECT_EQ(Run("--play-movie '" + file.string() + "'", dump), 1);
  EXPECT_EQ(dump["movie"]["result"], "the file ends inside a segment");
  EXPECT_EQ(dump["movie"]["frames"], 5);
  EXPECT_NE(Err().find("CUT16.AVX: the file ends inside a segment"), std::string::npos) << Err();
}

}  // namespace
