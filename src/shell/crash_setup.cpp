// The crash report of a run: the next start's line, the seed, run.txt and the
// handler (see crash_setup.h).
#include "shell/crash_setup.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "game/save/save_game.h"
#include "game/script/interpreter.h"
#include "platform/crash.h"
#include "platform/dialog.h"

namespace {

constexpr size_t kBoxReportBytes = 4096;  // the box shows the report's start

// Per-process: the last crash's report, until the box has shown it.
std::string last_report;

// One word of a shell command: quoted unless it is plainly safe.
std::string ShellWord(const std::string& word) {
  bool plain = !word.empty();
  for (const char c : word) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("_./@%+=:,-").find(c) != std::string_view::npos;
    plain = plain && safe;
  }
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string SceneStartSaveLine() {
  // The save is named, not copied: the next run of the same folder writes it anew.
  return "# the state at the start of the scene played at the crash (start from it with the same data and "
         "configuration: rusk --headless --load FILE): " +
         ShellWord((SaveFolder() / std::string(kSceneStartSaveName)).string()) + "\n";
}

std::string ReplayText(const CommandLine& line, const StartupSettings& settings,
                       const std::filesystem::path& config_file, uint32_t seed) {
  std::string command = "rusk --headless --seed " + std::to_string(seed) + " --replay journal.txt";
  command += " --data " + ShellWord(settings.install_root.string());
  command += " --config " + ShellWord(config_file.string());
  if (line.scene) command += " --scene " + ShellWord(*line.scene);
  if (settings.easy) command += " --easy";
  if (line.no_sound) command += " --no-sound";
  if (line.frames) command += " --frames " + std::to_string(*line.frames);
  if (line.crash_test) command += " --crash-test " + FormatCrashTest(*line.crash_test);
  return "# rusk crashed. This plays the run again, headless, up to the crash (from this folder):\n" +
         command + "\n" + SceneStartSaveLine();
}

void StartCrashReports(const CommandLine& line, const StartupSettings& settings,
                       const std::filesystem::path& config_file) {
  CrashSetup setup;
  setup.state_folder = DefaultCrashStateFolder();
  if (const std::filesystem::path bundle = TakeLastCrashBundle(setup.state_folder); !bundle.empty()) {
    const std::filesystem::path report = bundle / "report.txt";
    std::fprintf(stderr, "rusk: the last run crashed; its report is in %s\n", report.c_str());
    std::ifstream in(report, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    last_report = text.str().substr(0, kBoxReportBytes);
  }
  // A run seeded by the clock takes its seed here, once, so that the bundle
  // names it.
  const uint32_t seed = line.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
  SetScriptSeed(seed);
  setup.run_text = ReplayText(line, settings, config_file, seed);
  ArmCrashTest(line.crash_test);
  std::string error;
  if (!InstallCrashHandler(setup, error) && CrashHandlerAvailable()) {
    std::fprintf(stderr, "rusk: %s; running without crash reports\n", error.c_str());
  }
}

void ShowLastCrashReport() {
  if (last_report.empty()) return;
  fMessageBox(nullptr, last_report.c_str(), "Rusk Dorvano: Exception Error",
              kBoxOk | kBoxIconExclamation | kBoxForeground | kBoxTopmost);
  last_report.clear();
}
