// The composition's two paths give the same picture: a 5-6-5 work surface
// is composed in place, a 5-5-5 one (and the off-screen picture) through the
// composition buffer. Random scenes with the edge pass, clips, mirrored and
// scaled sprites and moves near and far are played on each path.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "draw_fixtures.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "random_runs.h"
#include "sprite_fixtures.h"

namespace {

constexpr int kScenes = rd_test::RandomRunLength(40);
// The off-screen picture is 700 by 300, so it covers only part of the surface, and its comparison
// is limited to that part.
constexpr int kOffscreenPitch = 700, kOffscreenRows = 300;

// One random scene: its pictures, sprites and the operations played on it.
class Scene {
 public:
  explicit Scene(unsigned seed) : seed_(seed) {}

  // Plays the scene on the locked surface (or into `offscreen`).
  void Play(std::vector<uint16_t>* offscreen) {
    // Reseeding at every Play gives the three plays of one seed the same numbers in the same
    // order, and so the same scene. The sequence of In calls must not depend on the path being
    // played.
    gen_.seed(seed_);
    ClearSprites();
    background_ = sprite_test::Pattern(In(60, 1016), In(60, 480));
    SetSpriteBackground(background_.data());
    if (offscreen) SetOffscreenPicture(offscreen->data(), kOffscreenPitch, kOffscreenRows);
    SetJointRedraw(In(0, 1) == 1);
    SetSpriteOutline(In(0, 1) == 1);
    // The previous images are freed only here, after ClearSprites has emptied the list; sprites
    // keep pointers to the pixel data.
    raws_.clear(), images8_.clear(), ids_.clear();
    raws_.reserve(kSprites), images8_.reserve(kSprites);
    for (int i = 0; i < kSprites; ++i) AddOne();
    for (int op = 0; op < 30; ++op) Step();
  }

 private:
  static constexpr int kSprites = 12;
  struct Shown {
    int id;
    const void* image;
    float scale;
  };

  // Both ends are included.
  int In(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }

  void AddOne() {
    // One time in four, the clip's right edge is a random column from 100 to 1100 instead of the
    // canvas edge.
    const int clipX2 = In(0, 3) ? kCanvasRight : In(100, 1100);
    if (In(0, 1)) {
      raws_.push_back(sprite_test::Pattern(In(1, 90), In(1, 90)));
      std::vector<uint16_t>& img = raws_.back();
      // After the two header words, each pixel is zeroed with a chance of 1 in 6, giving the
      // sprite transparent holes.
      for (size_t k = 2; k < img.size(); ++k)
        if (In(0, 5) == 0) img[k] = 0;
      ids_.push_back({AddSprite(img.data(), In(0, 50), 16.0f, 0, 0, clipX2, kCanvasBottom, 0), img.data(), 16.0f});
    } else {
      images8_.push_back(sprite_test::Pattern8(In(1, 120), In(1, 120)));
      // The magnitude is drawn from 0.1 to 2.0 and the sign is chosen at random, so mirrored
      // scaled sprites are included.
      float scale = std::uniform_real_distribution<float>(0.1f, 2.0f)(gen_) * (In(0, 1) ? -1 : 1);
      ids_.push_back({AddSprite(images8_.back().data(), In(0, 50), scale, 0, 0, clipX2, kCanvasBottom, 0),
                      images8_.back().data(), scale});
    }
    const Shown& s = ids_.back();
    PutSprite(s.id, In(-50, 700), In(-50, 480), s.image, s.scale);
  }

  void Step() {
    const Shown& s = ids_[In(0, kSprites - 1)];
    const SpriteRecord* r = SpriteAt(FindSprite(s.id));
    // Case 0 moves by at most 6 pixels, the near move. Case 1 jumps anywhere, the far move.
    switch (In(0, 5)) {
      case 0: MoveSprite(s.id, r->x + In(-6, 6), r->y + In(-6, 6)); break;
      case 1: MoveSprite(s.id, In(-50, 700), In(-50, 480)); break;
      case 2: HideSprite(s.id); break;
      case 3: ShowScreen(0); break;
      case 4: SetSpriteOutline(In(0, 1) == 1); break;
      default: {
        int x = In(-10, 700), y = In(-10, 480);
        RedrawRect(x, y, x + In(1, 300), y + In(1, 200), 0);
      }
    }
  }

  unsigned seed_;
  std::mt19937 gen_;
  std::vector<uint16_t> background_;
  std::vector<std::vector<uint16_t>> raws_;
  std::vector<std::vector<uint8_t>> images8_;
  std::vector<Shown> ids_;
};

std::vector<uint16_t> SurfacePicture() {
  return {Surface().pixels, Surface().pixels + static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight};
}

// Each seed plays three times: on 5-6-5 in place, on 5-5-5 through the buffer, and on 5-6-5 into
// the off-screen picture. Each in-place pixel converted with To555 must equal the buffered one.
// Within the off-screen's 700x300, it must also equal the off-screen pixel unchanged.
TEST(CompositionPaths, InPlaceAndBufferedPicturesAgree) {
  for (unsigned seed = 1; seed <= kScenes; ++seed) {
    std::vector<uint16_t> inPlace, buffered, offscreen(kOffscreenPitch * kOffscreenRows, 0);
    {
      draw_test::ScopedSurface surface(0);
      Scene(seed).Play(nullptr);
      inPlace = SurfacePicture();
    }
    {
      draw_test::ScopedSurface surface(1);
      Scene(seed).Play(nullptr);
      buffered = SurfacePicture();
    }
    {
      draw_test::ScopedSurface surface(0);
      Scene(seed).Play(&offscreen);
    }
    // The temporary Scene and its images are gone by now, so the list is emptied before any of its
    // sprites could be composed again.
    ClearSprites();
    for (size_t i = 0; i < inPlace.size(); ++i) {
      ASSERT_EQ(To555(inPlace[i]), buffered[i]) << "scene " << seed << " pixel " << i;
      const size_t x = i % kSurfaceWidth, y = i / kSurfaceWidth;
      if (x < kOffscreenPitch && y < kOffscreenRows) {
        ASSERT_EQ(inPlace[i], offscreen[y * kOffscreenPitch + x]) << "scene " << seed << " pixel " << i;
      }
    }
  }
}

}  // namespace
