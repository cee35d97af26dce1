// Golden pictures: a talking face panel (frame, face, mouth, eyes) and a
// shaped film box, compared pixel for pixel with the stored references.
// RD_UPDATE_GOLDEN=1 rewrites the references.
#include <png.h>

#include <cstdlib>

#include "game/anima/film.h"
#include "graphics/screenshot.h"
#include "talk_fixture.h"
#include "golden_png.h"

using namespace talk_test;

namespace {

// A picture with a gradient and a round hole, so mirroring and cutting show.
Bytes Gradient(int w, int h, int seed) {
  Bytes b = RawPictureFile(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = 2 * x - w, dy = 2 * y - h;
      bool hole = dx * dx + dy * dy < (w * w) / 16;
      uint16_t c = hole ? 0 : static_cast<uint16_t>(((x * 31 / w) << 11) | (((y + seed) * 63 / h % 64) << 5) | (seed & 31));
      StoreLe16(b.data() + 4 + 2 * (static_cast<size_t>(y) * w + x), c);
    }
  return b;
}

void ExpectGolden(const std::vector<uint16_t>& raw, const std::string& name) {
  ExpectGoldenPicture(raw, "talk", name);
}

TEST_F(TalkTest, GoldenFacePanel) {
  Face& f = Scene().face[2];
  f = Face{};
  f.face = Gradient(110, 120, 3);
  f.mouth = {40, 90};
  f.eyes = {30, 40};
  for (int m = 0; m < kFaceMouths; ++m) f.mouth_image[static_cast<size_t>(m)] = Gradient(30, 12 + 2 * m, 10 * m);
  for (int e = 0; e < kFaceEyes; ++e) f.eye[static_cast<size_t>(e)] = Gradient(50, 10 + 3 * e, 20 + e);
  Scene().face_count = 3;
  ShowFaceP(2, 'L', 0);  // the left panel mirrors
  int talk = AddTalk(1, "ma");
  StartTalk(talk, 1, -10, RateFactor::kTalk, -1);
  LetTalkingP();
  LetTalkingP();
  ExpectGolden(TalkState().panel[0].image, "face_panel.png");
}

TEST_F(TalkTest, GoldenFilmBox) {
  host.film_box.clear();
  ArchivePictures()["A.PBM"] = Gradient(260, 120, 'A');
  ArchivePictures()["B.PBM"] = Gradient(260, 120, 'B');
  SceneTables& s = Scene();
  s.film[0] = ::Film{};
  std::strcpy(s.film[0].name, "F");
  s.film[0].step = 1;
  s.film[0].frame_count = 2;
  s.film_count = 1;
  s.film_frame_count = 2;
  std::strcpy(s.film_frame[0].image, "A.PBM");
  std::strcpy(s.film_frame[1].image, "B.PBM");
  RunFilmP("F", 320, 240, 3, 0);  // mirrored, shaped window 2 (260 pixels)
  EXPECT_EQ(LastFilm().shape, 2);
  ExpectGolden(host.film_box, "film_box.png");
}

}  // namespace
