#include <string>
#include <vector>

#include "platform/files_fixture.h"
#include "platform/limits.h"

namespace files_test {
namespace {

Bytes Pattern(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return b;
}

class PakTest : public FilesTest {
 protected:
  int OpenSample() {
    root.Write("DATA/SAMPLE.PAK", BuildPak({{"ZETA.TXT", ToBytes("zeta")},
                                            {"ALPHA.BIN", Pattern(1000, 3)},
                                            {"EMPTY.DAT", {}},
                                            {"MID.TXT", ToBytes("ab  cd\r\nline two\n")}}));
    return OpenPak("DATA\\sample.pak", nullptr);
  }
};

TEST_F(PakTest, HandWrittenArchiveReadsCorrectly) {
  const int ph = OpenSample();
  ASSERT_GE(ph, 0);
  char buf[1000] = {};
  ASSERT_EQ(LoadPakFile(ph, "alpha.bin", buf, 0), 0);
  EXPECT_EQ(Bytes(buf, buf + 1000), Pattern(1000, 3));
  EXPECT_EQ(LenPakFile(ph, "ZETA.TXT"), 4);
  ASSERT_EQ(LoadPakFile(ph, "ZETA.TXT", buf, 0), 0);
  EXPECT_EQ(std::string(buf, 4), "zeta");
  EXPECT_TRUE(handler_calls.empty());
}

TEST_F(PakTest, LoadSizeZeroSmallerOrLarger) {
  const int ph = OpenSample();
  struct Case {
    uint32_t size;
    size_t loaded;
  };
  for (Case c : {Case{0, 1000}, Case{10, 10}, Case{5000, 1000}}) {
    Bytes buf(1100, 0xEE);
    ASSERT_EQ(LoadPakFile(ph, "ALPHA.BIN", buf.data(), c.size), 0);
    Bytes expected = Pattern(1000, 3);
    expected.resize(c.loaded);
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + c.loaded), expected) << c.size;
    EXPECT_EQ(buf[c.loaded], 0xEE) << c.size;
  }
}

TEST_F(PakTest, OpenPakFileUpperCasesTheCallersText) {
  const int ph = OpenSample();
  char name[] = "zeta.txt";
  const int pf = OpenPakFile(ph, name);
  EXPECT_GE(pf, 0);
  EXPECT_STREQ(name, "ZETA.TXT");
  char missing[] = "nope.txt";
  EXPECT_EQ(OpenPakFile(ph, missing), kErrOpenFile);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrOpenFile, "NOPE.TXT"}}));
}

TEST_F(PakTest, ExistPakFileNeverAsks) {
  const int ph = OpenSample();
  char present[] = "mid.txt", absent[] = "GONE.TXT";
  EXPECT_EQ(ExistPakFile(ph, present), 1);
  EXPECT_STREQ(present, "MID.TXT");
  EXPECT_EQ(ExistPakFile(ph, absent), 0);
  EXPECT_TRUE(handler_calls.empty());
  EXPECT_EQ(ExistPakFile(7, absent), kErrHandle);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrHandle, "OpenPakFile"}}));
}

TEST_F(PakTest, WholeEntryLoadsInPiecesWithOneSeek) {
  root.Write("BIG.PAK", BuildPak({{"A.BIN", Pattern(150000, 1)}, {"B.BIN", Pattern(10, 2)}}, false));
  const int ph = OpenPak("BIG.PAK", nullptr);
  ASSERT_GE(ph, 0);
  Bytes buf(150000);
  const PakIoCounters before = GetPakIoCounters();
  ASSERT_EQ(LoadPakFile(ph, "A.BIN", buf.data(), 0), 0);
  const PakIoCounters after = GetPakIoCounters();
  EXPECT_EQ(after.seeks - before.seeks, 1u);
  EXPECT_EQ(after.reads - before.reads, 3u);  // 65536, 65536, 18928
  EXPECT_EQ(buf, Pattern(150000, 1));
  // The next entry follows directly: no seek.
  ASSERT_EQ(LoadPakFile(ph, "B.BIN", buf.data(), 0), 0);
  EXPECT_EQ(GetPakIoCounters().seeks, after.seeks);
}

TEST_F(PakTest, ReadsAndEndOfEntry) {
  const int ph = OpenSample();
  char name[] = "ZETA.TXT";
  const int pf = OpenPakFile(ph, name);
  char buf[8] = {};
  EXPECT_EQ(ReadPakFile(pf, buf, 0), 0);  // only sets the destination
  EXPECT_EQ(ReadPakFile(pf, nullptr, 2), 0);
  EXPECT_EQ(ReadPakFile(pf, nullptr, 2), 0);
  EXPECT_EQ(std::string(buf), "zeta");
  EXPECT_EQ(ReadPakFile(pf, nullptr, 0), kErrEof);  // count 0 at the end is end of file
  EXPECT_EQ(SeekPakFile(pf, 3, 0), 0);
  // The archive's last entry: running on past it runs past the file's end.
  EXPECT_EQ(ReadPakFile(pf, buf, 2), kErrRead);
  EXPECT_EQ(ReadPakFile(pf, buf, 1), 0);  // the failed read kept the position
  EXPECT_EQ(buf[0], 'a');
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrEof, "ZETA.TXT"}, {kErrRead, "ZETA.TXT"}}));
}

TEST_F(PakTest, ReadRunsOnIntoTheFollowingBytesThenMeetsTheEnd) {
  const int ph = OpenSample();
  char name[] = "MID.TXT";  // not the archive's last data
  const int pf = OpenPakFile(ph, name);
  ASSERT_EQ(SeekPakFile(pf, 16, 0), 0);
  char buf[4] = {};
  EXPECT_EQ(ReadPakFile(pf, buf, 3), 0);
  EXPECT_EQ(buf[0], '\n');  // the entry's last byte, then two that follow it
  EXPECT_EQ(ReadPakFile(pf, nullptr, 1), kErrEof);
}

TEST_F(PakTest, FailedReadKeepsThePositionAndSeeksNextTime) {
  const Bytes pak = BuildPak({{"A.BIN", Pattern(100, 5)}}, false);
  const std::string path = root.Write("R.PAK", pak);
  const int ph = OpenPak("R.PAK", nullptr);
  char name[] = "A.BIN";
  const int pf = OpenPakFile(ph, name);
  Bytes buf(100);
  ASSERT_EQ(ReadPakFile(pf, buf.data(), 10), 0);
  std::filesystem::resize_file(path, pak.size() - 50);  // the archive shrinks under the reader
  handler_answers = {1, 0};                                // retry once, then give up
  EXPECT_EQ(ReadPakFile(pf, buf.data() + 10, 90), kErrRead);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>(2, {kErrRead, "A.BIN"})));
  root.Write("R.PAK", pak);
  const uint64_t seeks = GetPakIoCounters().seeks;
  ASSERT_EQ(ReadPakFile(pf, buf.data() + 10, 90), 0);  // same position, after a seek
  EXPECT_EQ(GetPakIoCounters().seeks, seeks + 1);
  EXPECT_EQ(buf, Pattern(100, 5));
}

TEST_F(PakTest, SeekBeyondTheEntryFailsAndKeepsThePosition) {
  const int ph = OpenSample();
  char name[] = "ZETA.TXT";
  const int pf = OpenPakFile(ph, name);
  struct Case {
    uint32_t count;
    int type;
    int result;
  };
  for (Case c : {Case{2, 0, 0}, Case{2, 1, 0}, Case{1, 1, kErrSeek}, Case{5, 2, kErrSeek},
                 Case{4, 2, 0}, Case{5, 0, kErrSeek}, Case{99, 7, 0}}) {
    EXPECT_EQ(SeekPakFile(pf, c.count, c.type), c.result) << c.count << " " << c.type;
  }
  char buf[5] = {};
  ASSERT_EQ(ReadPakFile(pf, buf, 4), 0);
  EXPECT_STREQ(buf, "zeta");
  // Retry computes the same again; the second answer gives up.
  handler_calls.clear();
  handler_answers = {1, 0};
  EXPECT_EQ(SeekPakFile(pf, 9, 0), kErrSeek);
  EXPECT_EQ(handler_calls.size(), 2u);
}

TEST_F(PakTest, EmptyEntryOpensAndLoadsNothing) {
  const int ph = OpenSample();
  EXPECT_EQ(LenPakFile(ph, "EMPTY.DAT"), 0);
  char buf[1] = {'x'};
  EXPECT_EQ(LoadPakFile(ph, "EMPTY.DAT", buf, 0), 0);
  EXPECT_EQ(buf[0], 'x');
  EXPECT_TRUE(handler_calls.empty());
}

TEST_F(PakTest, MissingEntryRetriesThenGivesUp) {
  const int ph = OpenSample();
  handler_answers = {1, 1, 0};
  char buf[4];
  EXPECT_EQ(LoadPakFile(ph, "none", buf, 0), kErrOpenPak);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>(3, {kErrOpenFile, "NONE"})));
  EXPECT_EQ(LenPakFile(ph, "none"), kErrOpenPak);
}

TEST_F(PakTest, PerArchiveHandlerGetsItsFailures) {
  root.Write("A.PAK", BuildPak({{"X", ToBytes("x")}}));
  static std::vector<HandlerCall> own_calls;
  own_calls.clear();
  const int ph = OpenPak("A.PAK", [](int8_t nr, const char* text) -> uint8_t {
    own_calls.push_back({nr, text});
    return 0;
  });
  char missing[] = "Y";
  EXPECT_EQ(OpenPakFile(ph, missing), kErrOpenFile);
  EXPECT_EQ(own_calls, (std::vector<HandlerCall>{{kErrOpenFile, "Y"}}));
  EXPECT_EQ(ReadPakFile(42, nullptr, 1), kErrHandle);  // no archive known: the global handler
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrHandle, "ReadPakFile"}}));
}

TEST_F(PakTest, TableLimits) {
  root.Write("A.PAK", BuildPak({{"X", ToBytes("x")}}));
  for (int i = 0; i < kMaxPaks; ++i) ASSERT_EQ(OpenPak("A.PAK", nullptr), i);
  EXPECT_EQ(OpenPak("A.PAK", nullptr), kErrOpenPak);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrOpenPak, "A.PAK"}}));
  handler_calls.clear();
  for (int i = 0; i < kMaxPakFiles; ++i) {
    char name[] = "x";
    ASSERT_EQ(OpenPakFile(3, name), i);
  }
  char name[] = "x";
  EXPECT_EQ(OpenPakFile(3, name), kErrHandle);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrHandle, "OpenPakFile"}}));
  // Closing the archive frees its entries.
  EXPECT_EQ(ClosePak(3), 0);
  EXPECT_EQ(ClosePakFile(0), kErrHandle);
  EXPECT_EQ(OpenPak("A.PAK", nullptr), 3);
  EXPECT_EQ(OpenPakFile(3, name), 0);
}

TEST_F(PakTest, ClosedArchiveAndBadHandles) {
  const int ph = OpenSample();
  EXPECT_EQ(ClosePak(ph), 0);
  EXPECT_EQ(ClosePak(ph), kErrHandle);
  EXPECT_TRUE(handler_calls.empty());  // a closed archive is not reported
  EXPECT_EQ(ClosePak(10), kErrHandle);
  EXPECT_EQ(ClosePakFile(-1), kErrHandle);
  EXPECT_EQ(SeekPakFile(100, 0, 0), kErrHandle);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrHandle, "ClosePak"},
                                                       {kErrHandle, "ClosePakFile"},
                                                       {kErrHandle, "SeekPakFile"}}));
}

TEST_F(PakTest, RPakTxtTokens) {
  const int ph = OpenSample();
  char name[] = "MID.TXT";
  const int pf = OpenPakFile(ph, name);
  char word[16];
  ASSERT_EQ(RPakTxt(pf, word, 8, 0, 32), 0);
  EXPECT_STREQ(word, "ab");
  char next;
  ASSERT_EQ(ReadPakFile(pf, &next, 1), 0);
  EXPECT_EQ(next, 'c');  // the position stood at the second word's first letter
  ASSERT_EQ(RPakTxt(pf, word, 15, 10, 13), 0);
  EXPECT_STREQ(word, "d");
  char line[32];
  ASSERT_EQ(RPakTxt(pf, line, 31, 10, 13), 0);
  EXPECT_STREQ(line, "line two");
  EXPECT_EQ(RPakTxt(pf, line, 31, 10, 13), kErrEof);
}

TEST_F(PakTest, ReadPakTextMask) {
  root.Write("T.PAK", BuildPak({{"T.TXT", ToBytes("skip me\r\n-42 ff 2.5 word 77\nwhole line\nQabc")}}));
  const int ph = OpenPak("T.PAK", nullptr);
  char name[] = "T.TXT";
  const int pf = OpenPakFile(ph, name);
  int d = 0;
  unsigned x = 0;
  float f = 0;
  char w[8] = {}, line[32] = {}, c = 0, tail[3] = {};
  long ld = 0;
  ASSERT_EQ(ReadPakText(pf, "\n%d %x %f %7s %ld%ls%c %2s", &d, &x, &f, w, &ld, line, &c, tail), 0);
  EXPECT_EQ(d, -42);
  EXPECT_EQ(x, 0xffu);
  EXPECT_FLOAT_EQ(f, 2.5f);
  EXPECT_STREQ(w, "word");
  EXPECT_EQ(ld, 77);
  EXPECT_STREQ(line, "whole line");
  EXPECT_EQ(c, 'Q');
  EXPECT_STREQ(tail, "ab");  // cut to the mask's width
}

TEST_F(PakTest, ReadPakTextFormatError) {
  root.Write("T.PAK", BuildPak({{"T.TXT", ToBytes("abc 1")}}));
  const int ph = OpenPak("T.PAK", nullptr);
  char name[] = "T.TXT";
  const int pf = OpenPakFile(ph, name);
  int d = 5;
  EXPECT_EQ(ReadPakText(pf, "%d", &d), kErrFormat);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrFormat, "T.TXT"}}));
}

}  // namespace
}  // namespace files_test
