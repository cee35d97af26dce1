#pragma once
// System message boxes. The game asks through fMessageBox; a backend shows the
// box (a window's message box, or the headless one that prints the message and
// answers by a policy a test can set).
#include <functional>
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

// Shows a message box owned by `AppWin` and returns the button pressed.
int fMessageBox(WindowHandle AppWin, const char* Tekst, const char* Caption, unsigned Mode);

// What a backend is asked: the text, the caption and the Mode flags.
using MessageBoxBackend =
    std::function<int(std::string_view text, std::string_view caption, unsigned mode)>;

// Replaces the backend; an empty function restores the headless one.
void SetMessageBoxBackend(MessageBoxBackend backend);

// The headless backend prints each box to standard error and answers with the
// first button of `answers_in_order` that the box offers. The default policy
// answers Cancel where offered, so an unattended run never waits.
void SetHeadlessBoxPolicy(std::initializer_list<BoxAnswer> answers_in_order);
