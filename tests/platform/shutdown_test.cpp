#include "platform/shutdown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/dialog.h"
#include "platform/message_boxes_double.h"
#include "platform/window.h"

namespace {

// Each step says its name on standard error; the static destructors'
// turn is marked by an exit handler.
void RegisterLoggingSteps() {
  SetStopRoutine(StopStep::Sound, [] { std::fputs("sound ", stderr); });
  SetStopRoutine(StopStep::Input, [] { std::fputs("input ", stderr); });
  SetStopRoutine(StopStep::Timers, [] { std::fputs("timers ", stderr); });
  SetStopRoutine(StopStep::Display, [] { std::fputs("display ", stderr); });
  SetStopRoutine(StopStep::Archives, [] { std::fputs("archives ", stderr); });
  SetStopRoutine(StopStep::Files, [] { std::fputs("files ", stderr); });
  SetStopRoutine(StopStep::InstanceLock, [] { std::fputs("lock ", stderr); });
  std::atexit([] { std::fputs("destructors", stderr); });
}

[[noreturn]] void BlockForEver() {
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

struct StopCase {
  const char* what;
  void (*run)();
  int exit_code;
  const char* output;  // a regular expression; `$` ends the output
};

const StopCase kStopCases[] = {
    {"every step in the one order, then the static destructors",
     [] {
       RegisterLoggingSteps();
       EndProcess(3);
     },
     3, "^sound input timers display archives files lock destructors$"},
    {"a fatal error inside a step abandons it and goes on; the first code stands",
     [] {
       RegisterLoggingSteps();
       SetStopRoutine(StopStep::Archives, [] {
         std::fputs("archives ", stderr);
         EndProcess(1);
       });
       EndProcess(0);
     },
     0, "^sound input timers display archives files lock destructors$"},
    {"the display lost during the run: its step and the destructors are skipped",
     [] {
       RegisterLoggingSteps();
       EndProcessWithoutDisplay();
     },
     1, "^.*: the connection to the display is lost; stopping\nsound input timers archives files lock $"},
    {"the display lost while it closes: the stop goes on without it",
     [] {
       RegisterLoggingSteps();
       SetStopRoutine(StopStep::Display, [] {
         std::fputs("display ", stderr);
         EndProcessWithoutDisplay();
       });
       EndProcess(0);
     },
     0, "^sound input timers display .*: the connection to the display is lost; stopping\narchives files lock $"},
    {"a step that never returns is cut off by the deadline",
     [] {
       SetStopDeadlineSeconds(1);
       SetStopRoutine(StopStep::Sound, [] { BlockForEver(); });
       EndProcess(0);
     },
     kStopOverranExitCode, "the stop did not finish in time; ending at once\n$"},
    {"a quit signal starts the deadline while the main thread is stuck",
     [] {
       SetStopDeadlineSeconds(1);
       InstallQuitSignals();
       std::raise(SIGTERM);
       BlockForEver();  // as in a display call that never returns
     },
     kStopOverranExitCode, "the stop did not finish in time; ending at once\n$"},
};

TEST(ShutdownDeathTest, EndsInTheOneOrderAndCannotHang) {
  for (const StopCase& c : kStopCases) {
    EXPECT_EXIT(c.run(), testing::ExitedWithCode(c.exit_code), c.output) << c.what;
  }
}

TEST(ShutdownDeathTest, AQuitSignalAloneDoesNotEndTheProcess) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        std::raise(SIGTERM);
        std::fputs(TakeQuitSignal() ? "quit asked" : "no quit", stderr);
        EndProcess(0);
      },
      testing::ExitedWithCode(0), "^quit asked$");
}

TEST(Dialog, HeadlessPolicyAnswersWithTheFirstOfferedButton) {
  SelectMessageBoxes(MakeHeadlessMessageBoxes({kAnswerRetry, kAnswerOk}));
  EXPECT_EQ(fMessageBox(nullptr, "text", "caption", kBoxRetryCancel), kAnswerRetry);
  EXPECT_EQ(fMessageBox(nullptr, "text", "caption", kBoxOkCancel), kAnswerOk);
  SelectMessageBoxes(MakeHeadlessMessageBoxes({kAnswerCancel}));
  EXPECT_EQ(fMessageBox(nullptr, "text", "caption", kBoxRetryCancel), kAnswerCancel);
  EXPECT_EQ(fMessageBox(nullptr, "text", "caption", kBoxOk), kAnswerOk);
  SelectMessageBoxes(nullptr);
  EXPECT_EQ(fMessageBox(nullptr, "text", "caption", kBoxOkCancel), kAnswerCancel);
}

TEST(Dialog, InstalledBackendSeesTextCaptionAndMode) {
  std::string seen;
  SelectBoxFunction([&](std::string_view text, std::string_view caption, unsigned mode) {
    seen = std::string(caption) + "|" + std::string(text) + "|" + std::to_string(mode);
    return static_cast<int>(kAnswerRetry);
  });
  EXPECT_EQ(fMessageBox(nullptr, "body", "title", kBoxRetryCancel), kAnswerRetry);
  EXPECT_EQ(seen, "title|body|5");
  SelectMessageBoxes(nullptr);
}

}  // namespace
