/*
 * Runs a whole process start in a fixed order: it takes the one-instance lock on the configuration
 * file, applies the scripts' seed and trace, reads the configuration, lays the command line over
 * it and picks the save folder, then starts crash reports, the clock, the timers and sound. It
 * then hands RunWindow one of three bodies: a single movie for --play-movie, a game session when
 * RunsSession() holds, or none, which shows the start picture. ReadStartupSettings reads the
 * configuration store that ReadConfiguration opened, and the save folder depends on the install
 * root those settings chose, so these steps cannot be reordered.
 */
#include "shell/startup.h"

#include <cstdio>
#include <string>

#include "game/script/interpreter.h"
#include "game/script/script_trace.h"
#include "platform/config.h"
#include "platform/dialog.h"
#include "platform/instance.h"
#include "platform/options.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "shell/crash_setup.h"
#include "shell/movie_run.h"
#include "shell/scene_loop_wiring.h"
#include "game/save/save_game.h"
#include "shell/session_run.h"
#include "shell/winloop.h"
#include "version.h"

namespace {

// A 32-bit configuration value read as a switch: missing is 0, like an
// absent registry value; a malformed one is 0 with a warning.
bool ReadSwitch(const char* key) {
  const std::optional<std::string> text = ReadConfigValue(kMainSection, key);
  // A missing key reads as off.
  if (!text) return false;
  const std::optional<long> value = ParseConfigNumber(*text);
  if (!value) {
    ConfigWarning(std::string(key) + " = \"" + *text + "\" is not a number; using 0");
    return false;
  }
  // Any non-zero number, negative included, reads as on.
  return *value != 0;
}

void ReadConfiguration(const std::filesystem::path& file) {
  if (OpenConfig(file)) {
    LoadOptions();
    return;
  }
  // Unreadable: play with the defaults and leave the file alone.
  ConfigWarning("cannot be read; using the default options");
  // The options are reset to the defaults so later reads, such as secondary_root, still find
  // values.
  Options() = DefaultOptions();
}

// "Scale" and "Filter", under the command line's --scale and --filter.
void ReadPictureSettings(const CommandLine& line, StartupSettings& settings) {
  if (const auto text = ReadConfigValue(kMainSection, "Scale")) {
    const std::optional<long> value = ParseConfigNumber(*text);
    // A non-number or a value outside 1 to 8 keeps the default scale of 1; for example "12" warns
    // and the window starts at scale 1.
    if (value && *value >= 1 && *value <= 8) {
      settings.scale = static_cast<int>(*value);
    } else {
      ConfigWarning("Scale = \"" + *text + "\" is not 1 to 8; using 1");
    }
  }
  if (const auto text = ReadConfigValue(kMainSection, "Filter")) {
    if (*text == "linear") {
      settings.filter = ScaleFilter::Linear;
    } else if (*text != "nearest") {
      ConfigWarning("Filter = \"" + *text + "\" is not nearest or linear; using nearest");
    }
  }
  // The command line is applied last, so it wins over the file; CLI11 has already limited --scale
  // to 1 to 8.
  if (line.scale) settings.scale = *line.scale;
  if (line.filter) settings.filter = *line.filter;
}

void PrintWhatWouldPlay(const StartupSettings& settings) {
  std::printf("rusk %s: would play %s (%s, %s variant, %s clock); give --scene, --frames or --dump-state to play it headless\n",
              RD_VERSION, settings.install_root.c_str(),
              settings.windowed ? "windowed" : "full screen", settings.easy ? "easy" : "normal",
              settings.headless ? "virtual" : "real");
}

// The scripts' seed and trace of the command line; false when the trace
// file cannot be written (said on standard error).
bool StartScriptOptions(const CommandLine& line) {
  if (line.seed) SetScriptSeed(*line.seed);
  if (!line.trace_scripts) return true;
  // "-" sends the trace to standard error instead of opening a file.
  if (*line.trace_scripts == "-") {
    SetLineTrace(true);
    return true;
  }
  if (OpenScriptTraceFile(line.trace_scripts->c_str())) return true;
  std::fprintf(stderr, "rusk: cannot write the script trace \"%s\"\n", line.trace_scripts->c_str());
  return false;
}

}  // namespace

StartupSettings ReadStartupSettings(const CommandLine& line,
                                    const std::filesystem::path& sample_game) {
  StartupSettings settings;
  settings.config_file = ConfigFile();
  std::optional<std::string> directory = ReadConfigValue(kMainSection, "Directory");
  // --data replaces "Directory" whether or not the file had one.
  if (line.data_dir) directory = line.data_dir->string();
  settings.install_root = ChooseInstallRoot(directory, sample_game);
  // value_or evaluates its argument first, so "InWindow" is read, and a malformed value warns,
  // even when --windowed or --fullscreen decides the result.
  settings.windowed = line.windowed.value_or(ReadSwitch("InWindow"));
  // --easy can only turn the easy variant on; with "EasyVer" on, the command line cannot turn it
  // off.
  settings.easy = line.easy || ReadSwitch("EasyVer");
  settings.headless = line.headless;
  ReadPictureSettings(line, settings);
  return settings;
}

int RunRusk(const CommandLine& line, const std::filesystem::path& sample_game,
            const PlatformBackends& backends) {
  const std::filesystem::path config_file = line.config_file.value_or(DefaultConfigFile());
  // Busy ends the run with 1 and prints nothing; Unavailable only warns and goes on without the
  // lock.
  switch (TakeInstanceLock(InstanceLockFile(config_file))) {
    case InstanceLock::Busy:
      return 1;
    case InstanceLock::Unavailable:
      std::fprintf(stderr, "rusk: cannot make the instance lock; running without it\n");
      break;
    case InstanceLock::Taken:
      break;
  }
  // A trace file that cannot be written ends the run with 2 before the configuration is read.
  if (!StartScriptOptions(line)) return 2;
  ReadConfiguration(config_file);
  const StartupSettings settings = ReadStartupSettings(line, sample_game);
  SetSaveFolder(ChooseSaveFolder(settings.install_root, DefaultSaveFallbackFolder(),
                                 ReadConfigValue(kMainSection, "SaveDirectory").value_or("")));
  StartCrashReports(line, settings, config_file);

  // The backends, chosen once: the SDL message boxes join with the display.
  SelectMessageBoxes(MakeHeadlessMessageBoxes());
  SelectClock(settings.headless ? ClockKind::Virtual : ClockKind::Real);
  // A timer start failure is only reported; the run continues.
  if (InitTimers(WinLoop) != 0) std::fprintf(stderr, "rusk: the timers could not start\n");

  StartSound(line);
  int code = 0;
  if (line.play_movie) {
    code = RunWindow(settings, line, backends, [&line] {
      InstallEngineSceneLoop();
      return RunMovie(*line.play_movie, line.movie_mode, line.dump_state);
    });
  } else if (line.RunsSession()) {
    SessionRun run;
    run.setup.install_root = settings.install_root;
    run.setup.secondary_root = SecondaryRootFromOption(Options().secondary_root);
    run.setup.easy = settings.easy;
    // Music is enabled only when StartSound managed to open a sound device.
    run.setup.music = SoundPresent();
    if (line.scene) run.setup.first_scene = *line.scene;
    // Without --frames a played run goes on until it is closed; a headless
    // one with no journal to play would never end, so it only starts.
    run.frames = line.frames ? *line.frames : (settings.headless && !line.replay ? 0 : -1);
    run.dump_state = line.dump_state;
    run.load = line.load;
    // The lambda captures run by reference; RunWindow calls body() before it returns, while run is
    // still alive.
    code = RunWindow(settings, line, backends, [&run] {
      InstallEngineSceneLoop();
      return RunSession(run);
    });
  } else {
    PrintWhatWouldPlay(settings);
    // A null body makes RunWindow show the start picture until the run is closed.
    code = RunWindow(settings, line, backends, nullptr);
  }
  return code;
}
