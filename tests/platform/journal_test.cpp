// The input journal: its lines, its errors, writing and playing it.
#include <gtest/gtest.h>

#include "platform/config_test_folder.h"
#include "platform/journal.h"

namespace {

std::vector<InputEvent> EveryKind() {
  return {
      {0, InputEventKind::MouseMove, 320, 240, 0, {}},
      {10, InputEventKind::MouseMotion, -3, 7, 0, {}},
      {20, InputEventKind::Wheel, -2, 0, 0, {}},
      {150, InputEventKind::MouseDown, 1, 0, 0, {}},
      {180, InputEventKind::MouseUp, 8, 0, 0, {}},
      {200, InputEventKind::KeyDown, 62, 0, 0, {}},
      {230, InputEventKind::KeyUp, 224, 0, 0, {}},  // "Left Ctrl": a name with a space
      {300, InputEventKind::Text, 0, 0, 0, "ą"},
      {301, InputEventKind::Text, 0, 0, 0, " "},
      {310, InputEventKind::JoyDown, 1, 31, 0, {}},
      {320, InputEventKind::JoyUp, 3, 0, 0, {}},
      {330, InputEventKind::JoyAxis, 0, 11, -2000, {}},
      {400, InputEventKind::FocusLost, 0, 0, 0, {}},
      {1400, InputEventKind::FocusGained, 0, 0, 0, {}},
      {5000, InputEventKind::Quit, 0, 0, 0, {}},
  };
}

std::string Journal(const std::vector<InputEvent>& events) {
  std::string text = std::string(kJournalHeader) + "\n";
  for (const InputEvent& e : events) text += FormatJournalEvent(e) + "\n";
  return text;
}

TEST(JournalLines, EveryKindOfEventReadsBackAsWritten) {
  const std::vector<InputEvent> events = EveryKind();
  std::vector<InputEvent> read;
  std::string error;
  ASSERT_TRUE(ParseJournal(Journal(events), read, error)) << error;
  EXPECT_EQ(read, events);
}

TEST(JournalLines, TheDocumentedExampleReads) {
  const std::string text =
      "# rusk input journal 1\n0 mouse 320 240\n150 down left\n180 up left\n200 key F5 down\n"
      "230 key F5 up\n300 text ą\n\n# a comment\n400 focus lost\n1400 focus gained\n5000 quit\n";
  std::vector<InputEvent> read;
  std::string error;
  ASSERT_TRUE(ParseJournal(text, read, error)) << error;
  ASSERT_EQ(read.size(), 9u);
  EXPECT_EQ(read[3].kind, InputEventKind::KeyDown);
  EXPECT_EQ(read[3].a, 62);
  EXPECT_EQ(read[5].text, "ą");
  EXPECT_EQ(read[8].kind, InputEventKind::Quit);
  EXPECT_EQ(read[8].time_ms, 5000u);
}

TEST(JournalLines, AMalformedLineStopsWithItsNumber) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"x mouse 1 2", "time"},          {"-5 quit", "time"},
      {"10 mouse 1", "mouse 1"},         {"10 mouse 1 2 3", "mouse"},
      {"10 key Nope down", "key"},       {"10 key F5 sideways", "key"},
      {"10 text ab", "text"},            {"10 text ", "text"},
      {"10 down thumb", "down"},         {"10 focus away", "focus"},
      {"10 joy 4 down 1", "joy"},        {"10 joy 0 down 32", "joy"},
      {"10 joy 0 axis 1", "joy"},        {"10 quit now", "quit"},
      {"10 mouse 99999999999 1", "mouse"}, {"10", "time"},
      {"10 text \xff", "text"},          {"10 fly", "fly"},
      {"10 key", "key"},
  };
  for (const auto& c : cases) {
    std::vector<InputEvent> read;
    std::string error;
    const std::string text = "# rusk input journal 1\n0 quit\n" + std::string(c.line) + "\n";
    EXPECT_FALSE(ParseJournal(text, read, error)) << c.line;
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(JournalLines, HeaderAndTimeOrderAreChecked) {
  std::vector<InputEvent> read;
  std::string error;
  EXPECT_FALSE(ParseJournal("0 quit\n", read, error));
  EXPECT_EQ(error.rfind("line 1: not a rusk input journal", 0), 0u) << error;
  EXPECT_FALSE(ParseJournal("", read, error));
  EXPECT_FALSE(ParseJournal("# rusk input journal 1\n50 quit\n40 quit\n", read, error));
  EXPECT_EQ(error, "line 3: the time goes back");
  EXPECT_TRUE(ParseJournal("# rusk input journal 1\r\n50 quit\r\n", read, error)) << error;
}

class JournalFiles : public ConfigTestFolder {};

TEST_F(JournalFiles, AWrittenJournalAppearsOnlyWhenFinished) {
  const std::filesystem::path file = folder_ / "run.journal";
  std::string error;
  {
    JournalWriter writer;
    ASSERT_TRUE(writer.Open(file, error)) << error;
    for (const InputEvent& e : EveryKind()) writer.Add(e);
    writer.Add(InputEvent{6000, InputEventKind::Exposed, 0, 0, 0, {}});  // not kept
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(writer.Finish(error)) << error;
  }
  std::vector<InputEvent> read;
  ASSERT_TRUE(ReadJournal(file, read, error)) << error;
  EXPECT_EQ(read, EveryKind());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "run.journal.tmp"));
}

TEST_F(JournalFiles, ErrorsNameTheFile) {
  std::vector<InputEvent> read;
  std::string error;
  EXPECT_FALSE(ReadJournal(folder_ / "missing.journal", read, error));
  EXPECT_NE(error.find("missing.journal"), std::string::npos);
  WriteText(folder_ / "bad.journal", "# rusk input journal 1\n0 mouse\n");
  EXPECT_FALSE(ReadJournal(folder_ / "bad.journal", read, error));
  EXPECT_NE(error.find("bad.journal: line 2:"), std::string::npos) << error;
  JournalWriter writer;
  EXPECT_FALSE(writer.Open(folder_ / "no" / "such" / "folder" / "j", error));
}

TEST(JournalReplays, EventsComeWhenTheirTimeHas) {
  JournalReplay replay(EveryKind());
  std::vector<InputEvent> due;
  replay.TakeDue(149, due);
  EXPECT_EQ(due.size(), 3u);
  replay.TakeDue(300, due);
  EXPECT_EQ(due.size(), 8u);
  EXPECT_FALSE(replay.Finished());
  replay.TakeDue(100000, due);
  EXPECT_EQ(due.size(), EveryKind().size());
  EXPECT_TRUE(replay.Finished());
  EXPECT_EQ(replay.LastTime(), 5000u);
}

}  // namespace
