#pragma once
// The crash report of a run (platform/crash.h) as the shell starts it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "shell/startup.h"

// The place the bundle's run.txt keeps for the save made when the scene
// started, which the command will load once the game writes saves; until
// then it says there is none.
std::string SceneStartSaveLine();

// run.txt: the command that plays the run again headless up to the crash,
// from the bundle's folder (`rusk --headless --seed N --replay journal.txt`
// with the data, configuration, scene and options the run used).
std::string ReplayText(const CommandLine& line, const StartupSettings& settings,
                       const std::filesystem::path& config_file, uint32_t seed);

// Says in one line where the last crash's report is (when the last run
// crashed; ShowLastCrashReport shows the report itself), fixes the scripts' seed (the one given, else one from the clock)
// so that the bundle can replay the run, and installs the handler.
void StartCrashReports(const CommandLine& line, const StartupSettings& settings,
                       const std::filesystem::path& config_file);

// The last crash's report in a message box, once the run's boxes are
// chosen: the crashed process could not show it safely, so the next start
// with a window does.
void ShowLastCrashReport();
