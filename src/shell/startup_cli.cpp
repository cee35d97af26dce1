// The command line, with CLI11.
#include <CLI/CLI.hpp>

#include "shell/startup.h"
#include "version.h"

int ParseCommandLine(int argc, char** argv, CommandLine& line) {
  CLI::App app{"rusk: plays the adventure \"Rusk Dorvano\" from its data files"};
  app.set_version_flag("--version", "rusk " RD_VERSION);
  // CLI11 fills these locals; after parsing, each one that was given is moved into its optional,
  // and an empty or sentinel value counts as not given.
  std::filesystem::path data_dir, config_file;
  app.add_option("--data", data_dir, "the installation directory (overrides \"Directory\")")
      ->check(CLI::ExistingDirectory);
  app.add_option("--config", config_file,
                 "the configuration file (default $XDG_CONFIG_HOME/rusk-dorvano/rusk.ini)")
      ->check(!CLI::ExistingDirectory);
  bool windowed = false, fullscreen = false;
  CLI::Option* windowed_flag =
      app.add_flag("--windowed", windowed, "run in a window (overrides \"InWindow\")");
  // excludes makes giving both flags a parse error, which exits with 2.
  app.add_flag("--fullscreen", fullscreen, "run full screen (overrides \"InWindow\")")
      ->excludes(windowed_flag);
  app.add_flag("--easy", line.easy, "the easy variant of the game (overrides \"EasyVer\")");
  app.add_flag("--headless", line.headless, "no window, on a virtual clock (for tests)");
  uint32_t seed = 0;
  // The seed is detected with count() rather than a sentinel because 0 is a valid seed.
  CLI::Option* seed_option =
      app.add_option("--seed", seed, "seed of the scripts' random numbers, for repeatable runs (default: the clock)");
  std::string trace;
  app.add_option("--trace-scripts", trace,
                 "write every script line run, with its values, to FILE (\"-\": standard error)");
  app.add_flag("--no-sound", line.no_sound, "play without sound (\"ISSOUND\" reads 0)");
  std::filesystem::path capture;
  app.add_option("--capture-audio", capture,
                 "write everything the mixer plays to FILE (WAV, 44100 Hz, 16-bit, stereo)");
  std::string scene;
  // The -1 sentinel lies outside what NonNegativeNumber accepts, so an explicit --frames 0 is kept
  // and passed on.
  long frames = -1;
  std::filesystem::path dump_state;
  app.add_option("--scene", scene, "start the session at this scene (\"SC003\" or \"SC003.CCG\")");
  app.add_option("--frames", frames, "end the run with code 0 after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--dump-state", dump_state, "write the game's state as JSON to FILE at the end of the run");
  std::filesystem::path load;
  app.add_option("--load", load, "start the session from this saved game");
  std::filesystem::path record, replay, screenshot;
  app.add_option("--record", record, "write every input event to this journal file");
  app.add_option("--replay", replay, "play this input journal instead of the devices")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", screenshot, "write the picture as a PNG when the run ends");
  // The 0 sentinel lies outside Range(1, 8), so any given value is passed on.
  int scale = 0;
  app.add_option("--scale", scale, "the window's size in picture sizes, 1 to 8 (overrides \"Scale\")")
      ->check(CLI::Range(1, 8));
  std::string filter;
  app.add_option("--filter", filter, "how the picture is enlarged (overrides \"Filter\")")
      ->check(CLI::IsMember({"nearest", "linear"}));
  std::filesystem::path play_movie;
  app.add_option("--play-movie", play_movie, "play the movie FILE (.AVX) and end (with --dump-state: its report)")
      ->check(CLI::ExistingFile);
  app.add_option("--movie-mode", line.movie_mode, "how --play-movie plays it: 0 plain, 1 introduction, 2 ending")
      ->check(CLI::Range(0, 2));
  // Not in --help: the crash report's own tests.
  std::string crash_test;
  // group("") hides the option from --help; the check rejects text that ParseCrashTest cannot
  // read, giving that message.
  app.add_option("--crash-test", crash_test)
      ->group("")
      ->check([](const std::string& text) {
        return ParseCrashTest(text) ? std::string() : "not a crash test: " + text;
      });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);  // prints the help, the version or what is wrong
    // app.exit prints the message and returns 0 for --help and --version; every other code becomes
    // 2.
    return code == 0 ? 0 : 2;
  }
  if (!data_dir.empty()) line.data_dir = data_dir;
  if (seed_option->count()) line.seed = seed;
  // A path or text given as an empty string is treated as not given at all.
  if (!trace.empty()) line.trace_scripts = trace;
  if (!config_file.empty()) line.config_file = config_file;
  if (!capture.empty()) line.capture_audio = capture;
  if (!scene.empty()) line.scene = scene;
  if (frames >= 0) line.frames = frames;
  if (!dump_state.empty()) line.dump_state = dump_state;
  if (!load.empty()) line.load = load;
  if (windowed) line.windowed = true;
  // The two flags cannot both be set because of excludes, so only one of these assignments takes
  // effect.
  if (fullscreen) line.windowed = false;
  if (!record.empty()) line.record = record;
  if (!replay.empty()) line.replay = replay;
  if (!screenshot.empty()) line.screenshot = screenshot;
  if (scale != 0) line.scale = scale;
  if (!play_movie.empty()) line.play_movie = play_movie;
  // ParseCrashTest runs again here; the check above has already accepted the text.
  if (!crash_test.empty()) line.crash_test = ParseCrashTest(crash_test);
  // IsMember allows only these two names, so anything other than "linear" is "nearest".
  if (!filter.empty()) line.filter = filter == "linear" ? ScaleFilter::Linear : ScaleFilter::Nearest;
  return -1;
}
