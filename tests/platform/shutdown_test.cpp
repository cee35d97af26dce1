#include "platform/shutdown.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dialog.h"
#include "platform/message_boxes_double.h"

namespace {

std::string stop_log;

TEST(Shutdown, RunsRegisteredStepsInTheCallersOrder) {
  stop_log.clear();
  SetStopRoutine(StopStep::Sound, [] { stop_log += "sound "; });
  SetStopRoutine(StopStep::Archives, [] { stop_log += "archives "; });
  SetStopRoutine(StopStep::Timers, [] { stop_log += "timers "; });
  const StopStep order[] = {StopStep::QuitFlag, StopStep::Archives, StopStep::Sound,
                            StopStep::Timers};
  RunStopRoutines(order);
  EXPECT_EQ(stop_log, "archives sound timers ");
  for (StopStep s : {StopStep::Sound, StopStep::Archives, StopStep::Timers})
    SetStopRoutine(s, nullptr);
}

TEST(ShutdownDeathTest, StopAndExitEndsWithTheGivenCode) {
  const StopStep order[] = {StopStep::Files};
  EXPECT_EXIT(
      {
        SetStopRoutine(StopStep::Files, [] { std::fputs("files closed\n", stderr); });
        StopAndExit(order, 1);
      },
      testing::ExitedWithCode(1), "files closed");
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
