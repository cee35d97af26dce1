// The anima player's own drawing: packed frames of type 8 elements, clips
// of FLX animas with their registrations, and the MIXING blend.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/anima/anima_player_local.h"
#include "graphics/draw.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "platform/bytes.h"
#include "graphics/surface.h"
#include "script_fixture.h"

using namespace script_test;

namespace {

constexpr uint16_t kSky = 0x001F, kRed = 0xF800, kGreen = 0x07E0, kWhite = 0xFFFF, kGrey = 0x8410;

void Put16(Bytes& out, int value) { PutLe16(out, static_cast<uint16_t>(value)); }

// An 8-bit picture header: size and a palette whose colour 1 is `colour`.
Bytes Header8(int w, int h, uint16_t colour) {
  Bytes out;
  Put16(out, w), Put16(out, h);
  out.resize(kImage8HeaderBytes, 0);
  StoreLe16(out.data() + kRawHeaderBytes + 2, colour);
  return out;
}

// A packed picture of w x h pixels of palette colour 1 (pixel byte 2), as one run.
Bytes Packed(int w, int h, uint16_t colour) {
  Bytes out = Header8(w, h, colour);
  out.push_back(3);  // bit 0 set: a run of byte 2
  out.push_back(static_cast<uint8_t>(w * h));
  return out;
}

// One clip frame: spans of (skip, pixels).
using Span = std::pair<int, std::vector<uint16_t>>;
Bytes Clip(int width, int height, const std::vector<std::vector<Span>>& frames) {
  Bytes out(4, 0);
  Put16(out, static_cast<int>(frames.size())), Put16(out, width), Put16(out, height);
  for (const auto& frame : frames) {
    Bytes body;
    for (const auto& [skip, pixels] : frame) {
      Put16(body, skip), Put16(body, static_cast<int>(pixels.size()));
      for (uint16_t p : pixels) Put16(body, p);
    }
    Put16(out, static_cast<int>(body.size())), Put16(out, 0);
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

class AnimaDrawing : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    LockWorkSurface();
    ClearSprites();
    SetSpriteOutline(false);
    Bytes& bg = Scene().background;
    bg.clear();
    Put16(bg, 640), Put16(bg, 480);
    for (int i = 0; i < 640 * 480; ++i) Put16(bg, kSky);
    SetSpriteBackground(bg.data());
  }
  void TearDown() override {
    ClearSprites();
    SetSpriteBackground(nullptr);
    UnlockWorkSurface();
    ScriptTest::TearDown();
  }
  // Element `name` at (x, y) with its sprite, and an anima on it.
  static int AddElementAnima(const char* name, int type, int x, int y, Bytes picture, float scale) {
    SceneTables& s = Scene();
    int e = s.element_count++;
    Element& el = s.element[static_cast<size_t>(e)];
    CopyText(el.name, name);
    el.type = static_cast<int16_t>(type), el.x = static_cast<int16_t>(x), el.y = static_cast<int16_t>(y);
    el.image = std::move(picture);
    el.picture = el.image.data();
    el.current_sprite = static_cast<int16_t>(AddSprite(el.picture, e, scale, 0, 0, 1016, 480, 0));
    int index = AddAnima(name, 1);
    Anima& a = s.anima[static_cast<size_t>(index)];
    a.frame0 = el.picture, a.element = static_cast<int16_t>(e), a.sprite = el.current_sprite;
    a.type = el.type, a.flx = std::strncmp(name, "FLX", 3) == 0;
    return index;
  }
  static void AddFrame(int anima, Bytes frame, int dx, int dy) {
    Anima& a = Scene().anima[static_cast<size_t>(anima)];
    a.offset[a.frames.size()] = {static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
    a.frames.push_back(std::move(frame));
    a.frame_count = static_cast<int16_t>(a.frames.size());
  }
  static const SpriteRecord& SpriteOf(int anima) {
    return *SpriteAt(FindSprite(Scene().anima[static_cast<size_t>(anima)].sprite));
  }
  static uint16_t Screen(int x, int y) { return Surface().pixels[y * Surface().pitch + x]; }
  // The clip picture the FLX anima's sprite shows, row by row.
  static std::vector<uint16_t> Shown(int anima) {
    const auto* p = static_cast<const uint16_t*>(SpriteOf(anima).image);
    return {p + 2, p + 2 + p[0] * p[1]};
  }
};

TEST_F(AnimaDrawing, PackedFramesOfAType8ElementShowAtTheirOffsets) {
  Bytes element = Header8(2, 2, kRed);
  element.insert(element.end(), 4 + 8, 2);  // unpacked pixels of colour 1, and the spare bytes
  int anima = AddElementAnima("LAMP", 8, 100, 50, element, 1.0f);
  AddFrame(anima, Packed(3, 2, kGreen), 3, 4);
  AddFrame(anima, Packed(1, 1, kWhite), -2, 0);
  Load("[M] ANIMA LAMP 0 0 1 - INC A");
  ActiveMacro("M"), Frames(1);

  AnimaSteps(1);  // frame 0: the element's own picture where the element stands
  EXPECT_EQ(SpriteOf(anima).x, 100);
  EXPECT_EQ(SpriteOf(anima).y, 50);
  EXPECT_EQ(Screen(101, 51), kRed);
  AnimaSteps(1);  // frame 1: unpacked into the frame buffer, at the offsets
  EXPECT_EQ(SpriteOf(anima).image, Scene().anima[static_cast<size_t>(anima)].frame_buffer.data());
  EXPECT_EQ(SpriteOf(anima).x, 103);
  EXPECT_EQ(SpriteOf(anima).y, 54);
  EXPECT_EQ(SpriteOf(anima).width, 3);
  EXPECT_EQ(Screen(105, 55), kGreen);
  EXPECT_EQ(Screen(101, 51), kSky);  // the old frame is gone
  AnimaSteps(1);
  EXPECT_EQ(SpriteOf(anima).x, 98);
  EXPECT_EQ(Screen(98, 50), kWhite);
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
}

TEST_F(AnimaDrawing, ABrokenPackedFrameIsNotShown) {
  Bytes element = Header8(1, 1, kRed);
  element.insert(element.end(), 1 + 8, 2);
  int anima = AddElementAnima("LAMP", 8, 10, 10, element, 1.0f);
  AddFrame(anima, Bytes{9, 0}, 0, 0);                 // no header
  AddFrame(anima, Packed(4000, 4000, kGreen), 0, 0);  // larger than any screen
  AddFrame(anima, Packed(40, 30, kGreen), 0, 0);      // the stream ends early: the rest is byte 0
  Load("[M] SHOWANIMAFRAME LAMP 1 SHOWANIMAFRAME LAMP 2 SHOWANIMAFRAME LAMP 3");
  ActiveMacro("M"), Frames(2);
  EXPECT_EQ(SpriteOf(anima).image, Scene().element[0].picture);
  EXPECT_LT(Scene().anima[0].frame_buffer.size(), 100000u);
  Frames(1);
  EXPECT_EQ(SpriteOf(anima).width, 40);
}

class Clips : public AnimaDrawing {
 protected:
  int MakeClipAnima() {
    int anima = AddElementAnima("FLXWAVE", 16, 200, 100, Bytes{4, 0, 1, 0, 0, 0, 0, 0}, 16.0f);
    // frame 0 whole; frame 1 changes the second pixel; frame 2 the first pixel of row 2
    AddFrame(anima, Clip(2, 2, {{{0, {kRed, kGreen, kRed, kGreen}}}, {{1, {kWhite}}}, {{2, {kGrey}}}}), 5, 6);
    return anima;
  }
};

TEST_F(Clips, AClipPlaysItsFramesOverEachOtherAndFiresItsRegistration) {
  int anima = MakeClipAnima();
  Load("[M] ACTIVEMACROANIMA GO FLXWAVE 1 1 ANIMA FLXWAVE 0 0 5 1 - INC A [GO] INC B");
  ActiveMacro("M"), Frames(2);
  AnimaSteps(1);
  EXPECT_EQ(Shown(anima), (std::vector<uint16_t>{kRed, kGreen, kRed, kGreen}));
  EXPECT_EQ(SpriteOf(anima).x, 205);
  EXPECT_EQ(SpriteOf(anima).y, 106);
  EXPECT_EQ(Screen(206, 106), kGreen);
  EXPECT_FALSE(Run("GO").active);
  AnimaSteps(1);
  EXPECT_EQ(Shown(anima), (std::vector<uint16_t>{kRed, kWhite, kRed, kGreen}));
  EXPECT_TRUE(Run("GO").active);
  EXPECT_TRUE(Play().anima[static_cast<size_t>(anima)].running);
  AnimaSteps(1);
  EXPECT_EQ(Shown(anima), (std::vector<uint16_t>{kRed, kWhite, kGrey, kGreen}));
  EXPECT_FALSE(Play().anima[static_cast<size_t>(anima)].running);  // mode 5 ends after the last frame
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
  EXPECT_EQ(Var("B"), 1);
}

TEST_F(Clips, ALoopedClipStartsOverOnAClearedPicture) {
  int anima = MakeClipAnima();
  Load("[M] ANIMA FLXWAVE 0 0 6 1 x");
  ActiveMacro("M"), Frames(1);
  AnimaSteps(3);
  AnimaSteps(2);
  EXPECT_EQ(Shown(anima), (std::vector<uint16_t>{kRed, kWhite, kRed, kGreen}));
  EXPECT_TRUE(Play().anima[static_cast<size_t>(anima)].running);
}

TEST_F(Clips, ATruncatedClipEndsInsteadOfReadingPastItsData) {
  int anima = MakeClipAnima();
  Bytes& clip = Scene().anima[static_cast<size_t>(anima)].frames[1];
  clip.resize(clip.size() - 3);  // the last frame is cut
  clip[4] = 50;                  // and the header claims 50 frames
  Load("[M] ANIMA FLXWAVE 0 0 5 1 - INC A");
  ActiveMacro("M"), Frames(1);
  AnimaSteps(3);
  EXPECT_FALSE(Play().anima[static_cast<size_t>(anima)].running);
  EXPECT_EQ(Shown(anima), (std::vector<uint16_t>{kRed, kWhite, kRed, kGreen}));
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
}

TEST(ClipFrames, SpansAreCutToThePictureAndTheFrame) {
  // width 3 stored, 2 drawn; a span running past the picture and one claiming more pixels than the frame holds
  Bytes clip = Clip(3, 2, {{{0, {1, 2, 3, 4, 5, 6, 7, 8}}}});
  clip.push_back(0);  // a stray byte after the frame
  std::vector<uint16_t> picture(4, 0);
  size_t offset = kFlxHeaderBytes;
  ASSERT_TRUE(anima_internal::DecodeClipFrame(clip, offset, 3, picture.data(), 2, 2));
  EXPECT_EQ(picture, (std::vector<uint16_t>{1, 2, 4, 5}));
  EXPECT_FALSE(anima_internal::DecodeClipFrame(clip, offset, 3, picture.data(), 2, 2));
  Bytes liar = Clip(2, 1, {{{0, {1}}}});
  liar[kFlxHeaderBytes + 6] = 9;  // the span claims 9 pixels
  offset = kFlxHeaderBytes;
  EXPECT_TRUE(anima_internal::DecodeClipFrame(liar, offset, 0, picture.data(), 2, 1));  // no width: nothing drawn
  offset = kFlxHeaderBytes;
  EXPECT_TRUE(anima_internal::DecodeClipFrame(liar, offset, 2, picture.data(), 2, 1));
  EXPECT_EQ(offset, liar.size());
}

TEST_F(Clips, AFadeOutReachesTheSceneAndAFadeInComesBack) {
  int anima = MakeClipAnima();
  Load("[M] ANIMA FLXWAVE 0 0 6 1 x MIXING 8 [N] MIXING -8");
  ActiveMacro("M"), Frames(2);
  std::vector<int> levels;
  for (int i = 0; i < 4; ++i) AnimaSteps(1), levels.push_back(Play().mix_level);
  EXPECT_EQ(levels, (std::vector<int>{8, 16, 24, 32}));
  EXPECT_FALSE(Play().mix_out);
  for (uint16_t p : Shown(anima)) EXPECT_EQ(p, kSky);  // level 32: only the scene
  ActiveMacro("N"), Frames(1);
  levels.clear();
  for (int i = 0; i < 5; ++i) AnimaSteps(1), levels.push_back(Play().mix_level);
  EXPECT_EQ(levels, (std::vector<int>{24, 16, 8, 0, 0}));
  EXPECT_FALSE(Play().mix_in);
  AnimaSteps(1);
  EXPECT_EQ(Shown(anima)[0], kRed);  // level 0: the clip as it is
}

TEST_F(AnimaDrawing, BlendMatchesAPerPixelReference) {
  const uint16_t picture[] = {3, 1, kRed, 0, kWhite};
  std::vector<uint16_t> out;
  for (int level : {0, 1, 16, 31, 32, 40, -5}) {
    zmieszaj(picture, 10, 10, level, out);
    int l = std::clamp(level, 0, 32);
    auto ref = [l](uint16_t a, uint16_t b) {
      uint16_t c = 0;
      for (auto [shift, mask] : {std::pair{11, 31}, std::pair{5, 63}, std::pair{0, 31}})
        c = static_cast<uint16_t>(c | ((((a >> shift) & mask) * (32 - l) + ((b >> shift) & mask) * l) / 32) << shift);
      return c;
    };
    EXPECT_EQ(out[2], ref(kRed, kSky)) << level;
    EXPECT_EQ(out[3], 0) << level;  // transparent stays transparent
    EXPECT_EQ(out[4], ref(kWhite, kSky)) << level;
  }
}

}  // namespace

namespace {

using Shadows = AnimaDrawing;

TEST_F(Shadows, ShadowByDarkensTheSceneUnderAPicturesOpaquePixels) {
  SceneTables& s = Scene();
  Element& tree = s.element[static_cast<size_t>(s.element_count++)];
  CopyText(tree.name, "TREE");
  tree.type = 16, tree.x = 50, tree.y = 60;
  for (int v : {2, 0, 1, 0}) tree.image.push_back(static_cast<uint8_t>(v));
  Put16(tree.image, kWhite), Put16(tree.image, 0);
  Load("[M] SHADOWBY TREE 10 0 16 SHADOWBY NOTHING 0 0 16");
  ActiveMacro("M"), Frames(1);
  const uint16_t* bg = reinterpret_cast<const uint16_t*>(s.background.data()) + 2;
  EXPECT_EQ(bg[60 * 640 + 60], DarkColour(kSky, 16));
  EXPECT_EQ(bg[60 * 640 + 61], kSky);  // under a transparent pixel
  EXPECT_EQ(Screen(60, 60), DarkColour(kSky, 16));
  Frames(1);
  EXPECT_TRUE(Traces("NOTHING"));
  EXPECT_EQ(bg[0], kSky);
}

}  // namespace
