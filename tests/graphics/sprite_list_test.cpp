/*
 * Tests the sprite list: depth order and id allocation, swapping neighbours, show, hide, delete
 * and drop, the rectangles redrawn by puts and moves, scale bounds, parked scene sprites, hit
 * reports, counter wrap and wild coordinates. Each test starts from SpriteListTest's empty list
 * over a 320x200 patterned background. Results are read either from the records through FindSprite
 * and SpriteAt, or from surface pixels. Mark fills the surface with the sentinel, so Touched and
 * AllTouched afterwards show exactly which pixels the following compositions wrote. Background
 * pixel (x, y) is background[2 + y * 320 + x], past the two header words.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/sprite.h"
#include "sprite_fixtures.h"

namespace {

using sprite_test::SpriteListTest;

// Lists the depths in stored order, index 0 first.
std::vector<int> Depths() {
  std::vector<int> d;
  for (int i = 0; i < SpriteCount(); ++i) d.push_back(SpriteAt(i)->depth);
  return d;
}

std::vector<int> Ids() {
  std::vector<int> d;
  for (int i = 0; i < SpriteCount(); ++i) d.push_back(SpriteAt(i)->id);
  return d;
}

// The list is kept in ascending depth and composed in that order, so later entries cover earlier
// ones. A new sprite of a depth already present goes before the older ones: b lands ahead of a and
// is drawn beneath it.
TEST_F(SpriteListTest, KeepsDepthOrderAndASameDepthSpriteGoesBehind) {
  auto red = RawPictureWords(8, 8, 0xF800), green = RawPictureWords(8, 8, 0x07E0);
  int a = AddSprite(red.data(), 5, 16.0f, 0, 0, 1016, 480, 0);
  int far = AddSprite(red.data(), 9, 16.0f, 0, 0, 1016, 480, 0);
  int near = AddSprite(red.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  int b = AddSprite(green.data(), 5, 16.0f, 0, 0, 1016, 480, 0);
  EXPECT_EQ(Depths(), (std::vector<int>{1, 5, 5, 9}));
  EXPECT_EQ(Ids(), (std::vector<int>{near, b, a, far}));
  PutSprite(a, 10, 10, red.data(), 16.0f);
  PutSprite(b, 12, 12, green.data(), 16.0f);
  // (14, 14) lies in both a [10, 18) and b [12, 20), so red covers green there. (19, 19) lies only
  // in b.
  EXPECT_EQ(At(14, 14), 0xF800);  // the older sprite stays in front
  EXPECT_EQ(At(19, 19), 0x07E0);
}

// Ids come from one counter shared by both add functions. A deleted id is not reused: after b is
// deleted, the next id is c + 1. Scale 16.0f gives a plain sprite. A layer takes the given width
// and extra value, and its clip is the whole canvas. A sprite added but never put reports 0 from
// IsSpriteShown, and an unknown id reports -1.
TEST_F(SpriteListTest, IdsComeFromACounterAndKindsFromTheScale) {
  auto img = RawPictureWords(4, 4, 1);
  int a = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 3);
  int b = AddSprite(img.data(), 1, 0.5f, 0, 0, 1016, 480, 0);
  int c = AddLayerSprite(img.data(), 1, 30, 40, 7);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, b + 1);
  DelSprite(b);
  EXPECT_EQ(FindSprite(b), -1);
  EXPECT_EQ(AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0), c + 1);
  EXPECT_EQ(SpriteAt(FindSprite(a))->kind, kSpriteKindPlain);
  EXPECT_EQ(SpriteAt(FindSprite(a))->flag, 3);
  const SpriteRecord* layer = SpriteAt(FindSprite(c));
  EXPECT_EQ(layer->kind, kSpriteKindLayer);
  EXPECT_EQ(layer->width, 30);
  EXPECT_EQ(layer->extra, 7);
  EXPECT_EQ(layer->clipX2, kCanvasRight);
  EXPECT_EQ(layer->clipY2, kCanvasBottom);
  EXPECT_EQ(IsSpriteShown(a), 0);
  EXPECT_EQ(IsSpriteShown(12345), -1);
}

// Once kMaxSprites entries exist, both add functions return -1 and the count does not grow.
TEST_F(SpriteListTest, FullListRefusesANewSprite) {
  auto img = RawPictureWords(4, 4, 1);
  for (int i = 0; i < kMaxSprites; ++i) ASSERT_GE(AddSprite(img.data(), i, 16.0f, 0, 0, 1016, 480, 0), 0);
  EXPECT_EQ(AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0), -1);
  EXPECT_EQ(AddLayerSprite(img.data(), 1, 4, 4, 0), -1);
  EXPECT_EQ(SpriteCount(), kMaxSprites);
}

TEST_F(SpriteListTest, BackAndFrontSwapNeighboursButNotAtTheEnds) {
  auto img = RawPictureWords(4, 4, 1);
  int s[4];
  for (int i = 0; i < 4; ++i) s[i] = AddSprite(img.data(), 10 * (i + 1), 16.0f, 0, 0, 1016, 480, 0);
  const std::vector<int> start = Ids();
  struct Case {
    void (*op)(int);
    int sprite;
    std::vector<int> ids;
  } cases[] = {
      {SpriteBack, 0, start},   // the first sprite has nothing behind it
      {SpriteFront, 3, start},  // the last two never move forward
      {SpriteFront, 2, start},
      {SpriteFront, 1, {s[0], s[2], s[1], s[3]}},
      {SpriteBack, 1, {s[0], s[1], s[2], s[3]}},
      {SpriteBack, 3, {s[0], s[1], s[3], s[2]}},
  };
  // The cases run in order on one list, so each expected order builds on the one before. Once s[1]
  // has moved forward, SpriteBack on s[1] restores the start, and SpriteBack on s[3] then swaps
  // the last two.
  for (const Case& c : cases) {
    c.op(s[c.sprite]);
    EXPECT_EQ(Ids(), c.ids) << c.sprite;
    EXPECT_EQ(Depths(), (std::vector<int>{10, 20, 30, 40}));  // depths travel with places
  }
}

// The put and hide at (10, 10) give the sprite an old rectangle before each loop. In both joint
// modes, a put on a hidden sprite redraws only the new 20x10 rectangle [100, 120) x [50, 60). The
// untouched pixels (99, 50) and (100, 60) check its left and bottom edges.
TEST_F(SpriteListTest, PutOnAHiddenSpriteShowsItAndRedrawsOnlyItsNewRectangle) {
  auto img = RawPictureWords(20, 10, 0x001F);
  int id = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  PutSprite(id, 10, 10, img.data(), 16.0f);
  HideSprite(id);
  for (bool joint : {false, true}) {
    SetJointRedraw(joint);
    HideSprite(id);
    Mark();
    PutSprite(id, 100, 50, img.data(), 16.0f);
    EXPECT_EQ(IsSpriteShown(id), 1);
    EXPECT_TRUE(AllTouched(100, 50, 120, 60));
    EXPECT_TRUE(AllTouched(10, 10, 30, 20, false));  // its old place is not redrawn
    EXPECT_FALSE(Touched(99, 50));
    EXPECT_FALSE(Touched(100, 60));
    EXPECT_EQ(At(105, 55), 0x001F);
  }
}

// Each case puts the sprite at (40, 40) before Mark, so only the move's own redraw is seen. For dy
// > 0, the pixel (40, 49 + dy) is outside the old rows [40, 50) and outside the new columns
// starting at 40 + dx. It is redrawn only when the bounding union is drawn.
TEST_F(SpriteListTest, MovesRedrawOneUnionOrTwoRectangles) {
  auto img = RawPictureWords(20, 10, 0x001F);
  int id = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  struct Case {
    bool joint;
    int dx, dy;
    bool cornerRedrawn;  // a pixel of the union that lies in neither rectangle
  } cases[] = {
      {true, 10, 5, true},     // short move: the union once
      {true, 20, 10, true},    // exactly its size is still short
      {true, 21, 10, false},   // far: two rectangles
      {true, 40, 30, false},
      {false, 10, 5, false},   // without the joint switch always two
  };
  for (const Case& c : cases) {
    SetJointRedraw(c.joint);
    PutSprite(id, 40, 40, img.data(), 16.0f);
    Mark();
    MoveSprite(id, 40 + c.dx, 40 + c.dy);
    EXPECT_TRUE(AllTouched(40, 40, 60, 50)) << c.dx;                          // old
    EXPECT_TRUE(AllTouched(40 + c.dx, 40 + c.dy, 60 + c.dx, 50 + c.dy)) << c.dx;  // new
    EXPECT_EQ(Touched(40, 49 + c.dy), c.cornerRedrawn) << c.dx;
    EXPECT_EQ(At(40 + c.dx, 40 + c.dy), 0x001F);
    EXPECT_EQ(At(40, 40), background[2 + 40 * 320 + 40]);
  }
}

// The 40x40 sprite reaches well past its clip [10, 30) x [12, 36), yet the put and the move write
// only inside the clip. The four checks cover the bands left, right, below and above it.
TEST_F(SpriteListTest, RedrawRectanglesStayInsideTheClip) {
  auto img = RawPictureWords(40, 40, 0x07E0);
  int id = AddSprite(img.data(), 1, 16.0f, 10, 12, 30, 36, 0);
  Mark();
  PutSprite(id, 0, 0, img.data(), 16.0f);
  MoveSprite(id, 4, 2);
  EXPECT_TRUE(AllTouched(10, 12, 30, 36));
  EXPECT_TRUE(AllTouched(0, 0, 10, 60, false));
  EXPECT_TRUE(AllTouched(30, 0, 60, 60, false));
  EXPECT_TRUE(AllTouched(10, 36, 30, 60, false));
  EXPECT_TRUE(AllTouched(10, 0, 30, 12, false));
}

// Half scale turns the 100x200 source into 50x100, with a source step of 2 whole and 0 fraction. A
// negative scale mirrors by negating the step.
TEST_F(SpriteListTest, ScaledSpriteOfHalfScale) {
  auto img = sprite_test::Pattern8(100, 200);
  int id = AddSprite(img.data(), 1, 0.5f, 0, 0, 1016, 480, 0);
  EXPECT_EQ(SpriteAt(FindSprite(id))->kind, kSpriteKindScaled);
  PutSprite(id, 0, 0, img.data(), 0.5f);
  const SpriteRecord* s = SpriteAt(FindSprite(id));
  EXPECT_EQ(s->width, 50);
  EXPECT_EQ(s->height, 100);
  EXPECT_EQ(s->stepWhole, 2);
  EXPECT_EQ(s->stepFrac, 0);
  PutSprite(id, 0, 0, img.data(), -0.5f);  // mirrored
  EXPECT_EQ(SpriteAt(FindSprite(id))->stepWhole, -2);
  // The unscaled mark on a shown scaled sprite keeps the scale of its step.
  PutSprite(id, 0, 0, img.data(), 16.0f);
  EXPECT_EQ(SpriteAt(FindSprite(id))->width, 50);
  HideSprite(id);
  PutSprite(id, 0, 0, img.data(), 16.0f);  // hidden: back to full size
  // On a hidden sprite, the unscaled mark restores the source size and a step of 1.
  EXPECT_EQ(SpriteAt(FindSprite(id))->width, 100);
  EXPECT_EQ(SpriteAt(FindSprite(id))->stepWhole, 1);
}

// Zero, near-zero, huge, negative huge and NaN scales all leave the width within kMaxSpriteScale
// times the source width and a step that is not zero.
TEST_F(SpriteListTest, WildScalesAreBounded) {
  auto img = sprite_test::Pattern8(100, 200);
  int id = AddSprite(img.data(), 1, 0.5f, 0, 0, 1016, 480, 0);
  for (float scale : {0.0f, 1e-9f, 1e9f, -1e9f, std::numeric_limits<float>::quiet_NaN()}) {
    PutSprite(id, 0, 0, img.data(), scale);
    const SpriteRecord* s = SpriteAt(FindSprite(id));
    EXPECT_LE(s->width, 100 * kMaxSpriteScale) << scale;
    EXPECT_NE(s->stepWhole | s->stepFrac, 0) << scale;
  }
}

// Hide and delete both redraw the sprite's rectangle, so the background shows again. ShowSprite
// draws it back at the same place.
TEST_F(SpriteListTest, HideAndDeleteRedrawWithoutTheSprite) {
  auto img = RawPictureWords(10, 10, 0x001F);
  int id = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  PutSprite(id, 20, 20, img.data(), 16.0f);
  HideSprite(id);
  EXPECT_EQ(At(25, 25), background[2 + 25 * 320 + 25]);
  ShowSprite(id);
  EXPECT_EQ(At(25, 25), 0x001F);
  DelSprite(id);
  EXPECT_EQ(At(25, 25), background[2 + 25 * 320 + 25]);
  EXPECT_EQ(SpriteCount(), 0);
  int again = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  PutSprite(again, 20, 20, img.data(), 16.0f);
  DropSprite(again);  // no redraw: the picture stays
  EXPECT_EQ(At(25, 25), 0x001F);
}

// The sprites at depths 100 and 200 are parked, the hidden one included, while the layer and the
// depth-2000 sprite keep their places. Restoring brings back each remembered y, and the hidden
// sprite stays hidden.
TEST_F(SpriteListTest, SceneSpritesParkOffScreenAndComeBack) {
  auto img = RawPictureWords(10, 10, 0x001F);
  int scene = AddSprite(img.data(), 100, 16.0f, 0, 0, 1016, 480, 0);
  int hidden = AddSprite(img.data(), 200, 16.0f, 0, 0, 1016, 480, 0);
  int layer = AddLayerSprite(img.data(), 300, 10, 10, 0);
  int pointer = AddSprite(img.data(), 2000, 16.0f, 0, 0, 1016, 480, 0);
  for (int id : {scene, layer, pointer}) PutSprite(id, 20, 30, img.data(), 16.0f);
  PutSprite(hidden, 50, 60, img.data(), 16.0f);
  HideSprite(hidden);
  HideSceneSprites();
  EXPECT_EQ(SpriteAt(FindSprite(scene))->y, kParkedSpriteY);
  EXPECT_EQ(SpriteAt(FindSprite(hidden))->y, kParkedSpriteY);
  EXPECT_EQ(IsSpriteShown(hidden), 0);
  EXPECT_EQ(SpriteAt(FindSprite(layer))->y, 30);
  EXPECT_EQ(SpriteAt(FindSprite(pointer))->y, 30);
  HideSceneSprites();  // twice keeps the first remembered places
  RestoreSceneSprites();
  EXPECT_EQ(SpriteAt(FindSprite(scene))->y, 30);
  EXPECT_EQ(SpriteAt(FindSprite(hidden))->y, 60);
  EXPECT_EQ(IsSpriteShown(hidden), 0);
}

// After moving is put at (12, 12), covering [12, 22), the list holds the sprites composed with it:
// under [10, 20) and over [14, 24), in list order. Away, at x 200, is left out, and so is moving
// itself.
TEST_F(SpriteListTest, RedrawCollectsTheSpritesDrawnWithTheCurrentOne) {
  auto img = RawPictureWords(10, 10, 0x001F);
  int under = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  int away = AddSprite(img.data(), 2, 16.0f, 0, 0, 1016, 480, 0);
  int moving = AddSprite(img.data(), 3, 16.0f, 0, 0, 1016, 480, 0);
  int over = AddSprite(img.data(), 4, 16.0f, 0, 0, 1016, 480, 0);
  PutSprite(under, 10, 10, img.data(), 16.0f);
  PutSprite(away, 200, 10, img.data(), 16.0f);
  PutSprite(over, 14, 14, img.data(), 16.0f);
  PutSprite(moving, 12, 12, img.data(), 16.0f);
  std::vector<int> ids(RedrawnSprites().begin(), RedrawnSprites().end());
  EXPECT_EQ(ids, (std::vector<int>{under, over}));
}

// While the off-screen picture is set, compositions go into the 64-pitch, 48-row picture and the
// surface keeps its sentinel. Only the part of [60, 70) x [40, 50) inside the picture is written,
// so row 39 keeps 0x1234. TakeScreenChanged reports the change once and then reads false.
TEST_F(SpriteListTest, OffscreenPictureTakesTheCompositions) {
  auto img = RawPictureWords(10, 10, 0x001F);
  std::vector<uint16_t> picture(64 * 48, 0x1234);
  int id = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  Mark();
  SetOffscreenPicture(picture.data(), 64, 48);
  PutSprite(id, 60, 40, img.data(), 16.0f);  // partly outside the picture
  SetOffscreenPicture(nullptr, 0, 0);
  EXPECT_TRUE(AllTouched(0, 0, 100, 100, false));
  EXPECT_EQ(picture[45 * 64 + 62], 0x001F);
  EXPECT_EQ(picture[39 * 64 + 62], 0x1234);
  EXPECT_TRUE(TakeScreenChanged());
  EXPECT_FALSE(TakeScreenChanged());
}

}  // namespace

namespace {

// 0xBAD stays only if no entry for the pointer is reported. The 4x4 pointer at (48, 48) covers
// [48, 52) and overlaps the box at [50, 70), so it reports the box's colour. At (46, 46) it covers
// [46, 50) and reports 0, as it does at (10, 10) over background alone.
TEST_F(SpriteListTest, HitPutReportsWhatLiesUnderThePointer) {
  auto box = RawPictureWords(20, 20, 0x001F), arrow = RawPictureWords(4, 4, 0xFFFF);
  int figure = AddSprite(box.data(), 10, 16.0f, 0, 0, 1016, 480, 0);
  int pointer = AddSprite(arrow.data(), 2000, 16.0f, 0, 0, 1016, 480, 0);
  PutSprite(figure, 50, 50, box.data(), 16.0f);
  struct Case {
    int x, y;
    uint16_t pointerHit;
  } cases[] = {{10, 10, 0}, {55, 55, 0x001F}, {48, 48, 0x001F}, {46, 46, 0}};
  for (const Case& c : cases) {
    PutSpriteHit(pointer, c.x, c.y, arrow.data(), 16.0f);
    uint16_t hit = 0xBAD;
    for (const SpriteHit& h : SpriteHits())
      if (h.id == pointer) hit = h.hit;
    EXPECT_EQ(hit, c.pointerHit) << c.x;
    // The pointer is drawn at its place in every case.
    EXPECT_EQ(At(c.x + 1, c.y + 1), 0xFFFF);
  }
  // The picture is the ordinary composition's.
  PutSpriteHit(pointer, 66, 66, arrow.data(), 16.0f);
  std::vector<uint16_t> viaHit;
  for (int y = 40; y < 80; ++y)
    for (int x = 40; x < 80; ++x) viaHit.push_back(At(x, y));
  PutSprite(pointer, 66, 66, arrow.data(), 16.0f);
  std::vector<uint16_t> plain;
  for (int y = 40; y < 80; ++y)
    for (int x = 40; x < 80; ++x) plain.push_back(At(x, y));
  EXPECT_EQ(viaHit, plain);
}

}  // namespace

namespace {

// More than 0x8000 adds force the id counter to wrap. The two sprites kept alive must never have
// their ids handed out again. DropSprite removes each new sprite without a redraw, so the count
// ends at the two.
TEST_F(SpriteListTest, IdsAfterTheCounterWrapsSkipLivingSprites) {
  auto img = RawPictureWords(4, 4, 1);
  int pointer = AddSprite(img.data(), 2000, 16.0f, 0, 0, 1016, 480, 0);
  int frame = AddSprite(img.data(), 1999, 16.0f, 0, 0, 1016, 480, 0);
  for (int i = 0; i < 0x8000 + 4; ++i) {
    int id = AddSprite(img.data(), 5, 16.0f, 0, 0, 1016, 480, 0);
    ASSERT_GE(id, 0);
    ASSERT_NE(id, pointer);
    ASSERT_NE(id, frame);
    DropSprite(id);
  }
  EXPECT_EQ(SpriteCount(), 2);
}

}  // namespace

namespace {

// Wild corners, clips and rectangles draw nothing outside the surface (the
// sanitizers watch the buffers).
TEST_F(SpriteListTest, WildPlacesStayInsideTheBuffers) {
  auto img = RawPictureWords(40, 30, 0x001F);
  auto img8 = sprite_test::Pattern8(60, 80);
  SetSpriteOutline(true);
  int plain = AddSprite(img.data(), 1, 16.0f, 0, 0, 1016, 480, 0);
  int scaled = AddSprite(img8.data(), 2, 0.7f, 0, 0, 0xFFFF, 0xFFFF, 0);
  // This clip's left and top exceed its right and bottom.
  int odd = AddSprite(img.data(), 3, 16.0f, 500, 400, 100, 50, 0);  // x1 > x2
  const int places[][2] = {{-500, -500}, {-20, -10}, {1000, 470}, {2000, 900},
                           {100000, -100000}, {-32768, 32767}, {300, 200}};
  for (const auto& p : places) {
    PutSprite(plain, p[0], p[1], img.data(), 16.0f);
    PutSprite(scaled, p[0], p[1], img8.data(), -0.7f);
    PutSprite(odd, p[0], p[1], img.data(), 16.0f);
    RedrawRect(p[0], p[1], p[0] + 3, p[1] + 1, 1);
  }
  // One redraw rectangle far larger than the surface in every direction.
  RedrawRect(-100000, -100000, 100000, 100000, 1);
  ShowScreen(30000);
  // With no background, redraws fill black. After this, (299, 199) reads 0 while the sprites last
  // put at (300, 200) still show at (301, 201).
  SetSpriteBackground(nullptr);
  ShowScreen(0);
  RedrawRect(1020, 0, 1030, 10, 0);
  EXPECT_NE(At(301, 201), 0);  // the last place is drawn (on black, without background)
  EXPECT_EQ(At(299, 199), 0);
}

}  // namespace
