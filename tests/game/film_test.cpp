// Films: box placement, cues in the sound log, frames loaded once, the
// faults of one-frame films, unknown widths and empty merges.
#include <map>

#include "game/anima/film.h"
#include "game/session/session.h"
#include "talk_fixture.h"

using namespace talk_test;

namespace {

// The cues play on the headless device whose clock stands still: every
// sound of a film is still playing when the next cue comes.
class Film : public TalkTest {
 public:
  // Film "F" of the given frames, every picture w x h.
  static void AddFilm(std::vector<const char*> frames, int w, int h) {
    SceneTables& s = Scene();
    ::Film& f = s.film[static_cast<size_t>(s.film_count)];
    f = ::Film{};
    std::strcpy(f.name, "F");
    f.step = 2;
    f.first_frame = s.film_frame_count;
    f.frame_count = static_cast<int16_t>(frames.size());
    f.index = s.film_count++;
    for (const char* name : frames) {
      std::strcpy(s.film_frame[static_cast<size_t>(s.film_frame_count++)].image, name);
      ArchivePictures()[name] = RawPictureFile(w, h, 0x5555);
    }
  }
  static void AddCue(int frame, int effect) {
    for (FilmEffect& e : Scene().film_effect[0]) {
      if (e.frame >= 0) continue;
      e.frame = static_cast<int16_t>(frame);
      e.sound_index = static_cast<int16_t>(effect);
      e.value1 = 0;
      e.value2 = 50;
      return;
    }
  }
};

struct BoxCase {
  int x, y, w, h, scroll, left, top;
};
class FilmPlace : public testing::TestWithParam<BoxCase> {};

TEST_P(FilmPlace, StaysInTheView) {
  const BoxCase& c = GetParam();
  FilmBox box = PlaceFilmBox(c.x, c.y, c.w, c.h, c.scroll);
  EXPECT_EQ(box.x, c.left);
  EXPECT_EQ(box.y, c.top);
}

INSTANTIATE_TEST_SUITE_P(Films, FilmPlace,
                         testing::Values(BoxCase{320, 240, 200, 100, 0, 220, 190},
                                         BoxCase{700, 240, 200, 100, 100, 530, 190},  // right scroll edge
                                         BoxCase{320, 460, 200, 100, 0, 220, 370},    // bottom: 470 - height
                                         BoxCase{320, 10, 200, 100, 0, 220, 6},
                                         BoxCase{150, 240, 100, 100, 200, 206, 190}));  // left bound follows the scroll

TEST_F(Film, CuesFireInTableOrderWithTheirFrames) {
  AddFilm({"A.PBM", "B.PBM", "C.PBM"}, 100, 80);
  for (const char* name : {"A.SND", "B.SND", "C.SND", "D.SND"}) sound_fixture::AddEffect(name, 100);
  AddCue(3, 3);
  AddCue(1, 1);
  AddCue(0, 0);  // written before the first frame: plays with it
  AddCue(1, 2);
  RunFilm("F", 320, 240, 0);
  // Channel 0 plays on canals 1 and 2, each taking the next free canal of
  // its side; with all four busy the cue takes the canal it asks for.
  EXPECT_EQ(sound_fixture::Played(), (std::vector<std::string>{"B.SND 1 127", "B.SND 2 127", "A.SND 3 127", "A.SND 4 127",
                                                               "C.SND 1 127", "C.SND 2 127", "D.SND 1 127", "D.SND 2 127"}));
  EXPECT_EQ(LastFilm().frames_shown, 3);
  EXPECT_GE(host.pumps, 3);
  EXPECT_EQ(LastFilm().box.width, 108);  // the plain frame around the picture
  EXPECT_EQ(SpriteCount(), 0);           // the box is gone afterwards
}

TEST_F(Film, SameFrameTwiceIsLoadedOnce) {
  AddFilm({"A.PBM", "A.PBM", "B.PBM"}, 100, 80);
  RunFilm("F", 320, 240, 0);
  EXPECT_EQ(LastFilm().loads, 2);
}

TEST_F(Film, ShapedWindowByTheSecondFrameWidth) {
  AddFilm({"A.PBM", "B.PBM"}, 260, 100);
  RunFilmP("F", 320, 240, 2, 0);
  EXPECT_EQ(LastFilm().shape, 2);
}

TEST_F(Film, OneFrameOrUnknownWidthGetsAPlainBox) {
  AddFilm({"A.PBM"}, 260, 100);
  RunFilmP("F", 320, 240, 2, 0);
  EXPECT_EQ(LastFilm().shape, -1);
  EXPECT_EQ(LastFilm().frames_shown, 1);
  Scene().film_count = 0, Scene().film_frame_count = 0;
  AddFilm({"A.PBM", "B.PBM"}, 250, 100);
  RunFilmP("F", 320, 240, 3, 0);
  EXPECT_EQ(LastFilm().shape, -1);
}

// The plain box: the frame colour around the picture, the box colour where
// the picture is transparent; mirrored films reversed. Widths that are and
// are not a multiple of four.
TEST_F(Film, PlainBoxFillsTransparentPixelsAndFramesThePicture) {
  for (std::vector<uint16_t> row : {std::vector<uint16_t>{0, 0x1234, 0, 0, 0xFFFF},
                                    std::vector<uint16_t>{0x0001, 0, 0x8000, 0x7FFF, 0, 0, 0, 0xF000}}) {
    std::vector<uint16_t>& shown = host.film_box;
    for (int mode : {0, 1}) {
      shown.clear();
      Scene().film_count = 0, Scene().film_frame_count = 0;
      AddFilm({"A.BM"}, 1, 1);
      Bytes& picture = ArchivePictures()["A.BM"];
      picture = {static_cast<uint8_t>(row.size()), 0, 1, 0};
      for (uint16_t p : row) picture.push_back(static_cast<uint8_t>(p & 0xFF)), picture.push_back(static_cast<uint8_t>(p >> 8));
      RunFilm("F", 320, 240, mode);
      const int w = static_cast<int>(row.size()) + 2 * kFilmFrame;
      ASSERT_EQ(shown.size(), 2u + static_cast<size_t>(w) * (1 + 2 * kFilmFrame));
      EXPECT_EQ(shown[2], 0x8410);  // the frame's corner
      const uint16_t* middle = shown.data() + 2 + kFilmFrame * w;
      for (int col = 0; col < w; ++col) {
        int at = col - kFilmFrame;
        uint16_t want = 0x8410;
        if (at >= 0 && at < static_cast<int>(row.size())) {
          uint16_t p = row[static_cast<size_t>(mode ? static_cast<int>(row.size()) - 1 - at : at)];
          want = p ? p : 0x0841;
        }
        EXPECT_EQ(middle[col], want) << "mode " << mode << " column " << col;
      }
    }
  }
}

TEST_F(Film, GlobalFilmWithNothingMergedDoesNothing) {
  AddFilm({"A.PBM"}, 100, 100);
  RunFilm("F", 320, 240, 0);
  RunFilmP("F", 320, 240, 0, 1);
  EXPECT_FALSE(LastFilm().played);
  EXPECT_EQ(host.pumps, 2);  // only the scene film ran
}

TEST(FilmShapes, FilesRoundTripAndCutTheCorners) {
  for (int k = 0; k < kFilmShapes; ++k) {
    FilmShape shape;
    std::string error;
    ASSERT_TRUE(ParseFilmShape(MakeFilmShapeFile(k), shape, error)) << error;
    EXPECT_EQ(shape.width, kFilmShapeWidths[static_cast<size_t>(k)]);
    EXPECT_EQ(static_cast<int>(shape.margin.size()), shape.width / 8);
    EXPECT_GT(shape.margin.front(), shape.margin.back());
  }
  FilmShape shape;
  std::string error;
  std::vector<uint8_t> bad = MakeFilmShapeFile(0);
  bad.resize(10);
  EXPECT_FALSE(ParseFilmShape(bad, shape, error));
  EXPECT_NE(error.find("fewer margins"), std::string::npos);
  EXPECT_FALSE(ParseFilmShape(std::vector<uint8_t>{'X', 'M', 1, 0, 0, 0}, shape, error));
  FilmShape corner{4, {2, 1}, {}};
  std::vector<uint16_t> picture(2 + 16, 0x7777);
  picture[0] = 4, picture[1] = 4;
  CutFilmCorners(picture, corner);
  EXPECT_EQ(picture[2 + 0], 0);   // row 0, margin 2
  EXPECT_EQ(picture[2 + 1], 0);
  EXPECT_EQ(picture[2 + 2], 0);   // width 4: half the width at most
  EXPECT_EQ(picture[2 + 12], 0);  // mirrored bottom row
  EXPECT_EQ(picture[2 + 5], 0x7777);
}

// RUNFILM and RUNFILMP hide the pointer before the film plays; a global
// film that was never merged plays nothing and leaves it.
TEST_F(Film, FilmCommandsHideThePointer) {
  static std::vector<uint16_t> arrow = {1, 1, 0xFFFF};
  Session().pointer_sprite = static_cast<int16_t>(AddSprite(arrow.data(), 1000, kUnscaledMark, 0, 0, 1016, 480, 0));
  const auto pointer_y = [] { return SpriteAt(FindSprite(Session().pointer_sprite))->y; };
  AddFilm({"A.BM", "B.BM"}, 20, 10);
  for (const char* line : {"RUNFILM F 320 240 0", "RUNFILMP F 320 240 2", "RUNGLOBALFILMP NONE 320 240 0"}) {
    MoveSprite(Session().pointer_sprite, 100, 100);
    Load(std::string("[M] ") + line);
    ActiveMacro("M");
    Frames(1);
    EXPECT_EQ(pointer_y() >= kPointerHiddenY, std::string(line).find("GLOBAL") == std::string::npos) << line;
  }
  Session().pointer_sprite = -1;
}

}  // namespace
