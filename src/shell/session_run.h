#pragma once
// One run of the session from the command line: start it at a scene, run a
// number of frames, write the state dump.
#include <filesystem>
#include <optional>
#include <string>

#include "game/session/session.h"

struct SessionRun {
  SessionSetup setup;
  std::optional<long> frames;                        // --frames N
  std::optional<std::filesystem::path> dump_state;   // --dump-state FILE
  std::optional<std::filesystem::path> load;         // --load FILE
};

// The secondary data folder of the stored option: empty or a drive root of
// the old configuration ("C:\") mean the installation folder.
std::filesystem::path SecondaryRootFromOption(const char* option);

// $XDG_DATA_HOME/rusk-dorvano/SAVEGAME (~/.local/share/... when unset): where
// saves go when the installation's folder cannot be written.
std::filesystem::path DefaultSaveFallbackFolder();

// Starts the session (from the saved game of --load, whose refusal ends the
// run with 1 and the file and reason named), runs the frames (each: frame mark, the clock's
// requests, the 5 ms frame wait), writes the dump and ends the session.
// Returns the exit code: 0, or 1 after printing the error.
int RunSession(const SessionRun& run);
