// The command line, with CLI11.
#include <CLI/CLI.hpp>

#include "shell/startup.h"
#include "version.h"

int ParseCommandLine(int argc, char** argv, CommandLine& line) {
  CLI::App app{"rusk: plays the adventure \"Rusk Dorvano\" from its data files"};
  app.set_version_flag("--version", "rusk " RD_VERSION);
  std::filesystem::path data_dir, config_file;
  app.add_option("--data", data_dir, "the installation directory (overrides \"Directory\")")
      ->check(CLI::ExistingDirectory);
  app.add_option("--config", config_file,
                 "the configuration file (default $XDG_CONFIG_HOME/rusk-dorvano/rusk.ini)")
      ->check(!CLI::ExistingDirectory);
  bool windowed = false, fullscreen = false;
  CLI::Option* windowed_flag =
      app.add_flag("--windowed", windowed, "run in a window (overrides \"InWindow\")");
  app.add_flag("--fullscreen", fullscreen, "run full screen (overrides \"InWindow\")")
      ->excludes(windowed_flag);
  app.add_flag("--easy", line.easy, "the easy variant of the game (overrides \"EasyVer\")");
  app.add_flag("--headless", line.headless, "no window, on a virtual clock (for tests)");
  uint32_t seed = 0;
  CLI::Option* seed_option =
      app.add_option("--seed", seed, "seed of the scripts' random numbers, for repeatable runs (default: the clock)");
  std::string trace;
  app.add_option("--trace-scripts", trace,
                 "write every script line run, with its values, to FILE (\"-\": standard error)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);  // prints the help, the version or what is wrong
    return code == 0 ? 0 : 2;
  }
  if (!data_dir.empty()) line.data_dir = data_dir;
  if (seed_option->count()) line.seed = seed;
  if (!trace.empty()) line.trace_scripts = trace;
  if (!config_file.empty()) line.config_file = config_file;
  if (windowed) line.windowed = true;
  if (fullscreen) line.windowed = false;
  return -1;
}
