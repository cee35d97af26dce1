// A small composed scene compared with a reference picture, pixel for pixel:
// background with a shadow, an unscaled sprite, a mirrored scaled sprite and
// text in both fonts. RD_UPDATE_GOLDEN=1 rewrites the reference.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "draw_fixtures.h"
#include "graphics/draw.h"
#include "graphics/screenshot.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "graphics/text.h"
#include "sprite_fixtures.h"
#include "text_test_util.h"
#include "golden_png.h"

namespace {

constexpr int kW = 200, kH = 120;
const std::string kReference = std::string(RD_TEST_DATA) + "/graphics/golden_scene.png";

std::vector<uint16_t> Background() {
  std::vector<uint16_t> bg = RawPictureWords(kW, kH, 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      bg[2 + y * kW + x] = static_cast<uint16_t>(((x * 31 / kW) << 11) | ((y * 63 / kH) << 5) | 12);
  return bg;
}

// A round 8-bit figure: rings of colours, transparent outside the circle.
std::vector<uint8_t> Figure(int w, int h) {
  std::vector<uint8_t> img = sprite_test::Pattern8(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = 2 * x - w, dy = 2 * y - h;
      bool inside = dx * dx * h * h + dy * dy * w * w < w * w * h * h;
      img[kImage8HeaderBytes + y * w + x] = inside ? static_cast<uint8_t>(2 * (1 + (x / 4 + y / 6) % 100)) : 0;
    }
  return img;
}

// Decoded reference pixels as RGB bytes; empty when the file cannot be read.
TEST(GoldenImage, ComposedSceneMatchesTheReference) {
  ASSERT_EQ(LoadFont(0, text_test::BuiltFont(0)), 0);
  ASSERT_EQ(LoadFont(1, text_test::BuiltFont(1)), 0);
  draw_test::ScopedSurface surface;
  ClearSprites();

  std::vector<uint16_t> bg = Background();
  std::vector<uint8_t> shadow = Figure(60, 20);  // the shadow mask under the figure
  ShadowScaled(45, 15, 0x5555, 1, 0, 0, shadow.data(), 16, kW, 125, 100, bg.data() + 2);
  SetSpriteBackground(bg.data());
  std::vector<uint16_t> box = sprite_test::Pattern(30, 24);
  for (int y = 8; y < 16; ++y)
    for (int x = 10; x < 20; ++x) box[2 + y * 30 + x] = 0;  // a window in it
  std::vector<uint8_t> figure = Figure(60, 90);
  int boxId = AddSprite(box.data(), 10, 16.0f, 0, 0, kCanvasRight, kCanvasBottom, 0);
  int figureId = AddSprite(figure.data(), 20, 0.75f, 0, 0, kCanvasRight, kCanvasBottom, 0);
  PutSprite(boxId, 20, 30, box.data(), 16.0f);
  PutSprite(figureId, 120, 40, figure.data(), -0.75f);
  ShowScreen(0);
  MoveSprite(boxId, 24, 34);  // a redraw over what is already there
  PrintText(8, 4, 0x0000, 0xFFE0, Surface().pitch, kSurfaceHeight, 0, Surface().pixels, "/2Rusk %d", 4);
  PrintText(8, 70, 0x0000, 0xFFFF, Surface().pitch, kSurfaceHeight, 1, Surface().pixels, "Za\x86\x92 g\x91\x9El\x91 ja\xa4\x8d \xa7\x9e Q %x", 0xBEEF);
  PrintTextShaded(8, 90, 8, 24, Surface().pitch, kSurfaceHeight, 0, Surface().pixels, "Sch\x94n %f", 2.5);

  std::string error;
  PngPixels pic{Surface().pixels, kW, kH, Surface().pitch, false, false};
  std::string written = std::string(RD_BINARY_DIR) + "/golden_scene_actual.png";
  ASSERT_TRUE(WritePng(written, pic, error)) << error;
  if (std::getenv("RD_UPDATE_GOLDEN")) {
    ASSERT_TRUE(WritePng(kReference, pic, error)) << error;
  }

  int rw = 0, rh = 0, aw = 0, ah = 0;
  std::vector<uint8_t> expected = ReadRgb(kReference, rw, rh);
  std::vector<uint8_t> actual = ReadRgb(written, aw, ah);
  ASSERT_FALSE(expected.empty()) << kReference << " is missing; run with RD_UPDATE_GOLDEN=1";
  ASSERT_EQ(rw, aw);
  ASSERT_EQ(rh, ah);
  int differing = 0;
  for (size_t i = 0; i < expected.size(); i += 3)
    if (expected[i] != actual[i] || expected[i + 1] != actual[i + 1] || expected[i + 2] != actual[i + 2])
      ++differing;
  EXPECT_EQ(differing, 0) << "pixels differ from " << kReference << "; see " << written;

  ClearSprites();
  UnloadFonts();
}

}  // namespace
