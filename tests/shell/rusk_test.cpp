// The rusk binary's start-up, run as a separate process: the one-instance
// rule, the command line over the configuration file, and the defaults a
// fresh configuration gets.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/config_test_folder.h"
#include "platform/instance.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exit_code = -1;
  std::string out, err;
};

// Each test gets a folder with a configuration folder and a runtime folder
// of its own, so the tests may run in parallel.
class RuskBinary : public ConfigTestFolder {
 protected:
  void SetUp() override {
    const char* rusk = std::getenv("RD_RUSK");
    ASSERT_NE(rusk, nullptr) << "RD_RUSK names the rusk binary";
    rusk_ = rusk;
    ConfigTestFolder::SetUp();
    fs::create_directories(folder_ / "runtime");
    fs::create_directories(folder_ / "work");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Kept so TearDown can restore or unset XDG_RUNTIME_DIR, which HoldLockOf and the
    // runtime-folder test change in this process.
    saved_runtime_ = runtime ? std::optional<std::string>(runtime) : std::nullopt;
  }
  void TearDown() override {
    // Any lock this process took with HoldLockOf or TakeInstanceLock is released before the base
    // teardown, so it cannot outlive the test.
    ReleaseInstanceLock();
    ConfigTestFolder::TearDown();
    if (saved_runtime_) {
      setenv("XDG_RUNTIME_DIR", saved_runtime_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

  // Runs rusk in the work folder with the test's own configuration and
  // runtime folders (or `env` instead), capturing its output.
  Outcome Start(const std::string& args, const std::string& env = "") const {
    // An empty `env` gives rusk the test's own configuration and runtime folders; a non-empty one
    // replaces that text entirely, so a caller must name every variable it wants and may use env's
    // -u to remove one.
    const std::string environment =
        env.empty() ? "XDG_CONFIG_HOME='" + (folder_ / "conf").string() + "' XDG_RUNTIME_DIR='" +
                          (folder_ / "runtime").string() + "'"
                    : env;
    const fs::path out = folder_ / "out.txt", err = folder_ / "err.txt";
    // The command runs under the shell: cd makes relative paths resolve in the work folder, env
    // sets the variables for rusk only and not for this process, and the two output files are read
    // back below; `args` goes in unquoted, so callers quote their own paths.
    const std::string command = "cd '" + (folder_ / "work").string() + "' && env " + environment +
                                " '" + rusk_ + "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    Outcome run;
    // std::system gives a wait status; a shell ended by a signal yields -1 rather than an exit
    // code.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
  }

  // Takes the lock rusk would take for `config_file`, as a running copy does.
  void HoldLockOf(const fs::path& config_file) {
    // This process gets the same runtime folder the child gets, so InstanceLockFile here resolves
    // to the path rusk computes for the same configuration file.
    setenv("XDG_RUNTIME_DIR", (folder_ / "runtime").c_str(), 1);
    ASSERT_EQ(TakeInstanceLock(InstanceLockFile(config_file)), InstanceLock::Taken);
  }

  std::string rusk_;
  std::optional<std::string> saved_runtime_;
};

// A headless run exits 0 with nothing on stderr, names the folder it would play and the virtual
// clock, and writes the default options into a configuration file that did not exist before.
TEST_F(RuskBinary, AHeadlessRunStartsUpAndSaysWhatItWouldPlay) {
  const Outcome run = Start("--headless");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // With no "Directory" the build's sample adventure plays, or the working
  // folder while the build has not made it.
  const fs::path sample = fs::path(RD_BINARY_DIR) / "game";
  // With no "Directory" set, the expected folder is RD_BINARY_DIR/game when the build has made it,
  // otherwise the work folder the command cd's into.
  const fs::path expected = fs::is_directory(sample) ? sample : folder_ / "work";
  EXPECT_NE(run.out.find("would play " + expected.string() + "/"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("virtual clock"), std::string::npos) << run.out;
  // A fresh configuration gets the default options written at once.
  EXPECT_NE(ReadText(ConfigFile()).find("MusicVol = 35\n"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST_F(RuskBinary, ASecondCopyExitsAtOnceWithCodeOneAndNoMessage) {
  HoldLockOf(ConfigFile());
  const Outcome second = Start("--headless");
  EXPECT_EQ(second.exit_code, 1);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, "");
  // Paired with the check at the end of the first test: the default options are written only after
  // the lock is taken, so a missing file shows the second copy stopped first.
  EXPECT_FALSE(fs::exists(ConfigFile()));  // it stopped before reading anything

  // Once the lock is released the same run exits 0, which shows the code 1 came from the lock
  // alone.
  ReleaseInstanceLock();
  EXPECT_EQ(Start("--headless").exit_code, 0);
}

TEST_F(RuskBinary, CopiesWithConfigurationsOfTheirOwnDoNotBlockEachOther) {
  // The lock is per configuration file: holding the one for "other" leaves the default
  // configuration free (exit 0) but refuses a run given --config for "other" (exit 1).
  HoldLockOf(ConfigFile("other"));
  EXPECT_EQ(Start("--headless").exit_code, 0);
  EXPECT_EQ(Start("--headless --config '" + ConfigFile("other").string() + "'").exit_code, 1);
}

TEST_F(RuskBinary, WithoutARuntimeFolderTheLockLivesInTheConfigurationFolder) {
  // env -u removes XDG_RUNTIME_DIR from rusk's environment, and unsetenv does the same here, so
  // both sides fall back to rusk.lock beside the configuration file.
  const std::string env = "-u XDG_RUNTIME_DIR XDG_CONFIG_HOME='" + (folder_ / "conf").string() + "'";
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(InstanceLockFile(ConfigFile()), ConfigFile().parent_path() / "rusk.lock");
  ASSERT_EQ(TakeInstanceLock(InstanceLockFile(ConfigFile())), InstanceLock::Taken);
  EXPECT_EQ(Start("--headless", env).exit_code, 1);
  ReleaseInstanceLock();
  EXPECT_EQ(Start("--headless", env).exit_code, 0);
}

TEST_F(RuskBinary, ACrashedCopyLeavesNoLockBehind) {
  const fs::path lock = (folder_ / "runtime" / "crash.lock");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child aborts only if it got the lock and otherwise exits with 3, so WIFSIGNALED below
    // proves it held the lock when it died; the parent then takes the same lock.
    if (TakeInstanceLock(lock) == InstanceLock::Taken) std::abort();
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child did not get the lock";
  EXPECT_EQ(TakeInstanceLock(lock), InstanceLock::Taken);
}

TEST_F(RuskBinary, FlagsOverrideTheFileForOneRunAndAreNotWrittenBack) {
  // InWindow = 1 and EasyVer = 0 are what the first case shows as "windowed" and "normal variant";
  // the later cases show the flags overriding them.
  WriteText(ConfigFile(), "[Rusk Dorvano]\nDirectory = /games/rusk\nInWindow = 1\nEasyVer = 0\n");
  // This first run writes the default options, so `before` already holds them and any value
  // written back by a flagged run would change the text.
  ASSERT_EQ(Start("--headless").exit_code, 0);  // writes the default options
  const std::string before = ReadText(ConfigFile());
  struct Case {
    std::string args, shown;
  } const cases[] = {
      {"--headless", "would play /games/rusk/ (windowed, normal variant, virtual clock)"},
      {"--headless --fullscreen --easy", "(full screen, easy variant, virtual clock)"},
      {"--headless --data '" + folder_.string() + "'", "would play " + folder_.string() + "/ ("},
  };
  for (const Case& c : cases) {
    const Outcome run = Start(c.args);
    EXPECT_EQ(run.exit_code, 0) << c.args << "\n" << run.err;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << c.args << "\n" << run.out;
  }
  EXPECT_EQ(ReadText(ConfigFile()), before);
}

TEST_F(RuskBinary, BadCommandLinesAreRefused) {
  // Each refused command line exits with 2 and writes something to stderr; that covers conflicting
  // flags, a missing data folder, out-of-range or non-numeric values, and a trace file that cannot
  // be made.
  for (const char* args : {"--windowed --fullscreen", "--data /no/such/folder", "--speed 3", "--seed x",
                           "--headless --trace-scripts /no/such/folder/trace.txt"}) {
    const Outcome run = Start(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_NE(run.err, "") << args;
  }
  const Outcome version = Start("--version");
  EXPECT_EQ(version.exit_code, 0);
  // rfind with position 0 only matches at the start, so this checks that stdout begins with "rusk
  // ".
  EXPECT_EQ(version.out.rfind("rusk ", 0), 0u) << version.out;
}

TEST_F(RuskBinary, AJournalReplayedTwiceGivesTheSamePicture) {
  const fs::path journal = folder_ / "play.journal";
  WriteText(journal,
            "# rusk input journal 1\n0 mouse 320 240\n150 down left\n180 up left\n"
            "200 key F5 down\n230 key F5 up\n300 text \xC4\x85\n400 focus lost\n"
            "1400 focus gained\n");
  const fs::path first = folder_ / "first.png", second = folder_ / "second.png";
  const fs::path recorded = folder_ / "again.journal";
  // Only the first run records; its recording is compared byte for byte with the input journal
  // below, so recording must reproduce the journal's text exactly, header line included.
  const Outcome a = Start("--headless --replay '" + journal.string() + "' --screenshot '" +
                          first.string() + "' --record '" + recorded.string() + "'");
  const Outcome b = Start("--headless --replay '" + journal.string() + "' --screenshot '" +
                          second.string() + "'");
  ASSERT_EQ(a.exit_code, 0) << a.err;
  ASSERT_EQ(b.exit_code, 0) << b.err;
  EXPECT_EQ(ReadText(first), ReadText(second));
  EXPECT_FALSE(ReadText(first).empty());
  // The last line of each run: presents and the hash of the last frame.
  EXPECT_EQ(a.out.substr(a.out.rfind("rusk: ")), b.out.substr(b.out.rfind("rusk: ")));
  // Recording a replay writes the same events again.
  EXPECT_EQ(ReadText(recorded), ReadText(journal));
}

TEST_F(RuskBinary, AJournalEndsTheRunWithCodeZeroOnItsQuit) {
  const fs::path journal = folder_ / "quit.journal";
  WriteText(journal, "# rusk input journal 1\n5000 quit\n");
  const Outcome run = Start("--headless --replay '" + journal.string() + "'");
  EXPECT_EQ(run.exit_code, 0) << run.err;
}

TEST_F(RuskBinary, AMalformedJournalStopsWithItsLineNumber) {
  const fs::path journal = folder_ / "bad.journal";
  WriteText(journal, "# rusk input journal 1\n0 mouse 1 2\n10 key Nope down\n");
  const Outcome run = Start("--headless --replay '" + journal.string() + "'");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("bad.journal: line 3:"), std::string::npos) << run.err;
}

TEST_F(RuskBinary, WithoutADisplayAWindowedRunSaysSo) {
  // DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are set to empty strings here, not removed.
  const Outcome run = Start("--windowed", "XDG_CONFIG_HOME='" + (folder_ / "conf").string() +
                                              "' XDG_RUNTIME_DIR='" +
                                              (folder_ / "runtime").string() +
                                              "' DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("no display is available"), std::string::npos) << run.err;
}

}  // namespace

namespace {

TEST_F(RuskBinary, SoundFlagsCaptureAHeadlessRunAndSilenceAnother) {
  const fs::path capture = folder_ / "work" / "run.wav";
  const Outcome run = Start("--headless --capture-audio '" + capture.string() + "'");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(fs::exists(capture));
  // No leftover .tmp beside the capture shows the capture file was completed under its final name.
  EXPECT_FALSE(fs::exists(capture.string() + ".tmp"));
  const Outcome silent = Start("--headless --no-sound");
  EXPECT_EQ(silent.exit_code, 0);
  EXPECT_NE(silent.err.find("sound is off"), std::string::npos);
}

}  // namespace
