// Where saves go, and that a save written over an old one never destroys it:
// a write that fails or a process that dies at any point of it leaves the
// old save whole and loadable.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/save_game.h"
#include "platform/file_replace.h"

namespace {

namespace fs = std::filesystem;

class SaveStore : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("rusk-save-store-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static SavedGame GameWithObjects(int n, int16_t mark) {
    SavedGame g;
    g.music = "TR17-22.PMS";
    g.scene = "SC001.CCG";
    g.variables[0] = mark;
    for (int i = 0; i < n; ++i) {
      SavedObject o;
      o.number = static_cast<uint16_t>(i);
      o.name = "KEY.BM";
      g.objects.push_back(o);
    }
    return g;
  }
  // The save at `file` reads and carries `mark`.
  static void ExpectSaveWith(const fs::path& file, int16_t mark) {
    SavedGame read;
    ASSERT_EQ(ReadSaveFile(file, kSaveVariantNormal, read), "");
    EXPECT_EQ(read.variables[0], mark);
  }
  size_t FilesIn() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {})); }

  fs::path folder_;
};

TEST_F(SaveStore, AFailedWriteLeavesTheOldSave) {
  const fs::path target = folder_ / "game.sav";
  ASSERT_EQ(WriteSaveFile(target, EncodeSave(GameWithObjects(2, 1))), "");
  const std::vector<uint8_t> bigger = EncodeSave(GameWithObjects(20, 2));
  for (size_t stop : {size_t{1}, bigger.size() / 2, bigger.size()}) {
    std::string error;
    EXPECT_FALSE(ReplaceFileDurably(target, bigger, error, [stop](size_t done) { return done < stop; }));
    EXPECT_NE(error.find("game.sav"), std::string::npos) << error;
    ExpectSaveWith(target, 1);
    EXPECT_EQ(FilesIn(), 1u) << "the temporary file is gone";
  }
}

TEST_F(SaveStore, AProcessKilledInTheMiddleOfASaveLeavesTheOldSave) {
  const fs::path target = folder_ / "game.sav";
  ASSERT_EQ(WriteSaveFile(target, EncodeSave(GameWithObjects(2, 1))), "");
  const std::vector<uint8_t> bigger = EncodeSave(GameWithObjects(30, 2));
  for (size_t stop : {size_t{4096}, bigger.size() / 2, bigger.size()}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The process ends there, as if killed: no destructor, no rename.
      std::string error;
      ReplaceFileDurably(target, bigger, error, [stop](size_t done) {
        if (done >= stop) _exit(0);
        return true;
      });
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectSaveWith(target, 1);
  }
  // The leftovers of the dead writers are never taken for saves.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names.size(), 4u);
  for (const std::string& name : names) {
    if (name != "game.sav") {
      EXPECT_FALSE(HasSaveExtension(name, "sav")) << name;
    }
  }
  // A completed write replaces it.
  ASSERT_EQ(WriteSaveFile(target, bigger), "");
  ExpectSaveWith(target, 2);
}

TEST_F(SaveStore, TheFolder) {
  const fs::path install = folder_ / "install";
  fs::create_directories(install);
  EXPECT_EQ(ChooseSaveFolder(install, folder_ / "fallback", ""), install / "SAVEGAME");
  EXPECT_TRUE(fs::is_directory(install / "SAVEGAME"));
  EXPECT_EQ(ChooseSaveFolder(install, folder_ / "fallback", (folder_ / "mine").string()), folder_ / "mine");
  // An installation whose folder cannot be made (a file is in the way).
  std::ofstream(folder_ / "plain-file") << "x";
  EXPECT_EQ(ChooseSaveFolder(folder_ / "plain-file", folder_ / "fallback", ""), folder_ / "fallback");
}

TEST_F(SaveStore, ReadingRefusesWhatIsNotASave) {
  const fs::path huge = folder_ / "huge.sav";
  fs::resize_file((std::ofstream(huge) << "", huge), kSaveMaxSize + 1);
  SavedGame game;
  EXPECT_NE(ReadSaveFile(huge, kSaveVariantNormal, game).find("longer than any save"), std::string::npos);
  EXPECT_EQ(ReadSaveFile(folder_ / "missing.sav", kSaveVariantNormal, game), "cannot be opened");
  EXPECT_EQ(ReadSaveFile(folder_, kSaveVariantNormal, game).empty(), false) << "a folder";
  ASSERT_EQ(WriteSaveFile(folder_ / "easy.svl", EncodeSave([] { SavedGame g = GameWithObjects(0, 3); g.variant = kSaveVariantEasy; return g; }())), "");
  EXPECT_NE(ReadSaveFile(folder_ / "easy.svl", kSaveVariantNormal, game).find("easy variant"), std::string::npos);
  EXPECT_EQ(ReadSaveFile(folder_ / "easy.svl", kSaveVariantEasy, game), "");
}

}  // namespace
