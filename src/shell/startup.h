#pragma once
// Process start-up: the command line, the configuration, the one-instance
// rule and the timers, in that order.
#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>

// What the command line asks for; a flag given overrides the configuration
// file for this run and is never written back.
struct CommandLine {
  std::optional<std::filesystem::path> data_dir;     // --data DIR
  std::optional<std::filesystem::path> config_file;  // --config FILE
  std::optional<bool> windowed;                      // --windowed / --fullscreen
  bool easy = false;                                 // --easy
  bool headless = false;                             // --headless: virtual clock, no window
  std::optional<uint32_t> seed;                      // --seed N: the scripts' random numbers repeat
  std::optional<std::string> trace_scripts;          // --trace-scripts FILE ("-": standard error)
};

// Parses argv into `line`. Returns -1 to go on, or the exit code when the
// run ends here (--help, --version: 0; a bad command line: 2, after CLI11
// has said why).
int ParseCommandLine(int argc, char** argv, CommandLine& line);

// The settings a run plays with.
struct StartupSettings {
  std::filesystem::path config_file;
  std::filesystem::path install_root;  // ends with a separator
  bool windowed = false;               // "InWindow"
  bool easy = false;                   // "EasyVer"
  bool headless = false;
};

// Reads "Directory", "InWindow", "EasyVer" and the options block from the
// open configuration store and lays the command line over them. A missing
// "Directory" gives the sample adventure at `sample_game` when it exists,
// else the working directory.
StartupSettings ReadStartupSettings(const CommandLine& line,
                                    const std::filesystem::path& sample_game);

// The whole start-up. Returns the process's exit code: 1 at once, silently,
// when another copy runs with the same configuration.
int RunRusk(const CommandLine& line, const std::filesystem::path& sample_game);
