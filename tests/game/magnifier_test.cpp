// The magnifier of cursor mode 1: the scene under its lens, enlarged twice
// about the lens's centre, without the pointer itself.
#include <gtest/gtest.h>

#include <vector>

#include "builders.h"
#include "graphics/sprite.h"
#include "game/session/game_clock.h"

namespace {

// The background is larger than any lens position the tests use, except the corner case at (0, 0).
constexpr int kW = 1024, kH = 480;

class MagnifierTest : public ::testing::Test {
 protected:
  // Each background pixel gets its own Colour. Pixel data starts at word 2, after the width and
  // height words.
  void SetUp() override {
    ClearSprites();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) background_[2 + static_cast<size_t>(y) * kW + x] = Colour(x, y);
    SetSpriteBackground(background_.data());
  }
  void TearDown() override {
    ClearSprites();
    SetSpriteBackground(nullptr);
  }
  // A colour for every scene point (never 0).
  static uint16_t Colour(int x, int y) { return static_cast<uint16_t>(1 + (x & 0xFF) + ((y & 0x3F) << 9)); }
  // Reads pixel (x, y) of a picture, using its width from word 0.
  static uint16_t At(const uint16_t* img, int x, int y) { return img[2 + static_cast<size_t>(y) * img[0] + x]; }

  std::vector<uint16_t> background_ = RawPictureWords(kW, kH, 0);
  // The 32-by-32 frame picture is filled with 0x1234, so any pixel the lens does not cover keeps
  // that value.
  std::vector<uint16_t> frame_ = RawPictureWords(32, 32, 0x1234);
};

// The corner lies at (84, 84), so lens point (12, 12) shows scene point (96, 96). The lens is
// enlarged twice about that point: (14, 12) shows x 97, and (12, 6) shows y 96 - 3 = 93.
TEST_F(MagnifierTest, TheLensShowsTheSceneUnderItEnlargedTwice) {
  // The picture is drawn centred on the pointer (100, 100): its corner at (84, 84).
  const uint16_t* m = MagnifierPictureOf(frame_.data(), 100, 100);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m[0], 32);
  EXPECT_EQ(At(m, 12, 12), Colour(96, 96)) << "the lens's centre shows what lies under it";
  EXPECT_EQ(At(m, 14, 12), Colour(97, 96)) << "two pixels of the lens for one of the scene";
  EXPECT_EQ(At(m, 12, 6), Colour(96, 93));
  EXPECT_EQ(At(m, 0, 0), 0x1234) << "outside the lens the frame stays";
  EXPECT_EQ(At(m, 30, 30), 0x1234);
}

TEST_F(MagnifierTest, ThePointerAndTheFrameSpriteAreNotMagnified) {
  static std::vector<uint16_t> cover = RawPictureWords(64, 64, 0x7777);
  // The depth-2000 sprite covers scene points 70 to 133, including (94, 94). The depth-500 sprite
  // starts at 96, so (94, 94) lies outside it and shows the background, while (96, 96) shows the
  // sprite.
  const int pointer = AddSprite(cover.data(), 2000, 16.0f, 0, 0, kW, kH, 0);
  PutSprite(pointer, 70, 70, cover.data(), 16.0f);
  const int scenery = AddSprite(cover.data(), 500, 16.0f, 0, 0, kW, kH, 0);
  PutSprite(scenery, 96, 96, cover.data(), 16.0f);
  const uint16_t* m = MagnifierPictureOf(frame_.data(), 100, 100);
  EXPECT_EQ(At(m, 12, 12), 0x7777) << "the scene's sprites are under the lens";
  EXPECT_EQ(At(m, 8, 8), Colour(94, 94)) << "the pointer above the scene is not";
}

// Asking twice with the same pointer returns the same buffer. Moving to (204, 200) puts the corner
// at (188, 184), so lens point (12, 12) shows (200, 196), and the picture comes back in the other
// buffer.
TEST_F(MagnifierTest, AChangedPictureComesInTheOtherBuffer) {
  const uint16_t* first = MagnifierPictureOf(frame_.data(), 200, 200);
  EXPECT_EQ(MagnifierPictureOf(frame_.data(), 200, 200), first) << "the same scene: the same picture";
  const uint16_t* moved = MagnifierPictureOf(frame_.data(), 204, 200);
  EXPECT_NE(moved, first) << "a sprite showing the old picture is put again";
  EXPECT_EQ(At(moved, 12, 12), Colour(200, 196));
}

TEST_F(MagnifierTest, ATinyPictureHasNoLensAndTheViewsEdgeIsBlack) {
  const std::vector<uint16_t> tiny = RawPictureWords(8, 8, 0x1111);
  // An 8-by-8 picture is returned as it is, and null stays null.
  EXPECT_EQ(MagnifierPictureOf(tiny.data(), 100, 100), tiny.data());
  EXPECT_EQ(MagnifierPictureOf(nullptr, 100, 100), nullptr);
  // With the pointer at (0, 0) part of the lens reads outside the scene. Those pixels must be
  // 0x0001, not 0, so they never show as transparent.
  const uint16_t* m = MagnifierPictureOf(frame_.data(), 0, 0);  // the lens partly off the scene
  EXPECT_EQ(At(m, 4, 12), 0x0001) << "outside the scene the lens is dark, never a hole";
}

}  // namespace
