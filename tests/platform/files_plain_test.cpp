#include <string>
#include <vector>

#include "platform/files_fixture.h"
#include "platform/limits.h"

namespace files_test {
namespace {

class PlainFileTest : public FilesTest {};

TEST_F(PlainFileTest, SaveLoadAndLength) {
  const Bytes data = ToBytes(std::string(70000, 'q') + "end");
  ASSERT_EQ(SaveFile("SAVEGAME\\..\\x", data.data(), 3), kErrOpenFile);  // refused name
  std::filesystem::create_directories(root.path() + "/savegame");
  ASSERT_EQ(SaveFile("SAVEGAME\\GAME1.SAV", data.data(), static_cast<uint32_t>(data.size())), 0);
  EXPECT_EQ(root.Read("savegame/GAME1.SAV"), data);
  EXPECT_EQ(LenFile("savegame\\game1.sav"), 70003);
  Bytes back(70003);
  EXPECT_EQ(LoadFile("SAVEGAME\\GAME1.SAV", back.data(), 0), 70003);
  EXPECT_EQ(back, data);
  Bytes part(10, 0);
  EXPECT_EQ(LoadFile("SAVEGAME\\GAME1.SAV", part.data(), 4), 70003);  // returns the full length
  EXPECT_EQ(std::string(part.begin(), part.begin() + 5), std::string("qqqq") + '\0');
  handler_calls.clear();
  EXPECT_EQ(ExistFile("SAVEGAME\\GAME1.SAV"), 1);
  EXPECT_EQ(ExistFile("SAVEGAME\\NONE.SAV"), 0);
  EXPECT_TRUE(handler_calls.empty());
  EXPECT_EQ(LenFile("NONE"), kErrOpenFile);
  EXPECT_EQ(ExistFile("SAVEGAME"), 0);  // a folder is not a file
}

TEST_F(PlainFileTest, EleventhOpenFails) {
  root.Write("F.TXT", ToBytes("x"));
  for (int i = 0; i < kMaxFiles; ++i) ASSERT_EQ(OpenFile("F.TXT", "rb"), i);
  handler_answers = {1, 0};  // retry searches again, then gives up
  EXPECT_EQ(OpenFile("F.TXT", "rb"), kErrOpenFile);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>(2, {kErrOpenFile, "F.TXT"})));
  EXPECT_EQ(CloseFile(4), 0);
  EXPECT_EQ(OpenFile("F.TXT", "rb"), 4);
}

TEST_F(PlainFileTest, ShortReadRetryMovesBackAndRepeats) {
  root.Write("F.BIN", ToBytes("abcdef"));
  const int fh = OpenFile("F.BIN", "rb");
  char buf[8] = {};
  ASSERT_EQ(ReadFile(fh, buf, 4), 0);
  // Two bytes remain: the read is short; a retry moves back and reads again.
  std::filesystem::resize_file(root.path() + "/F.BIN", 6);
  handler_answers = {1, 0};
  EXPECT_EQ(ReadFile(fh, buf, 4), kErrRead);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>(2, {kErrRead, "F.BIN"})));
  EXPECT_EQ(SeekFile(fh, -2, 2), 0);
  EXPECT_EQ(ReadFile(fh, buf, 2), 0);
  EXPECT_EQ(std::string(buf, 2), "ef");
  EXPECT_EQ(ReadFile(fh, buf, 0), 0);
  EXPECT_EQ(EoFile(fh), 0);
  EXPECT_EQ(ReadFile(fh, buf, 1), kErrRead);
  EXPECT_NE(EoFile(fh), 0);
}

TEST_F(PlainFileTest, HandleErrorsNameTheOperation) {
  char buf[4];
  EXPECT_EQ(CloseFile(3), kErrHandle);
  EXPECT_EQ(ReadFile(-1, buf, 1), kErrHandle);
  EXPECT_EQ(WriteFile(10, buf, 1), kErrHandle);
  EXPECT_EQ(SeekFile(0, 0, 0), kErrHandle);
  EXPECT_EQ(EoFile(0), kErrHandle);
  EXPECT_EQ(ReadText(0, "%d"), kErrHandle);
  EXPECT_EQ(WriteText(0, "x"), kErrHandle);
  std::vector<std::string> ops;
  for (const HandlerCall& c : handler_calls) ops.push_back(c.text);
  EXPECT_EQ(ops, (std::vector<std::string>{"CloseFile", "ReadFile", "WriteFile", "SeekFile",
                                           "End Of File", "ReadText", "WriteText"}));
}

TEST_F(PlainFileTest, WriteTextThenReadText) {
  const int out = OpenFile("LOG.TXT", "wb");
  ASSERT_EQ(WriteText(out, "header line\n%d %x %s %ld\n%s\n", -7, 0x1f, "word", 123456L, "a whole line"), 0);
  ASSERT_EQ(CloseFile(out), 0);
  const int in = OpenFile("LOG.TXT", "rb");
  int d = 0;
  unsigned x = 0;
  char w[5] = {}, line[32] = {};
  long ld = 0;
  ASSERT_EQ(ReadText(in, "\n%d %x %4s %ld\n%ls", &d, &x, w, &ld, line), 0);
  EXPECT_EQ(d, -7);
  EXPECT_EQ(x, 0x1fu);
  EXPECT_STREQ(w, "word");
  EXPECT_EQ(ld, 123456);
  EXPECT_STREQ(line, "a whole line\n");  // the newline is kept
  EXPECT_EQ(ReadText(in, "%d", &d), kErrEof);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrEof, "LOG.TXT"}}));
}

TEST_F(PlainFileTest, ReadTextFormatErrorAndEndOfInput) {
  root.Write("T.TXT", ToBytes("abc\n5"));
  const int in = OpenFile("T.TXT", "rb");
  int d = 9;
  EXPECT_EQ(ReadText(in, "%d", &d), kErrFormat);
  EXPECT_EQ(d, 9);
  EXPECT_EQ(ReadText(in, "\n%d%d", &d, &d), 0);  // the second meets the end: done, unchanged
  EXPECT_EQ(d, 5);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrFormat, "T.TXT"}}));
}

}  // namespace
}  // namespace files_test
