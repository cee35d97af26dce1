// Element pictures and sprites through the graphics layer.
#include <gtest/gtest.h>

#include "game/session/scene_bringup.h"
#include "scene/scene_test_util.h"
#include "graphics/sprite.h"

using namespace scene_test;

namespace {

TEST(GraphicsServices, ElementSpritesOnTheSpriteList) {
  FreshScene();
  SceneServices services = Services();
  AddGraphicsServices(services);
  InstallSceneServices(services);
  ClearSprites();
  Bytes pbm(260, 0);
  pbm[0] = 2, pbm[2] = 2;
  for (uint8_t b : {2, 4, 6, 8}) pbm.push_back(b);
  MemoryArchivePut(Archive::Scene, "P.PBM", pbm);
  Bytes raw = {1, 0, 1, 0, 0xFF, 0xFF};
  MemoryArchivePut(Archive::Scene, "R.BM", raw);
  MemoryArchivePutText(Archive::Scene, "SC001.CCG",
                       "[grafiki] BG R.BM 16 5 6 1 0 0 0 0 0 0 0 0 0 P.PBM 8 7 8 0.5 0 0 0 0 0 0 0 0 0");
  LoadElements("SC001.CCG");
  const Element& packed = Scene().element[1];
  ASSERT_EQ(packed.image.size(), 4u + 268);
  EXPECT_EQ(packed.image[260], 2);
  EXPECT_EQ(packed.image[263], 8);
  NewMainSprites();
  ASSERT_EQ(SpriteCount(), 2);
  EXPECT_EQ(SpriteAt(0)->depth, 0);
  EXPECT_FLOAT_EQ(SpriteAt(0)->scale, 16.0f);
  EXPECT_FLOAT_EQ(SpriteAt(1)->scale, 0.5f);
  EXPECT_EQ(SpriteAt(1)->image, packed.picture);
  DelMainSprites();
  EXPECT_EQ(SpriteCount(), 0);
}

}  // namespace
