#pragma once
// System message boxes. The game asks through fMessageBox; the message boxes
// chosen at start-up show the box: the SDL ones (platform/sdl) show a window's
// message box, the headless ones print the message and answer by a policy.
#include <initializer_list>
#include <memory>
#include <string_view>

// Opaque handle of the main window (null when there is none).
using WindowHandle = void*;

// Box style flags for fMessageBox's Mode: one button set plus options.
enum : unsigned {
  kBoxOk = 0x0,
  kBoxOkCancel = 0x1,
  kBoxRetryCancel = 0x5,
  kBoxButtonMask = 0xF,
  kBoxIconExclamation = 0x30,
  kBoxSystemModal = 0x1000,
  kBoxForeground = 0x10000,
  kBoxTopmost = 0x40000,
};

// Buttons a box can return.
enum BoxAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerRetry = 4 };

// True when a box of style `mode` has the button `answer`.
bool BoxOffers(unsigned mode, BoxAnswer answer);

// The message box service: one implementation per process, chosen once at
// start-up with SelectMessageBoxes.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Shows a box with `text` under `caption`, with the buttons and options of
  // the Mode flags `mode`, and returns the button pressed (a BoxAnswer).
  virtual int Show(std::string_view text, std::string_view caption, unsigned mode) = 0;
};

// Boxes that print to standard error and answer with the first button of
// `answers_in_order` that the box offers (Ok for a box offering none of
// them). The default answers Cancel where offered, so an unattended run
// never waits.
std::unique_ptr<MessageBoxes> MakeHeadlessMessageBoxes(
    std::initializer_list<BoxAnswer> answers_in_order = {kAnswerCancel, kAnswerOk});

// Chooses the boxes fMessageBox shows; null restores the default headless
// ones. Called once at start-up (tests: around each case).
void SelectMessageBoxes(std::unique_ptr<MessageBoxes> boxes);

// Shows a message box owned by `AppWin` and returns the button pressed.
int fMessageBox(WindowHandle AppWin, const char* Tekst, const char* Caption, unsigned Mode);
