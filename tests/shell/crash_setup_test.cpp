// run.txt's command, as a shell reads it back: every word the run used, with
// folders holding blanks and quotes kept whole; and --crash-test's values.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/crash_setup.h"

namespace {

// The words a POSIX shell makes of `command` (one per line from printf).
std::vector<std::string> ShellWords(const std::string& command) {
  std::string quoted = "'";
  for (const char c : "set -- " + command + "; printf '%s\\n' \"$@\"") {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  quoted += "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("sh -c " + quoted).c_str(), "r"), pclose);
  std::vector<std::string> words;
  char line[4096];
  while (pipe && std::fgets(line, sizeof line, pipe.get())) {
    words.emplace_back(line);
    words.back().pop_back();
  }
  return words;
}

TEST(CrashSetup, TheReplayCommandGivesTheRunsWordsBackThroughTheShell) {
  CommandLine line;
  line.scene = "SC002";
  line.no_sound = true;
  line.frames = 300;
  line.crash_test = CrashTest{CrashKind::DivideByZero, 12};
  StartupSettings settings;
  settings.install_root = "/games/rusk dorvano/it's here/";
  settings.easy = true;
  const std::string text = ReplayText(line, settings, "/home/a b/rusk.ini", 77);

  const size_t start = text.find("\nrusk ");
  ASSERT_NE(start, std::string::npos) << text;
  const std::string command = text.substr(start + 1, text.find('\n', start + 1) - start - 1);
  const std::vector<std::string> expected = {
      "rusk", "--headless", "--seed", "77", "--replay", "journal.txt",
      "--data", "/games/rusk dorvano/it's here/", "--config", "/home/a b/rusk.ini",
      "--scene", "SC002", "--easy", "--no-sound", "--frames", "300", "--crash-test", "divide-by-zero@12"};
  EXPECT_EQ(ShellWords(command), expected) << command;
  EXPECT_NE(text.find(SceneStartSaveLine()), std::string::npos) << "the place of the scene-start save";
}

TEST(CrashSetup, CrashTestsAreReadAsKindAndFrameAndWrittenBackTheSame) {
  const struct {
    const char* text;
    bool valid;
    CrashKind kind;
    uint64_t frame;
  } cases[] = {
      {"null-read", true, CrashKind::NullRead, 0},
      {"stack-overflow@250", true, CrashKind::StackOverflow, 250},
      {"exception@0", true, CrashKind::Exception, 0},
      {"bogus", false, {}, 0},
      {"abort@", false, {}, 0},
      {"abort@-1", false, {}, 0},
      {"abort@7x", false, {}, 0},
      {"@7", false, {}, 0},
  };
  for (const auto& c : cases) {
    const std::optional<CrashTest> test = ParseCrashTest(c.text);
    ASSERT_EQ(test.has_value(), c.valid) << c.text;
    if (!test) continue;
    EXPECT_EQ(test->kind, c.kind) << c.text;
    EXPECT_EQ(test->frame, c.frame) << c.text;
    const std::optional<CrashTest> again = ParseCrashTest(FormatCrashTest(*test));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->kind, test->kind);
    EXPECT_EQ(again->frame, test->frame);
  }
}

}  // namespace
