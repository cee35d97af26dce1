// RUNAVX played through the real frame loop: the movie plays (or ends with
// its error) and the session goes on at its first scene with the plain
// pointer and an empty bar; the final ending's movie ends the session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "builders.h"
#include "game/frames_fixture.h"
#include "game/screens/pointing.h"
#include "movie/movie_fixture.h"
#include "platform/bytes.h"

namespace {

namespace fs = std::filesystem;

// Fixture whose scene has a single element, KEY.BM, a 20 x 20 raw picture served from
// scene_files_, so the scripts below have something to carry before the movie runs.
class MovieFrames : public frames_test::ScriptFrames {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    scene_config_ = frames_test::SceneWith("[elementy]\nKEY.BM 16 200 300 1.0 0 200 300 220 300 220 320 200 320\n");
    scene_files_ = {{"KEY.BM", RawPictureFile(20, 20, 0xFFE0)}};
    // std::ofstream does not create directories, so without this every WriteMovie would write
    // nothing and each case would play as a missing file.
    fs::create_directories(root_ / "MOVIES");
  }
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before Play opens it.
  void WriteMovie(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(root_ / "MOVIES" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
};

// One RUNAVX request and what the state dump must show after it.
struct MovieCase {
  const char* name;
  const char* movie;   // RUNAVX's name
  bool cut;            // the file stops in the middle of its second segment
  const char* result;  // the dump's movie result
  int frames;          // frames it showed
};

void PrintTo(const MovieCase& c, std::ostream* os) { *os << c.name; }

class MovieRequests : public MovieFrames, public testing::WithParamInterface<MovieCase> {};

// The key is taken first so the test can check that the movie leaves nothing carried and the
// pointer back in point mode.
TEST_P(MovieRequests, TheSessionGoesOnAtItsFirstScene) {
  const MovieCase& k = GetParam();
  std::vector<uint8_t> movie = TestMovie({64, 48, 15, {5, 5}, 0});
  // Keeps the bytes up to the end of the first segment, whose length is the little-endian 32-bit
  // value at kFirstSegment, plus 60 bytes more; reading therefore stops inside the second segment
  // after the first segment's 5 frames.
  if (k.cut) movie.resize(kFirstSegment + LoadLe32(movie.data() + kFirstSegment) + 60);
  // The script names CLIP.AVX but the file on disk is CLIP16.AVX; NONE.AVX looks for NONE16.AVX,
  // which is never written, so that case cannot open its file.
  WriteMovie("CLIP16.AVX", movie);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const frames_test::Played run =
      Play(std::string("[INIT]\nHAVETOOL KEY.BM\nTAKE KEY.BM\nRUNAVX ") + k.movie + " -\n", 20);
  // Standard output is kept for the ending message; standard error is read only to end its
  // capture.
  const std::string out = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.dump["scene"], "SC001");
  EXPECT_EQ(run.dump["ending"], "");
  // The first four characters of the script's name plus "16.AVX": "CLIP.AVX" becomes "CLIP16.AVX".
  EXPECT_EQ(run.dump["movie"]["name"], std::string(k.movie).substr(0, 4) + "16.AVX");
  EXPECT_EQ(run.dump["movie"]["result"], k.result);
  EXPECT_EQ(run.dump["movie"]["frames"], k.frames);
  EXPECT_EQ(run.dump["movie"]["mode"], 0);
  EXPECT_TRUE(run.dump["carried"].empty()) << run.dump["carried"];
  EXPECT_EQ(run.dump["cursor_mode"], kModePoint);
  EXPECT_EQ(run.dump["variables"]["GUN"], 0);  // the plain pointer set
  // The ending message is expected even when the movie is missing or cut.
  EXPECT_NE(out.find(std::string("the ending \"") + k.movie + "\" is reached"), std::string::npos) << out;
}

const MovieCase kMovieCases[] = {
    {"Played", "CLIP.AVX", false, "finished", 10},
    {"CutInTheMiddleOfASegment", "CLIP.AVX", true, "the file ends inside a segment", 5},
    {"Missing", "NONE.AVX", false, "the file cannot be opened", 0},
};
INSTANTIATE_TEST_SUITE_P(Runavx, MovieRequests, testing::ValuesIn(kMovieCases), frames_test::CaseName());

// Unlike RUNAVX in the first scene, the final ending uses movie mode 2, and the session ends at
// SC009.CCG instead of going on.
TEST_F(MovieFrames, TheFinalEndingEndsTheSessionAfterItsMovie) {
  WriteMovie("OUTRO16.AVX", TestMovie({64, 48, 15, {4}, 0}));
  // The session is started before the capture, so only the scene loop's output is captured.
  Start("[INIT]\nRUNAVX OUTRO.AVX -\n", 20);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  PlayScenes();
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(SceneLoop().ended, "OUTRO.AVX");
  EXPECT_STREQ(Scene().scene_name, "SC009.CCG");
  // This test has no Played result, so the dump is read directly from StateDumpText.
  const nlohmann::json dump = nlohmann::json::parse(StateDumpText(0, 0));
  EXPECT_EQ(dump["movie"]["name"], "OUTRO16.AVX");
  EXPECT_EQ(dump["movie"]["mode"], 2);
  EXPECT_EQ(dump["movie"]["frames"], 4);
  EXPECT_EQ(dump["movie"]["result"], "finished");
  EXPECT_NE(err.find("credits.pbm is missing: the ending plays without its credits"), std::string::npos) << err;
}

}  // namespace
