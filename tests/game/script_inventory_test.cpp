// The inventory and pointer commands (HAVETOOL, NOHAVETOOL, ITEMPRESENT,
// TAKE, MOUSETOTOOL, CURSORAS, NOHAVEGUN) played through the real frame
// loop: the carried objects, the pointer's mode and the taken element's
// sprite in the dump of the last frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "builders.h"
#include "game/frames_fixture.h"
#include "game/screens/pointing.h"
#include "scene/scene.h"

namespace {

using frames_test::Expected;
using frames_test::Is;

// Two objects lying in the scene.
constexpr const char* kElements =
    "[elementy]\n"
    "KEY.BM 16 200 300 1.0 0 200 300 220 300 220 320 200 320\n"
    "COIN.BM 16 300 300 1.0 0 300 300 320 300 320 320 300 320\n";

struct InventoryCase {
  const char* name;
  const char* lines;  // INIT's
  std::vector<std::string> carried;  // in slot order
  int cursor_mode;
  bool key_shown;  // KEY.BM's sprite in the scene
  std::vector<Expected> expected;
};

// Cases print as their names.
void PrintTo(const InventoryCase& c, std::ostream* os) { *os << c.name; }

class InventoryLines : public frames_test::ScriptFrames, public testing::WithParamInterface<InventoryCase> {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    scene_config_ = frames_test::SceneWith(kElements);
    scene_files_ = {{"KEY.BM", RawPictureFile(20, 20, 0xFFE0)}, {"COIN.BM", RawPictureFile(20, 20, 0xF81F)}};
  }
};

TEST_P(InventoryLines, CarryAndHold) {
  const InventoryCase& k = GetParam();
  const frames_test::Played run = Play(std::string("[INIT]\n") + k.lines + "\n", 30);
  std::vector<std::string> carried;
  for (const nlohmann::json& slot : run.dump["carried"]) carried.push_back(slot["name"]);
  EXPECT_EQ(carried, k.carried);
  EXPECT_EQ(run.dump["cursor_mode"], k.cursor_mode);
  const nlohmann::json key = frames_test::SpriteOf(run.dump, Scene().element[0].current_sprite);
  ASSERT_FALSE(key.is_null());
  EXPECT_EQ(key["shown"], k.key_shown);
  frames_test::ExpectVariables(run.dump, k.expected);
}

const InventoryCase kInventoryCases[] = {
    {"NothingCarried", "ITEMPRESENT KEY.BM A", {}, kModePoint, true, {Is("A", 0)}},
    {"HaveTool", "HAVETOOL KEY.BM\nITEMPRESENT KEY.BM A", {"KEY.BM"}, kModePoint, true, {Is("A", 1)}},
    {"HaveToolInOrder", "HAVETOOL COIN.BM\nHAVETOOL KEY.BM", {"COIN.BM", "KEY.BM"}, kModePoint, true, {}},
    {"NoHaveTool", "HAVETOOL KEY.BM\nHAVETOOL COIN.BM\nNOHAVETOOL KEY.BM\nITEMPRESENT KEY.BM A", {"COIN.BM"},
     kModePoint, true, {Is("A", 0)}},
    {"NoHaveToolOfNothingCarried", "HAVETOOL COIN.BM\nNOHAVETOOL KEY.BM", {"COIN.BM"}, kModePoint, true, {}},
    {"TakeHoldsTheObject", "TAKE KEY.BM", {}, kModeHold, false, {}},
    {"MouseToToolPutsTheHeldObjectOnTheBar", "TAKE KEY.BM\nMOUSETOTOOL\nITEMPRESENT KEY.BM A", {"KEY.BM"}, kModePoint,
     false, {Is("A", 1)}},
    {"CursorAsShoots", "CURSORAS STRZELANIE", {}, kModeShoot, true, {}},
    {"NoHaveGunLeavesShooting", "CURSORAS STRZELANIE\nNOHAVEGUN", {}, kModePoint, true, {}},
};
INSTANTIATE_TEST_SUITE_P(Played, InventoryLines, testing::ValuesIn(kInventoryCases), frames_test::CaseName());

}  // namespace
