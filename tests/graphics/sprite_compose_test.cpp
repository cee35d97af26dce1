// Composition: what a redrawn rectangle holds, in both pixel formats.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/sprite_local.h"
#include "graphics/sprite.h"
#include "sprite_fixtures.h"

namespace {


class SpriteCompose : public sprite_test::SpriteListTest, public testing::WithParamInterface<int> {
 protected:
  SpriteCompose() : SpriteListTest(GetParam()) {}
  uint16_t Screen(uint16_t c) const { return GetParam() ? To555(c) : c; }

  // A scene: an unscaled sprite, a mirrored scaled one and a layer, overlapping.
  void Build() {
    plain = AddSprite(plainImage.data(), 10, 16.0f, 0, 0, 1016, 480, 0);
    scaled = AddSprite(scaledImage.data(), 20, 0.6f, 0, 0, 1016, 480, 0);
    layer = AddLayerSprite(layerImage.data(), 30, 16, 16, 0);
    PutSprite(plain, 30, 20, plainImage.data(), 16.0f);
    PutSprite(scaled, 41, 27, scaledImage.data(), -0.6f);
    PutSprite(layer, 60, 50, layerImage.data(), 16.0f);
  }
  std::vector<uint16_t> Window(int x1, int y1, int x2, int y2) const {
    std::vector<uint16_t> w;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) w.push_back(At(x, y));
    return w;
  }

  std::vector<uint16_t> plainImage = sprite_test::Pattern(24, 30);
  std::vector<uint8_t> scaledImage = sprite_test::Pattern8(50, 70);
  std::vector<uint16_t> layerImage = RawPictureWords(16, 16, 0x4208);
  int plain = -1, scaled = -1, layer = -1;
};

// Any rectangle redrawn piecewise gives the pixels of the full redraw.
TEST_P(SpriteCompose, PiecesMatchTheFullRedraw) {
  Build();
  ShowScreen(0);
  const std::vector<uint16_t> full = Window(0, 0, 120, 100);
  Mark();
  for (int y = 0; y < 100; y += 7)
    for (int x = 0; x < 120; x += 10) RedrawRect(x, y, x + 10, y + 7, 0);
  EXPECT_EQ(Window(0, 0, 120, 100), full);
}

TEST_P(SpriteCompose, LayersAndSpritesOverTheBackground) {
  Build();
  ShowScreen(0);
  EXPECT_EQ(At(0, 0), Screen(background[2]));
  EXPECT_EQ(At(30, 20), Screen(plainImage[2]));
  EXPECT_EQ(At(61, 51), Screen(0x4208));
  // The mirrored scaled sprite: its first drawn column shows the source's last.
  const SpriteRecord* s = SpriteAt(FindSprite(scaled));
  EXPECT_EQ(s->width, 30);
  EXPECT_EQ(s->stepWhole, -1);
}

TEST_P(SpriteCompose, ShowScreenLeavesOutSpritesAtOrAboveTheLevel) {
  Build();
  int top = AddSprite(plainImage.data(), 2500, 16.0f, 0, 0, 1016, 480, 0);
  PutSprite(top, 100, 80, plainImage.data(), 16.0f);
  ShowScreen(0);
  EXPECT_EQ(At(101, 81), Screen(background[2 + 81 * 320 + 101]));
  ShowScreen(600);
  EXPECT_EQ(At(101, 81), Screen(plainImage[2 + 1 * 24 + 1]));
}

TEST_P(SpriteCompose, EdgePassMixesTheSilhouetteOnly) {
  SetSpriteOutline(true);
  auto img = RawPictureWords(6, 6, 0xF800);
  img[2 + 2 * 6 + 2] = 0;  // a hole: its neighbours are edge pixels too
  int id = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  PutSprite(id, 20, 20, img.data(), 16.0f);
  auto bg = [&](int x, int y) { return background[2 + y * 320 + x]; };
  EXPECT_EQ(At(20, 20), Screen(MixHalf(0xF800, bg(20, 20))));
  EXPECT_EQ(At(25, 23), Screen(MixHalf(0xF800, bg(25, 23))));
  EXPECT_EQ(At(23, 22), Screen(MixHalf(0xF800, bg(23, 22))));  // next to the hole
  EXPECT_EQ(At(22, 22), Screen(bg(22, 22)));                   // the hole
  EXPECT_EQ(At(24, 24), Screen(0xF800));                       // inner pixel
  // Cut by the clip, the edge stays where the sprite's own edge is.
  SetSpriteClip(id, 0, 0, 23, 480);
  MoveSprite(id, 20, 20);
  EXPECT_EQ(At(22, 24), Screen(0xF800));
}

INSTANTIATE_TEST_SUITE_P(PixelFormats, SpriteCompose, testing::Values(0, 1));

}  // namespace
