#pragma once
// The message loop: pumps the window's events (or a replayed journal's) into
// the window procedure and the input queue, presents frames at the display's
// refresh rate, and pauses the game while the window has no focus.
//
// WinLoop is the idle callback of every wait (timers, input readers); any
// frame loop calls it once per pass. It never blocks.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/input_event.h"
#include "platform/window.h"

struct WindowLoopOptions {
  std::optional<std::filesystem::path> record;  // --record: the journal to write
  std::optional<std::vector<InputEvent>> replay;  // --replay: events fed instead of the devices
  bool end_after_first_present = false;           // a run with no player (headless, no journal)
  std::filesystem::path screenshot_folder;        // F12's folder; empty: the default
};

// Starts the loop over `events` (the backend's event source). False with
// `error` when the journal cannot be written.
bool StartWindowLoop(std::unique_ptr<WindowEvents> events, WindowLoopOptions options,
                     std::string& error);
// Finishes the journal (renamed into place) and forgets the loop. False with
// `error` when the journal could not be written.
bool StopWindowLoop(std::string& error);

// Pumps every waiting event and presents the frame when a refresh period has
// passed; returns non-zero once the program has been asked to close.
// Re-entrant calls return the close flag at once.
int WinLoop();
// The window procedure: one event of the window or the devices.
void HandleWindowEvent(const InputEvent& event);  // WinPetla
// Measures the refresh rate and the refresh period.
void InitFrame();
// The display layer's restore function: measures again and forces a present.
void InitGraphicFn();
// Presents when a refresh period has passed (or the mode changed): the
// display layer's result (0 shown), or 1 when a present is under way.
int UpdateFrame();

// The rate the loop presents at: the reported rate rounded down to a multiple
// of 5; above 400, or unknown (below 5), 120.
int RoundRefreshRate(int hz);

// What the loop knows.
int RefreshRate();
bool WindowActive();
bool CloseRequested();
// Asks the loop to end (as a window close does).
void RequestClose();
// Milliseconds since the loop started, on the run's clock.
uint32_t LoopTimeMs();
// Where F12 saves: $XDG_DATA_HOME/rusk-dorvano/screenshots (or
// ~/.local/share/...).
std::filesystem::path DefaultScreenshotFolder();
// Saves the visible picture there under a fresh name; the path, or empty with
// `error`.
std::filesystem::path SavePlayerScreenshot(const std::filesystem::path& folder, std::string& error);
