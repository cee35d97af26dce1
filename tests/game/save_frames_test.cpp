// Saved games through the real frame loop: F5 saves the present state, the
// player changes it, F6 brings the save back (variables, carried objects
// with their strip pictures, the hero's place); the scene-start save and the
// autosave are written; every malformed file is refused and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "builders.h"
#include "game/frames_fixture.h"
#include "game/save/save_game.h"
#include "game/screens/menubar.h"
#include "game/screens/pointing.h"
#include "shell/state_dump.h"
#include "game/session/session.h"
#include "graphics/screenshot.h"
#include "game/session/session_loop.h"
#include "scene/scene.h"

namespace {

namespace fs = std::filesystem;
using frames_test::Is;

constexpr const char* kElements =
    "[elementy]\n"
    "KEY.BM 16 200 300 1.0 0 200 300 220 300 220 320 200 320\n"
    "COIN.BM 16 400 100 1.0 0 400 100 420 100 420 120 400 120\n";

// INIT sets the scene up once per game (B guards it); a click on the key
// changes the variables and the carried objects.
constexpr const char* kScript =
    "[INIT]\n"
    "IF B 0\n"
    "LET B 1\n"
    "SETPERSONDATA RUSK 1 2.0 470 8\n"
    "SETPOSITION RUSK 150 400\n"
    "STAY D*\n"
    "LET A 5\n"
    "HAVETOOL KEY.BM\n"
    "ENDIF\n"
    "[POKAZANIE-KEY.BM]\n"
    "LET A 9\n"
    "LET C 3\n"
    "HAVETOOL COIN.BM\n";

// F5 once INIT is done and the hero stands.
constexpr const char* kQuickSave = "300 key F5 down\n350 key F5 up\n";
// Keeps the replay going past the runs' last frames.
constexpr const char* kLater = "20000 mouse 300 300\n";
// The player clicks the key, then walks the hero away, then F6.
constexpr const char* kChangeAndLoad =
    "600 mouse 219 322\n700 down left\n750 up left\n"
    "1000 mouse 500 432\n1100 down left\n1150 up left\n"
    "2500 key F6 down\n2550 key F6 up\n";

class SaveFrames : public frames_test::ScriptFrames {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    scene_config_ = frames_test::SceneWith(kElements);
    scene_files_ = {{"KEY.BM", RawPictureFile(20, 20, 0xFFE0)}, {"COIN.BM", RawPictureFile(16, 16, 0xF81F)}};
  }
  fs::path Folder() const { return root_ / "SAVEGAME"; }
  std::vector<std::string> QuickSaves() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folder()))
      if (QuickSaveNameTime(e.path().filename().string(), "Quick Save", "sav")) names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(SaveFrames, QuickSaveThenQuickLoadBringsTheGameBack) {
  // What the game was when F5 was pressed: the dump of a run that stops there.
  const frames_test::Played saved = Play(kScript, 80, std::string(kQuickSave) + kLater);
  const nlohmann::json carried_at_save = saved.dump["carried"];
  ASSERT_EQ(carried_at_save.size(), 1u);
  EXPECT_EQ(carried_at_save[0]["name"], "KEY.BM");
  EXPECT_EQ(carried_at_save[0]["width"], 20);
  EXPECT_EQ(QuickSaves().size(), 1u) << "F5 wrote one quick save";
  EXPECT_TRUE(fs::exists(Folder() / "tempjs")) << "the scene-start save";
  EXPECT_TRUE(fs::exists(Folder() / "AUTOSAVE.sav")) << "the autosave of the scene's first frame";
  for (const auto& e : fs::directory_iterator(Folder()))
    fs::remove(e.path());
  TearDown();
  SetUp();

  const frames_test::Played run = Play(kScript, 600, std::string(kQuickSave) + kChangeAndLoad + kLater);
  // Loaded: the variables, the carried objects and their strip pictures, and
  // the hero at his place of the save.
  frames_test::ExpectVariables(run.dump, {Is("A", 5), Is("B", 1), Is("C", 0)});
  EXPECT_EQ(run.dump["carried"], carried_at_save);
  EXPECT_EQ(run.dump["hero"]["x"], 150);
  EXPECT_EQ(run.dump["hero"]["y"], 400);
  EXPECT_EQ(run.dump["scene"], "SC009");
  const std::string last = run.dump["saves"]["last"];
  EXPECT_EQ(last.rfind("loaded Quick Save ", 0), 0u) << last;
}

TEST_F(SaveFrames, AQuickSaveHasAThumbnailThatGoesStaleWithTheSave) {
  Play(kScript, 80, std::string(kQuickSave) + kLater);
  ASSERT_EQ(QuickSaves().size(), 1u);
  const fs::path save = Folder() / QuickSaves()[0];
  ASSERT_TRUE(fs::exists(SaveThumbnailPath(save)));
  EXPECT_TRUE(SaveThumbnailCurrent(save));
  const std::optional<PngText> text = ReadPngText(SaveThumbnailPath(save).string());
  ASSERT_TRUE(text);
  EXPECT_EQ((*text)[0], (std::pair<std::string, std::string>{"Scene", "SC009.CCG"}));
  // The save replaced without its thumbnail: stale.
  SavedGame game;
  ASSERT_EQ(ReadSaveFile(save, kSaveVariantNormal, game), "");
  game.variables[0] = 99;
  ASSERT_EQ(WriteSaveFile(save, EncodeSave(game)), "");
  EXPECT_FALSE(SaveThumbnailCurrent(save));
  std::ofstream(SaveThumbnailPath(save)) << "not a picture";
  EXPECT_FALSE(SaveThumbnailCurrent(save));
  fs::remove(SaveThumbnailPath(save));
  EXPECT_FALSE(SaveThumbnailCurrent(save));
  EXPECT_EQ(ReadSaveFile(save, kSaveVariantNormal, game), "") << "the save itself never depends on it";
  EXPECT_EQ(Crc32(std::vector<uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xCBF43926u);
}

TEST_F(SaveFrames, TheTitleTrackIsSavedAsTheGamesFirstPiece) {
  struct Case {
    const char* playing;
    const char* saved;
  };
  for (const Case& c : {Case{"TR02-22.PMS", "TR17-22.PMS"}, Case{"TR05-22.PMS", "TR05-22.PMS"}}) {
    SCOPED_TRACE(c.playing);
    Play(std::string("[PRE]\nMUSIC ") + c.playing + " 1 2\n" + kScript, 80, std::string(kQuickSave) + kLater);
    ASSERT_EQ(QuickSaves().size(), 1u);
    SavedGame game;
    ASSERT_EQ(ReadSaveFile(Folder() / QuickSaves()[0], kSaveVariantNormal, game), "");
    EXPECT_EQ(game.music, c.saved);
    fs::remove_all(Folder());
    TearDown();
    SetUp();
  }
}

TEST_F(SaveFrames, TheChangeIsSeenWithoutTheLoad) {
  // The same run without F6: the player's changes stand (the load above is what undid them).
  const frames_test::Played run = Play(kScript, 600, std::string(kQuickSave) +
                                                        "600 mouse 219 322\n700 down left\n750 up left\n"
                                                        "1000 mouse 500 432\n1100 down left\n1150 up left\n" + kLater);
  frames_test::ExpectVariables(run.dump, {Is("A", 9), Is("C", 3)});
  EXPECT_EQ(run.dump["carried"].size(), 2u);
  EXPECT_GT(run.dump["hero"]["x"].get<int>(), 400);
}

TEST_F(SaveFrames, NamedSaveAndLoadUnderTheDefaultScheme) {
  const frames_test::Played run =
      Play(kScript, 600,
           std::string("300 key F2 down\n350 key F2 up\n600 mouse 219 322\n700 down left\n750 up left\n"
                       "2500 key F3 down\n2550 key F3 up\n") + kLater);
  frames_test::ExpectVariables(run.dump, {Is("A", 5), Is("C", 0)});
  const std::string last = run.dump["saves"]["last"];
  EXPECT_EQ(last.rfind("loaded Saved game ", 0), 0u) << last;
}

TEST_F(SaveFrames, NamesThePlayerGivesStayInTheFolderAndSpareTheSceneStartSave) {
  Play(kScript, 80, kLater);
  const auto tempjs = [this] {
    std::ifstream in(Folder() / "tempjs", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = tempjs();
  ASSERT_FALSE(before.empty());
  EXPECT_NE(SaveGameAs("tempjs").find("reserved"), std::string::npos);
  EXPECT_NE(SaveGameAs("TEMPJS.sav").find("reserved"), std::string::npos);
  EXPECT_NE(SaveGameAs("../outside").find("dot"), std::string::npos);
  EXPECT_NE(SaveGameAs("a/b").find("separator"), std::string::npos);
  EXPECT_EQ(tempjs(), before);
  EXPECT_FALSE(fs::exists(root_ / "outside.sav"));
  EXPECT_EQ(SaveGameAs("before the pier"), "");
  SavedGame game;
  EXPECT_EQ(ReadSaveFile(Folder() / "before the pier.sav", kSaveVariantNormal, game), "");
}

TEST_F(SaveFrames, LoadChosenInTheTitleMenuLoadsOnTheFirstFrame) {
  Start(kScript, 40, kLater);
  SavedGame game = GatherSave(false);
  game.variables[static_cast<size_t>(FindVariable("C"))] = 42;
  ASSERT_EQ(WriteSaveFile(Folder() / QuickSaveName("Saved game", {2001, 3, 5, 9, 7}, "sav"), EncodeSave(game)), "");
  Session().load_at_start = true;  // what StartSession makes of the title menu's choice 3
  nlohmann::json dump;
  SceneLoop().on_stop = [&] { dump = nlohmann::json::parse(StateDumpText(SceneLoop().frame_counter, 0)); };
  PlayScenes();
  frames_test::ExpectVariables(dump, {Is("C", 42)});
  EXPECT_EQ(dump["saves"]["last"], "loaded Saved game 2001-03-05 09-07.sav");
}

TEST_F(SaveFrames, QuickLoadWithoutQuickSavesDoesNothing) {
  const frames_test::Played run = Play(kScript, 200, std::string("300 key F6 down\n350 key F6 up\n") + kLater);
  frames_test::ExpectVariables(run.dump, {Is("A", 5)});
  EXPECT_EQ(run.dump["saves"]["last"], "");
}

TEST_F(SaveFrames, AFailedSaveIsShownAndTheGameGoesOn) {
  std::ofstream(Folder()) << "a file where the save folder should be";
  std::string line;
  at_last_frame_ = [&line] { line = SaveMessageText(); };  // what the information line is given
  const frames_test::Played run = Play(kScript, 80, std::string(kQuickSave) + kLater);
  EXPECT_EQ(line, Labels().write_error);
  const std::string last = run.dump["saves"]["last"];
  EXPECT_EQ(last.rfind("save failed: ", 0), 0u) << last;
  frames_test::ExpectVariables(run.dump, {Is("A", 5)});
}

// A file refused: made from a good save of this game by `spoil`.
struct Refused {
  const char* name;
  void (*spoil)(SavedGame& game, std::vector<uint8_t>& bytes);
  const char* reason;
};

const Refused kRefused[] = {
    {"Truncated", [](SavedGame&, std::vector<uint8_t>& b) { b.resize(b.size() - 10); }, "bytes"},
    {"OtherVariant", [](SavedGame&, std::vector<uint8_t>& b) { b[15] = 'l'; }, "easy variant"},
    {"TooManyObjects", [](SavedGame&, std::vector<uint8_t>& b) { b[1110] = 85; }, "over 84"},
    {"MissingScene", [](SavedGame& g, std::vector<uint8_t>& b) { g.scene = "SC404.CCG"; b = EncodeSave(g); },
     "SC404.PHK: not found"},
    {"HeroNowhere", [](SavedGame& g, std::vector<uint8_t>& b) { g.hero_x = 1e30f; b = EncodeSave(g); }, "x is not"},
    {"NotThere", [](SavedGame&, std::vector<uint8_t>& b) { b.clear(); }, "cannot be opened"},
};

TEST_F(SaveFrames, MalformedFilesAreRefusedAndChangeNothing) {
  Play(kScript, 80);
  SavedGame good = GatherSave(true);
  good.variables[0] = 1234;  // a load would show
  for (const Refused& c : kRefused) {
    SCOPED_TRACE(c.name);
    SavedGame game = good;
    std::vector<uint8_t> bytes = EncodeSave(game);
    c.spoil(game, bytes);
    const fs::path file = Folder() / (std::string(c.name) + ".sav");
    if (!bytes.empty()) std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const int16_t before_var = Variables().var[0].value;
    const std::string before_scene = Session().scene_name;
    const bool before_key = Menubar().slot[0].carried;
    const std::string reason = LoadGameInPlay(file);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(Variables().var[0].value, before_var);
    EXPECT_EQ(std::string(Session().scene_name), before_scene);
    EXPECT_EQ(Menubar().slot[0].carried, before_key);
    EXPECT_FALSE(SceneLoop().scene_change);
  }
  // The good file itself loads.
  const fs::path file = Folder() / "good.sav";
  const std::vector<uint8_t> bytes = EncodeSave(good);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(LoadGameInPlay(file), "");
  EXPECT_EQ(Variables().var[0].value, 1234);
  EXPECT_TRUE(SceneLoop().scene_change);
}

}  // namespace

namespace {

// A session started from a saved game (as rusk --load starts one): what the
// scene start makes of the save's position flag, its variable count and an
// object held as the pointer.
struct StartFrom {
  const char* name;
  uint8_t position;
  int16_t b;               // 0: the scene's INIT places the hero (at 150, 400)
  uint16_t variable_count; // 0: the game's own
  int hero_x;              // where he stands at the end
};

class LoadedStart : public SaveFrames, public testing::WithParamInterface<StartFrom> {};

TEST_P(LoadedStart, TheSceneStartsFromTheSave) {
  const StartFrom& c = GetParam();
  // The save: taken in this scene, the hero at 480, 420; "C" marks it.
  Start(std::string(kScript) + "[POKAZANIE-COIN.BM]\nTAKE COIN.BM\n", 60, kLater);
  SavedGame game = GatherSave(true);
  const int16_t running_count = Variables().count;
  game.position = c.position;
  game.hero_x = 480;
  game.hero_y = 420;
  game.variables[static_cast<size_t>(FindVariable("B"))] = c.b;
  game.variables[static_cast<size_t>(FindVariable("C"))] = 77;
  if (c.variable_count) game.variable_count = c.variable_count;
  Menubar().held.held = true;  // an object held as the pointer before the load
  Cursor().cursor_mode = kModeHold;
  ApplySavedGame(game);
  nlohmann::json dump;
  SceneLoop().on_stop = [&] { dump = nlohmann::json::parse(StateDumpText(SceneLoop().frame_counter, 0)); };
  PlayScenes();
  EXPECT_EQ(dump["hero"]["x"], c.hero_x);
  frames_test::ExpectVariables(dump, {Is("C", 77)});
  EXPECT_EQ(Variables().count, running_count) << "the running count stays";
  EXPECT_FALSE(Menubar().held.held);
  EXPECT_EQ(dump["cursor_mode"], kModePoint);
}

const StartFrom kStarts[] = {
    {"TakenInPlayPutsTheHeroBack", 1, 1, 0, 480},
    {"SceneStartLetsTheScenePlaceHim", 0, 0, 0, 150},
    {"AnotherVariableCountKeepsTheRunningOne", 1, 1, 7, 480},
};
INSTANTIATE_TEST_SUITE_P(Saves, LoadedStart, testing::ValuesIn(kStarts), frames_test::CaseName());

}  // namespace
