// The element commands (HIDEE, SHOWE, SETPOSITIONE, SETPOSITIONEV, MOVEE,
// MOVEEP, EOVERE) played through the real frame loop: the element's place in
// the scene's table and its sprite in the dump of the last frame.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "builders.h"
#include "game/frames_fixture.h"
#include "scene/scene.h"

namespace {

// Two plain elements: BOX at (200, 100), LAMP (drawn later, so in front) at (400, 100).
constexpr const char* kElements =
    "[elementy]\n"
    "BOX.BM 16 200 100 1.0 0 0 0 30 0 30 30 0 30\n"
    "LAMP.BM 16 400 100 1.0 0 0 0 20 0 20 20 0 20\n";

struct ElementCase {
  const char* name;
  const char* lines;  // INIT's
  int x, y;           // BOX in the scene's table
  int sprite_x, sprite_y;
  bool shown;
  bool over_lamp;     // BOX's sprite in front of LAMP's
};

// Cases print as their names.
void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

class ElementLines : public frames_test::ScriptFrames, public testing::WithParamInterface<ElementCase> {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    scene_config_ = frames_test::SceneWith(kElements);
    scene_files_ = {{"BOX.BM", RawPictureFile(30, 30, 0x07E0)}, {"LAMP.BM", RawPictureFile(20, 20, 0xF800)}};
  }
  static const Element& Named(const char* name) {
    for (int i = 0; i < Scene().element_count; ++i) {
      const Element& e = Scene().element[static_cast<size_t>(i)];
      if (std::strcmp(e.name, name) == 0) return e;
    }
    ADD_FAILURE() << "no element " << name;
    return Scene().element[0];
  }
};

TEST_P(ElementLines, PlaceAndShowTheElement) {
  const ElementCase& k = GetParam();
  const frames_test::Played run = Play(std::string("[INIT]\n") + k.lines + "\n", 20);
  const Element& box = Named("BOX.BM");
  EXPECT_EQ(box.x, k.x);
  EXPECT_EQ(box.y, k.y);
  const nlohmann::json sprite = frames_test::SpriteOf(run.dump, box.current_sprite);
  const nlohmann::json lamp = frames_test::SpriteOf(run.dump, Named("LAMP.BM").current_sprite);
  ASSERT_FALSE(sprite.is_null());
  ASSERT_FALSE(lamp.is_null());
  EXPECT_EQ(sprite["x"], k.sprite_x);
  EXPECT_EQ(sprite["y"], k.sprite_y);
  EXPECT_EQ(sprite["shown"], k.shown);
  EXPECT_EQ(sprite["depth"].get<int>() > lamp["depth"].get<int>(), k.over_lamp);
}

const ElementCase kElementCases[] = {
    {"AsTheSceneDescribesIt", "DONOTHING 1", 200, 100, 200, 100, true, false},
    {"HideE", "HIDEE BOX.BM", 200, 100, 200, 100, false, false},
    {"ShowEAfterHideE", "HIDEE BOX.BM\nSHOWE BOX.BM", 200, 100, 200, 100, true, false},
    {"SetPositionE", "SETPOSITIONE BOX.BM 120 60", 120, 60, 120, 60, true, false},
    {"SetPositionEFromVariables", "LET A 90\nLET B 33\nSETPOSITIONE BOX.BM *A *B", 90, 33, 90, 33, true, false},
    {"SetPositionEV", "SETPOSITIONEV BOX.BM 50 70", 50, 70, 50, 70, true, false},
    {"MoveEMovesItsSprite", "MOVEE BOX.BM 10 -5\nMOVEE BOX.BM 10 -5", 220, 90, 220, 90, true, false},
    {"MoveEPLeavesItsSprite", "MOVEEP BOX.BM 10 -5", 210, 95, 200, 100, true, false},
    {"EOverE", "EOVERE BOX.BM LAMP.BM", 200, 100, 200, 100, true, true},
};
INSTANTIATE_TEST_SUITE_P(Played, ElementLines, testing::ValuesIn(kElementCases), frames_test::CaseName());

}  // namespace
