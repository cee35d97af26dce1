// rusk: the engine's executable.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "version.h"

int main(int argc, char** argv) {
  CLI::App app{"rusk: plays the adventure \"Rusk Dorvano\" from its data files"};
  app.set_version_flag("--version", "rusk " RD_VERSION);
  CLI11_PARSE(app, argc, argv);
  std::puts("rusk " RD_VERSION ": the game session is not built yet; try --version");
  return 0;
}
