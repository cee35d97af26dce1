// The configuration store over its INI file.
#include "platform/config.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/config_test_folder.h"

namespace {

namespace fs = std::filesystem;

// The store's file, read and written as text.
class ConfigFolder : public ConfigTestFolder {
 protected:
  fs::path File() const { return ConfigFile(); }
  std::string ReadText() const { return ConfigTestFolder::ReadText(File()); }
  void WriteText(const std::string& text) const { ConfigTestFolder::WriteText(File(), text); }
};

TEST_F(ConfigFolder, AMissingFileIsAnEmptyStoreAndTheFirstWriteCreatesIt) {
  ASSERT_TRUE(OpenConfig(File()));
  EXPECT_FALSE(ReadConfigValue(kMainSection, "Directory"));
  EXPECT_FALSE(HasConfigSection(kMainSection));
  ASSERT_TRUE(WriteConfigValue(kMainSection, "Directory", "/games/rusk"));
  EXPECT_EQ(ReadText(), "[Rusk Dorvano]\nDirectory = /games/rusk\n");
}

TEST_F(ConfigFolder, ValuesRoundTripThroughTheFile) {
  ASSERT_TRUE(OpenConfig(File()));
  const ConfigEntry main[] = {{"Directory", "/data/with spaces/é"}, {"InWindow", "1"}};
  const ConfigEntry other[] = {{"MusicVol", "40"}, {"Empty", ""}};
  ASSERT_TRUE(WriteConfigValues(kMainSection, main));
  ASSERT_TRUE(WriteConfigValues("Config", other));
  ASSERT_TRUE(WriteConfigValue(kMainSection, "EasyVer", "0"));
  ASSERT_TRUE(OpenConfig(File()));
  struct Case {
    std::string_view section, key;
    std::optional<std::string> value;
  } const cases[] = {
      {kMainSection, "Directory", "/data/with spaces/é"},
      {kMainSection, "inwindow", "1"},  // names match without regard to case
      {kMainSection, "EasyVer", "0"},
      {"config", "MUSICVOL", "40"},
      {"Config", "Empty", ""},
      {"Config", "Directory", std::nullopt},  // keys belong to their section
      {"Nowhere", "MusicVol", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + std::string(c.key));
    EXPECT_EQ(ReadConfigValue(c.section, c.key), c.value);
  }
}

TEST_F(ConfigFolder, RewritingKeepsThePersonsOwnLines) {
  WriteText(
      "; written by hand\n"
      "[Rusk Dorvano]\r\n"
      "  Directory=/old  \n"
      "# the next line is not a value\n"
      "junk\n"
      "\n"
      "[Config]\n"
      "MusicVol = 10\n");
  ASSERT_TRUE(OpenConfig(File()));
  EXPECT_EQ(ReadConfigValue(kMainSection, "Directory"), "/old");
  ASSERT_TRUE(WriteConfigValue(kMainSection, "Directory", "/new"));
  ASSERT_TRUE(WriteConfigValue(kMainSection, "InWindow", "1"));
  ASSERT_TRUE(WriteConfigValue("Config", "SFXVol", "20"));
  EXPECT_EQ(ReadText(),
            "; written by hand\n"
            "[Rusk Dorvano]\n"
            "Directory = /new\n"
            "InWindow = 1\n"
            "# the next line is not a value\n"
            "junk\n"
            "\n"
            "[Config]\n"
            "MusicVol = 10\n"
            "SFXVol = 20\n");
}

TEST_F(ConfigFolder, ValuesThatDoNotFitOnALineAreRefused) {
  ASSERT_TRUE(OpenConfig(File()));
  EXPECT_FALSE(WriteConfigValue(kMainSection, "Directory", "two\nlines"));
  EXPECT_FALSE(WriteConfigValue(kMainSection, "a=b", "1"));
  EXPECT_FALSE(WriteConfigValue("bad]section", "key", "1"));
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ConfigFolder, AFailedWriteKeepsTheValueInEffect) {
  fs::create_directories(File());  // a folder where the file should be
  ASSERT_FALSE(OpenConfig(File()));
  EXPECT_FALSE(WriteConfigValue("Config", "MusicVol", "12"));
  EXPECT_EQ(ReadConfigValue("Config", "MusicVol"), "12");
}

TEST(ConfigNumbers, OnlyWhole32BitDecimalsAreNumbers) {
  struct Case {
    const char* text;
    std::optional<long> value;
  } const cases[] = {
      {"0", 0},           {" 35 ", 35},          {"+7", 7},          {"-1", -1},
      {"2147483647", 2147483647L},                {"-2147483648", -2147483648L},
      {"2147483648", std::nullopt},               {"", std::nullopt}, {"1.5", std::nullopt},
      {"0x10", std::nullopt},                     {"12a", std::nullopt},
      {"on", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseConfigNumber(c.text), c.value) << c.text;
}

TEST(ConfigLocation, FollowsXdgConfigHomeThenHome) {
  const char* saved_xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string xdg = saved_xdg ? saved_xdg : "";
  setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  EXPECT_EQ(DefaultConfigFile(), fs::path("/x/conf/rusk-dorvano/rusk.ini"));
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DefaultConfigFile(), fs::path("/home/player/.config/rusk-dorvano/rusk.ini"));
  if (saved_xdg) {
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST_F(ConfigFolder, TheInstallRootFallsBackToTheSampleThenTheWorkingDirectory) {
  const fs::path sample = folder_ / "game";
  const fs::path cwd = fs::current_path() / "";
  EXPECT_EQ(ChooseInstallRoot("/games/rusk", sample), fs::path("/games/rusk/"));
  EXPECT_EQ(ChooseInstallRoot("/games/rusk/", sample), fs::path("/games/rusk/"));
  EXPECT_EQ(ChooseInstallRoot(std::nullopt, sample), cwd);  // the sample is not built
  fs::create_directories(sample);
  EXPECT_EQ(ChooseInstallRoot(std::nullopt, sample), sample / "");
  EXPECT_EQ(ChooseInstallRoot("", sample), sample / "");  // an empty value counts as missing
}

}  // namespace
