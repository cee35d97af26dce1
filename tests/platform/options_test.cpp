// The options block: its layout, its defaults on a fresh machine, and how a
// hand-edited file is read.
#include "platform/options.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/config.h"
#include "platform/config_test_folder.h"

namespace {

namespace fs = std::filesystem;

// Starts every test with an all-zero block: whatever is read must come from
// the file.
class OptionsFile : public ConfigTestFolder {
 protected:
  void SetUp() override {
    ConfigTestFolder::SetUp();
    Options() = OptionsBlock{};
  }
  fs::path File() const { return ConfigFile(); }
  std::string ReadText() const { return ConfigTestFolder::ReadText(File()); }
};

TEST(OptionsLayout, TheDefaultBlockHasItsBytesInPlace) {
  const std::array<uint8_t, kOptionsBlockSize> expected = {
      1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 35, 0, 32, 0, 64, 0, 0, 0, 1, 0, 1, 0, 1, 0,
      'C', ':', '\\', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(OptionsBytes(DefaultOptions()), expected);
}

TEST_F(OptionsFile, AFreshMachineGetsTheDefaultsWrittenAtOnce) {
  ASSERT_TRUE(OpenConfig(File()));
  EXPECT_TRUE(LoadOptions().empty());
  EXPECT_EQ(OptionsBytes(Options()), OptionsBytes(DefaultOptions()));
  EXPECT_EQ(ReadText(),
            "[Config]\n"
            "SoundPresent = 1\n"
            "TalkOnOff = 1\n"
            "DialogOnOff = 1\n"
            "WalkSpeed = 1\n"
            "BulletOnOff = 1\n"
            "MusicVol = 35\n"
            "SFXVol = 32\n"
            "TalkVol = 64\n"
            "RevStereoOnOff = 0\n"
            "FirstRun = 1\n"
            "SurroundOnOff = 1\n"
            "MusDownOnOff = 1\n"
            "SecondaryRoot = C:\\\n");
}

TEST_F(OptionsFile, ChangedOptionsRoundTrip) {
  ASSERT_TRUE(OpenConfig(File()));
  LoadOptions();
  OptionsBlock& block = Options();
  block.walk_speed = 6;
  block.music_volume = 0;
  block.talk_volume = 17;
  block.reverse_stereo = 1;
  block.first_run = 0;
  std::memcpy(block.secondary_root, "/mnt/cd", 8);
  const auto saved = OptionsBytes(block);
  ASSERT_TRUE(SaveConfig());
  Options() = OptionsBlock{};
  ASSERT_TRUE(OpenConfig(File()));
  EXPECT_TRUE(LoadOptions().empty());
  EXPECT_EQ(OptionsBytes(Options()), saved);
}

TEST_F(OptionsFile, AHandEditedBadValueFallsBackWithAWarningNamingTheKey) {
  struct Case {
    const char* key;
    const char* line;  // the hand-edited line, or "" to delete the key
    int16_t OptionsBlock::*field;
    int16_t fallback;
  } const cases[] = {
      {"MusicVol", "MusicVol = 65", &OptionsBlock::music_volume, 35},
      {"WalkSpeed", "WalkSpeed = -1", &OptionsBlock::walk_speed, 1},
      {"SFXVol", "SFXVol = loud", &OptionsBlock::effects_volume, 32},
      {"TalkOnOff", "TalkOnOff = 2", &OptionsBlock::talk_interruption, 1},
      {"RevStereoOnOff", "RevStereoOnOff =", &OptionsBlock::reverse_stereo, 0},
      {"TalkVol", "", &OptionsBlock::talk_volume, 64},
      {"SecondaryRoot", "SecondaryRoot = /a/path/too/long", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    fs::remove_all(File());
    ASSERT_TRUE(OpenConfig(File()));
    LoadOptions();  // the defaults, written
    // Every option set away from its default, then one line spoiled.
    OptionsBlock& block = Options();
    block.music_volume = block.effects_volume = block.talk_volume = 50;
    block.walk_speed = 3;
    block.talk_interruption = 0;
    block.reverse_stereo = 1;
    std::memcpy(block.secondary_root, "/cd", 4);
    ASSERT_TRUE(SaveConfig());
    std::string text = ReadText();
    const size_t start = text.find(std::string(c.key) + " = ");
    ASSERT_NE(start, std::string::npos);
    text.replace(start, text.find('\n', start) - start, c.line);
    std::ofstream(File(), std::ios::binary) << text;

    Options() = OptionsBlock{};
    ASSERT_TRUE(OpenConfig(File()));
    testing::internal::CaptureStderr();
    const std::vector<std::string> warnings = LoadOptions();
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
    EXPECT_NE(printed.find(c.key), std::string::npos) << printed;
    if (c.field != nullptr) {
      EXPECT_EQ(Options().*c.field, c.fallback);
    } else {
      EXPECT_STREQ(Options().secondary_root, "C:\\");
    }
    EXPECT_EQ(Options().walk_speed, c.field == &OptionsBlock::walk_speed ? 1 : 3);
    EXPECT_EQ(ReadText(), text);  // the person's file is left as it is
  }
}

}  // namespace
