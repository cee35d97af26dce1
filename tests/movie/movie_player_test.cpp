// The player on the virtual clock with the headless sound device: a movie
// shows every frame at its rate with its sound, a skip press stops it, a
// damaged one ends with its error, and frames stand in the scrolled view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "builders.h"
#include "graphics/limits.h"
#include "graphics/surface.h"
#include "movie/movie_decoder.h"
#include "movie/movie_player.h"
#include "movie_fixture.h"
#include "platform/bytes.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/sound.h"
#include "platform/sound_test_util.h"
#include "platform/timer.h"

namespace fs = std::filesystem;

namespace {

// What the host saw while the movie played.
struct Watch {
  uint32_t start = 0;
  int presents = 0;
  int escape_at = -1;  // ticks after the start when Escape is pressed (-1: never)
  bool escape_posted = false;
  int volume = -1;     // the movie channel's volume while it played
  std::vector<uint16_t> shown;  // the view's pixel (10, 20) at each present
  std::vector<uint16_t> outside_cycles;  // and its pixel (50, 40)
};
Watch watch;

bool Pump() {
  if (watch.volume < 0 && SndIsPlaying(kMovieSoundChannel)) watch.volume = SndChannelVolume(kMovieSoundChannel);
  if (watch.escape_at >= 0 && !watch.escape_posted && int(TimerTicks() - watch.start) >= watch.escape_at) {
    watch.escape_posted = true;
    InputEvent e;
    e.kind = InputEventKind::KeyDown;
    e.a = UsageOfScanCode(1);
    PostInputEvent(e);
    UpdateInputDevices();
  }
  return false;
}
void Present() {
  ++watch.presents;
  if (!Surface().pixels) return;
  watch.shown.push_back(Surface().pixels[20 * Surface().pitch + Surface().view_x + 10]);
  watch.outside_cycles.push_back(Surface().pixels[40 * Surface().pitch + Surface().view_x + 50]);
}

class MoviePlayer : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rd_movie_player_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    SelectClock(ClockKind::Virtual);
    ASSERT_EQ(InitTimers(nullptr), 0);
    ASSERT_EQ(InitInput(nullptr), 0);
    ASSERT_EQ(InitKeyboard(), 0);
    ASSERT_EQ(InitMouse(0, 639, 0, 479, 0, 0), 0);
    ASSERT_EQ(SndInit(MakeHeadlessSoundDevice(), kDeviceRate), 0);
    ASSERT_TRUE(SndStartCapture((dir_ / "capture.wav").string()));
    Options().music_volume = 64;  // twice that is one more than a channel takes
    LockWorkSurface();
    Surface().view_x = Surface().view_y = 0;
    watch = Watch{};
  }
  void TearDown() override {
    UnlockWorkSurface();
    SndStop();
    StopInput();
    DoneTimers();
    fs::remove_all(dir_);
  }
  std::string Write(const std::vector<uint8_t>& bytes, const char* name = "M16.AVX") {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p.string();
  }
  int Play(const std::string& path, int mode = kMoviePlain) {
    watch.start = TimerTicks();
    return PlayMovie(path, mode, MovieHost{Pump, Present});
  }
  fs::path dir_;
};

TEST_F(MoviePlayer, FourSecondsAtFifteenFramesShowSixtyFramesWithTheirSound) {
  const TestMovieShape shape{64, 48, 15, {30, 30}, 4.0};
  const std::vector<uint8_t> file = TestMovie(shape);
  EXPECT_EQ(Play(Write(file)), 0);
  const uint32_t ticks = TimerTicks() - watch.start;
  const MovieReport& r = LastMovieReport();
  EXPECT_EQ(r.result, "finished");
  EXPECT_EQ(r.frames, 60);
  EXPECT_EQ(r.segments, 2);
  EXPECT_EQ(r.stalls, 0);
  EXPECT_EQ(watch.presents, 60);
  // 60 frames of 13 ticks, the sound's lead holding the pace near 4 s.
  EXPECT_GE(ticks, 780u - 13u);
  EXPECT_LE(ticks, 800u + 13u);
  EXPECT_EQ(watch.volume, 127);  // the stream's volume, clamped
  EXPECT_EQ(SndIsPlaying(kMovieSoundChannel), 0);  // the close stopped it

  // The sound played is the movie's track, sample for sample from its start.
  std::vector<uint8_t> track;
  WalkMovie(file, [&](const MovieDecoder& d, const MovieFrameResult&) {
    track.insert(track.end(), d.Sound().begin(), d.Sound().end());
  }, [&](std::span<const uint8_t> prelude) { track.assign(prelude.begin(), prelude.end()); });
  SndStop();
  const std::vector<int16_t> played = sound_test::ReadCapture((dir_ / "capture.wav").string());
  size_t first = 0;
  while (first < played.size() && played[first] == 0) ++first;
  first -= first % 2;
  ASSERT_LT(first, played.size());
  size_t t = 0;  // the track's first sound
  while (t < track.size() / 2 && LoadLe16(track.data() + 2 * t) == 0) ++t;
  t -= t % 2;
  const size_t seconds_played = 3 * 44100 * 2;  // the first 3 s all played before the close
  ASSERT_GE(played.size(), first + seconds_played);
  for (size_t i = 0; i < seconds_played; i += 97)
    ASSERT_EQ(played[first + i], int16_t(LoadLe16(track.data() + 2 * (t + i)))) << "sample " << i;
}

TEST_F(MoviePlayer, EscapeAtOneSecondStopsIt) {
  watch.escape_at = 200;
  EXPECT_EQ(Play(Write(TestMovie({64, 48, 15, {30, 30}, 4.0}))), 0);
  const MovieReport& r = LastMovieReport();
  EXPECT_EQ(r.result, "skipped");
  EXPECT_NEAR(r.frames, 15, 1);
  EXPECT_LE(TimerTicks() - watch.start, 215u);
  EXPECT_EQ(SndIsPlaying(kMovieSoundChannel), 0);
}

TEST_F(MoviePlayer, AnEscapeHeldFromBeforeDoesNotSkip) {
  InputEvent e;
  e.kind = InputEventKind::KeyDown;
  e.a = UsageOfScanCode(1);
  PostInputEvent(e);
  UpdateInputDevices();
  ASSERT_NE(ScanKey(1), 0);
  EXPECT_EQ(Play(Write(TestMovie({32, 16, 15, {10}, 0}))), 0);
  EXPECT_EQ(LastMovieReport().result, "finished");
  EXPECT_EQ(LastMovieReport().frames, 10);
}

TEST_F(MoviePlayer, DamagedMoviesEndWithTheirError) {
  const std::vector<uint8_t> good = TestMovie({32, 16, 15, {5, 5}, 0});
  const uint32_t first = LoadLe32(good.data() + kFirstSegment);
  std::vector<uint8_t> cut(good.begin(), good.begin() + long(kFirstSegment + first + 50));
  std::vector<uint8_t> depth = good;
  depth[3] = 15;
  std::vector<uint8_t> bad_record = good;
  StoreLe32(bad_record.data() + kFirstSegment + 4, 3);  // the first record's size
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* result;
    int frames;
  };
  const Case cases[] = {
      {"cut in the middle of a segment", cut, "the file ends inside a segment", 5},
      {"colour depth 15", depth, "the colour depth is not 16", 0},
      {"a record of size 3", bad_record, "a record size below 4 or past its segment", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Play(Write(c.file)), -1) << c.name;
    EXPECT_EQ(LastMovieReport().result, c.result) << c.name;
    EXPECT_EQ(LastMovieReport().frames, c.frames) << c.name;
    EXPECT_EQ(SndIsPlaying(kMovieSoundChannel), 0) << c.name;
  }
  EXPECT_EQ(Play((dir_ / "MISSING.AVX").string()), -1);
  EXPECT_EQ(LastMovieReport().result, "the file cannot be opened");
}

TEST_F(MoviePlayer, FramesStandInTheScrolledView) {
  Surface().view_x = 376;
  MovieSource src = TestMovieSource({640, 480, 15, {1}, 0});
  src.segments[0].palette[7] = 0x1234;
  std::fill(src.segments[0].frames[0].begin(), src.segments[0].frames[0].end(), uint8_t{7});
  const uint16_t before = 0x4321;
  std::fill(Surface().pixels, Surface().pixels + kSurfaceWidth * kSurfaceHeight, before);
  EXPECT_EQ(Play(Write(WriteMovie(src))), 0);
  const WorkSurface& s = Surface();
  EXPECT_EQ(s.pixels[376], 0x1234);
  EXPECT_EQ(s.pixels[479 * s.pitch + 376 + 639], 0x1234);
  EXPECT_EQ(s.pixels[375], before);  // left of the view
  EXPECT_EQ(s.pixels[0], before);
}

TEST_F(MoviePlayer, OverlaysShowOverTheirFramesWhenSubtitlesAreOn) {
  MovieSource src = TestMovieSource({64, 48, 15, {6}, 0});
  src.segments[0].palette[7] = 0x1234;
  for (auto& frame : src.segments[0].frames) std::fill(frame.begin(), frame.end(), uint8_t{7});
  const std::string movie = Write(WriteMovie(src));
  std::vector<uint8_t> overlay;  // frames 2 to 4 of the segment, at (10, 20)
  for (uint16_t v : {2, 4, 10, 20, 0, 3, 2}) PutLe16(overlay, v);
  for (int i = 0; i < 6; ++i) PutLe16(overlay, 0xF800);
  Write(overlay, "M16.DLG");
  for (int subtitles : {1, 0}) {
    Options().dialogue_subtitles = int16_t(subtitles);
    watch = Watch{};
    EXPECT_EQ(Play(movie), 0);
    const std::vector<uint16_t> expected = subtitles
        ? std::vector<uint16_t>{0x1234, 0xF800, 0xF800, 0x1234, 0x1234, 0x1234}
        : std::vector<uint16_t>(6, 0x1234);  // the sound plays: no subtitles
    EXPECT_EQ(watch.shown, expected) << "subtitles " << subtitles;
  }
}

TEST_F(MoviePlayer, AReadErrorEndsTheMovieQuietly) {
  fs::create_directories(dir_ / "DIR16.AVX");  // opens, but every read fails
  EXPECT_EQ(Play((dir_ / "DIR16.AVX").string()), -1);
  EXPECT_EQ(LastMovieReport().result, "the file cannot be read");
}

TEST_F(MoviePlayer, ASegmentBeyondItsBufferIsRefusedBeforeItIsRead) {
  std::vector<uint8_t> file = TestMovie({32, 16, 15, {3, 3}, 0});
  const uint32_t first = LoadLe32(file.data() + kFirstSegment);
  StoreLe32(file.data() + kFirstSegment + first, kMovieSegmentBufferBytes + 1);  // the second segment
  EXPECT_EQ(Play(Write(file)), -1);
  EXPECT_EQ(LastMovieReport().result, "a segment size below 4 or beyond the 10 MiB segment buffer");
  EXPECT_EQ(LastMovieReport().frames, 3);
}

TEST_F(MoviePlayer, TheEndingDrawsItsColourCyclesAndHidesItsSeventhSegmentsFirstFrames) {
  MovieSource src = TestMovieSource({64, 48, 15, {2, 2, 2, 2, 2, 2, 2, 2, 2}, 0});
  for (auto& seg : src.segments) {
    seg.palette[7] = 0x1234, seg.palette[8] = 0x4321;
    for (auto& frame : seg.frames) std::fill(frame.begin(), frame.end(), uint8_t{7});
  }
  std::fill(src.segments[7].frames[0].begin(), src.segments[7].frames[0].end(), uint8_t{8});  // never drawn
  Write(WriteMovie(src), "OUTRO16.AVX");
  const uint16_t cycle[3] = {0x0101, 0x0202, 0x0303};
  for (int i = 0; i < 3; ++i) {
    const std::vector<uint16_t> words = RawPictureWords(30, 30, cycle[i]);
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) PutLe16(bytes, w);
    Write(bytes, ("cykl" + std::to_string(i + 1) + ".bm").c_str());
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(Play((dir_ / "OUTRO16.AVX").string(), kMovieEnding), 0);
  testing::internal::GetCapturedStderr();
  std::vector<uint16_t> expected(14, 0x1234);  // segments 0 to 6
  // Segments 7 and 8: a cycle picture every frame (frame number modulo 3).
  for (uint16_t v : {cycle[1], cycle[2], cycle[1], cycle[2]}) expected.push_back(v);
  EXPECT_EQ(watch.shown, expected);
  // Segment 7's first frame went to the frame only: its colour never showed.
  EXPECT_EQ(watch.outside_cycles, std::vector<uint16_t>(18, 0x1234));
}

TEST_F(MoviePlayer, TheEndingPlaysWithoutAMissingCreditsPicture) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Play(Write(TestMovie({32, 16, 15, {4}, 0}), "OUTRO16.AVX"), kMovieEnding), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("credits.pbm is missing: the ending plays without its credits"), std::string::npos) << err;
  EXPECT_EQ(LastMovieReport().frames, 4);
  EXPECT_EQ(LastMovieReport().result, "finished");
}

}  // namespace
