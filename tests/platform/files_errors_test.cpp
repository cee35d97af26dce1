// The stock error handler: its box, its answers and the shutdown on Cancel.
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/files_fixture.h"
#include "platform/message_boxes_double.h"
#include "platform/limits.h"
#include "platform/modal_pause.h"
#include "platform/shutdown.h"

namespace files_test {
namespace {

struct SeenBox {
  std::string text, caption;
  unsigned mode;
};

class DefaultHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    answers_ = {};
    SelectBoxFunction([this](std::string_view text, std::string_view caption, unsigned mode) {
      boxes_.push_back({std::string(text), std::string(caption), mode});
      pause_log += "box ";
      const int a = answers_.empty() ? kAnswerOk : answers_.front();
      if (!answers_.empty()) answers_.pop_front();
      return a;
    });
    pause_log.clear();
  }
  void TearDown() override {
    SelectMessageBoxes(nullptr);
    for (auto step : {ModalPauseStep::Input, ModalPauseStep::Sound, ModalPauseStep::Timers})
      SetModalPauseRoutines(step, nullptr, nullptr);
    CloseAllPak();
    CloseAllFiles();
  }
  std::deque<int> answers_;
  std::vector<SeenBox> boxes_;
  static inline std::string pause_log;
};

TEST_F(DefaultHandlerTest, HeadingsAndButtons) {
  struct Case {
    int code;
    const char* heading;
    unsigned buttons;
  };
  const Case cases[] = {
      {kErrRead, "    >> > Read Error!  < <<    \n \nFile: ", kBoxRetryCancel},
      {kErrSeek, "    >> > Seek Error!  < <<    \n \nFile: ", kBoxRetryCancel},
      {kErrOpenFile, "    >> > Open File Error!  < <<    \n \nFile: ", kBoxRetryCancel},
      {kErrOpenPak, "    >> > Open Pak Error!  < <<    \n \nFile: ", kBoxRetryCancel},
      {kErrClose, "    >> > Close Error!  < <<    \n \nFile: ", kBoxRetryCancel},
      {kErrHandle, "    >> > Handle Error!  < <<    \n \nIn Function: ", kBoxOkCancel},
      {kErrEof, "    >> > EOF Error!  < <<    \n \nFile: ", kBoxOkCancel},
      {kErrWrite, "    >> > Write Error!  < <<    \n \nFile: ", kBoxRetryCancel},
      {kErrFormat, "    >> > Format Data Error!  < <<    \n \nFile: ", kBoxOkCancel},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    answers_ = {c.buttons == kBoxRetryCancel ? kAnswerRetry : kAnswerOk};
    EXPECT_EQ(DefaultFileErrorFn(static_cast<int8_t>(c.code), "X.PAK"),
              c.buttons == kBoxRetryCancel ? 1 : 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, std::string(c.heading) + "X.PAK");
    EXPECT_EQ(boxes_[0].caption, "Rusk Dorvano: I/O Error");
    EXPECT_EQ(boxes_[0].mode & kBoxButtonMask, c.buttons);
    EXPECT_EQ(boxes_[0].mode & ~kBoxButtonMask,
              kBoxIconExclamation | kBoxSystemModal | kBoxForeground | kBoxTopmost);
  }
}

TEST_F(DefaultHandlerTest, LongNameKeepsItsEndWithinTheBound) {
  const std::string name = std::string(400, 'D') + "\\SC001.PHK";
  const std::string message = ComposeIoErrorMessage(kErrOpenPak, name.c_str());
  EXPECT_EQ(message.size(), static_cast<size_t>(kMaxBoxMessage - 1));
  EXPECT_TRUE(message.ends_with("DDD\\SC001.PHK"));
  EXPECT_NE(message.find("File: ..."), std::string::npos);
  EXPECT_EQ(ComposeIoErrorMessage(kErrRead, "A").size(), 40u);
}

TEST_F(DefaultHandlerTest, PausesAroundTheBox) {
  SetModalPauseRoutines(ModalPauseStep::Input, [] { pause_log += "input-off "; },
                        [] { pause_log += "input-on "; });
  SetModalPauseRoutines(ModalPauseStep::Sound, [] { pause_log += "sound-off "; },
                        [] { pause_log += "sound-on "; });
  SetModalPauseRoutines(ModalPauseStep::Timers, [] { pause_log += "timers-off "; },
                        [] { pause_log += "timers-on "; });
  DefaultFileErrorFn(kErrRead, "A");
  EXPECT_EQ(pause_log, "input-off sound-off timers-off box input-on sound-on timers-on ");
}

TEST_F(DefaultHandlerTest, OkGivesUpWithoutRepeating) {
  TempRoot root;
  SetPakErrFn(nullptr);
  root.Write("A.PAK", BuildPak({{"X", ToBytes("x")}}));
  const int ph = OpenPak("A.PAK", nullptr);
  char name[] = "X", buf[2];
  const int pf = OpenPakFile(ph, name);
  ASSERT_EQ(ReadPakFile(pf, buf, 1), 0);
  answers_ = {kAnswerOk};
  EXPECT_EQ(ReadPakFile(pf, nullptr, 1), kErrEof);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(DefaultHandlerTest, RetryRepeatsTheOpen) {
  TempRoot root;
  SetPakErrFn(nullptr);
  SelectBoxFunction([&](std::string_view, std::string_view, unsigned) {
    boxes_.push_back({});
    if (boxes_.size() == 2) root.Write("LATE.PAK", BuildPak({{"Y", ToBytes("y")}}));
    return static_cast<int>(kAnswerRetry);
  });
  EXPECT_EQ(OpenPak("LATE.PAK", nullptr), 0);
  EXPECT_EQ(boxes_.size(), 2u);
}

TEST(DefaultHandlerDeathTest, CancelShutsDownInOrderWithExitCode1) {
  TempRoot root;  // made here so that the parent removes it
  root.Write("A.PAK", BuildPak({{"X", ToBytes("x")}}));
  EXPECT_EXIT(
      {
        SelectMessageBoxes(MakeHeadlessMessageBoxes({kAnswerCancel}));
        SetStopRoutine(StopStep::Sound, [] { std::fputs("sound ", stderr); });
        SetStopRoutine(StopStep::Input, [] { std::fputs("input ", stderr); });
        SetStopRoutine(StopStep::Timers, [] { std::fputs("timers ", stderr); });
        SetStopRoutine(StopStep::Display, [] { std::fputs("display ", stderr); });
        // The archive side registers CloseAllPak itself; the Files step shows it ran.
        SetStopRoutine(StopStep::Files, [] {
          std::fputs(ClosePak(0) == kErrHandle ? "files(archives closed)" : "files(archive open)", stderr);
        });
        SetPakErrFn(nullptr);
        if (OpenPak("A.PAK", nullptr) == 0) OpenPak("MISSING.PAK", nullptr);
      },
      testing::ExitedWithCode(1), "sound input timers display files\\(archives closed\\)");
}

TEST(DefaultHandlerDeathTest, CodeOutsideTheTableShutsDown) {
  EXPECT_EXIT(DefaultFileErrorFn(-12, "X"), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace files_test
