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
  std::filesystem::path record, replay, screenshot;
  app.add_option("--record", record, "write every input event to this journal file");
  app.add_option("--replay", replay, "play this input journal instead of the devices")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", screenshot, "write the picture as a PNG when the run ends");
  int scale = 0;
  app.add_option("--scale", scale, "the window's size in picture sizes, 1 to 8 (overrides \"Scale\")")
      ->check(CLI::Range(1, 8));
  std::string filter;
  app.add_option("--filter", filter, "how the picture is enlarged (overrides \"Filter\")")
      ->check(CLI::IsMember({"nearest", "linear"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);  // prints the help, the version or what is wrong
    return code == 0 ? 0 : 2;
  }
  if (!data_dir.empty()) line.data_dir = data_dir;
  if (!config_file.empty()) line.config_file = config_file;
  if (windowed) line.windowed = true;
  if (fullscreen) line.windowed = false;
  if (!record.empty()) line.record = record;
  if (!replay.empty()) line.replay = replay;
  if (!screenshot.empty()) line.screenshot = screenshot;
  if (scale != 0) line.scale = scale;
  if (!filter.empty()) line.filter = filter == "linear" ? ScaleFilter::Linear : ScaleFilter::Nearest;
  return -1;
}
