#pragma once
// Process start-up: the command line, the configuration, the one-instance
// rule and the timers, in that order.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sound_device.h"

#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/window.h"
#include "shell/crash_test.h"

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
  bool no_sound = false;                             // --no-sound: run silent
  std::optional<std::filesystem::path> capture_audio;  // --capture-audio FILE (WAV)
  std::optional<std::string> scene;                  // --scene NAME: the first scene
  std::optional<long> frames;                        // --frames N: end after N frames
  std::optional<std::filesystem::path> dump_state;   // --dump-state FILE: JSON at the end
  std::optional<std::filesystem::path> load;         // --load FILE: the session starts from this save
  // True when the game is played: always in a window; headless when a scene,
  // a frame count or a state dump is asked for.
  bool RunsSession() const { return !headless || scene || frames || dump_state || load; }
  std::optional<std::filesystem::path> record;       // --record FILE: the input journal to write
  std::optional<std::filesystem::path> replay;       // --replay FILE: the journal to play
  std::optional<std::filesystem::path> screenshot;   // --screenshot FILE: PNG at the end
  std::optional<int> scale;                          // --scale N (overrides "Scale")
  std::optional<ScaleFilter> filter;                 // --filter nearest|linear (overrides "Filter")
  std::optional<CrashTest> crash_test;               // --crash-test KIND[@FRAME] (hidden): crash on purpose
  std::optional<std::filesystem::path> play_movie;   // --play-movie FILE: play one movie, then end
  int movie_mode = 0;                                // --movie-mode N: 0 plain, 1 introduction, 2 ending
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
  int scale = 1;                                // "Scale": the window's first size
  ScaleFilter filter = ScaleFilter::Nearest;    // "Filter": "nearest" or "linear"
};

// The backends of a run with a window; without them (or with --headless) the
// run is headless.
struct PlatformBackends {
  std::function<std::unique_ptr<Display>()> display;
  std::function<std::unique_ptr<WindowEvents>()> events;
  std::function<std::unique_ptr<MessageBoxes>()> message_boxes;
  std::filesystem::path font_dir;  // FONT0.FNT / FONT1.FNT for the start picture
};

// Reads "Directory", "InWindow", "EasyVer" and the options block from the
// open configuration store and lays the command line over them. A missing
// "Directory" gives the sample adventure at `sample_game` when it exists,
// else the working directory.
StartupSettings ReadStartupSettings(const CommandLine& line,
                                    const std::filesystem::path& sample_game);

// Starts the sound layer as the command line asks (no device with
// --no-sound; headless runs get the device pulled by the virtual clock, the
// others the real one) and sets the options' sound-present flag.
void StartSound(const CommandLine& line);
// The real sound device's maker; rusk installs the SDL one (the shell's
// tests run without SDL, and without it every run is silent).
void SetRealSoundDevice(std::unique_ptr<SoundDevice> (*make)());

// The whole run. Returns the process's exit code (1 at once, silently, when
// another copy runs with the same configuration) and leaves the stop of what
// it started to EndProcess (platform/shutdown.h), which the caller runs.
int RunRusk(const CommandLine& line, const std::filesystem::path& sample_game,
            const PlatformBackends& backends = {});

// The window, input and message loop of a run, from start to the end of the
// run (the stop is EndProcess's): the exit code (0 when the player or the
// journal ends the run, 1 when the display or the journal fails).
// `body` plays the run (the game session) and gives its exit code; without
// one the start picture shows until the run is closed.
int RunWindow(const StartupSettings& settings, const CommandLine& line,
              const PlatformBackends& backends, const std::function<int()>& body);
