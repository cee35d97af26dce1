// Malformed archives: every one is refused at open with -4, its record stays
// free, nothing is read outside the file and nothing is allocated for
// entries the file cannot hold.
#include <string>
#include <vector>

#include "platform/files_fixture.h"
#include "platform/limits.h"
#include "platform/pak_directory.h"

namespace files_test {
namespace {

Bytes Header(uint32_t count) {
  Bytes b = {'P', 'A', 'K', 0};
  PutLe32(b, count);
  b.resize(kPakHeaderSize, 0);
  return b;
}

Bytes Entry(uint32_t offset, uint32_t length, uint32_t name_length, const std::string& name) {
  Bytes b;
  PutLe32(b, offset);
  PutLe32(b, length);
  PutLe32(b, name_length);
  b.insert(b.end(), name.begin(), name.end());
  return b;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct BadCase {
  const char* label;
  Bytes bytes;
  const char* reason;  // part of the error text
};

std::vector<BadCase> BadCases() {
  Bytes huge_count = Header(0x80000000u);
  huge_count.resize(100, 0);
  Bytes good_entry = Entry(kPakHeaderSize + kPakEntryFixedSize + 2, 4, 2, std::string("A\0", 2));
  return {
      {"empty file", {}, "short header"},
      {"short header", {'P', 'A', 'K', 0, 1, 0}, "short header"},
      {"wrong magic", Cat({'P', 'A', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}), "not a PAK"},
      {"count the file cannot hold", huge_count, "entry count 2147483648"},
      {"short entry", Cat(Header(1), Bytes(8, 0)), "entry count"},
      {"name length 0", Cat(Header(1), Cat(Entry(0, 0, 0, ""), Bytes(4, 0))), "name length 0"},
      {"name length 261", Cat(Header(1), Cat(Entry(0, 0, 261, ""), Bytes(300, 'A'))), "name length 261"},
      {"name beyond the end", Cat(Header(1), Entry(0, 0, 200, "ABC")), "short name"},
      {"name without zero", Cat(Header(1), Entry(0, 0, 3, "ABC")), "not zero-terminated"},
      {"data past the end", Cat(Cat(Header(1), Entry(30, 5, 2, std::string("A\0", 2))), Bytes(4, 'x')),
       "runs past the end"},
      {"offset+length wraps", Cat(Cat(Header(1), Entry(0xFFFFFFF0u, 0x20, 2, std::string("A\0", 2))), Bytes(4, 'x')),
       "runs past the end"},
      {"second entry missing", Cat(Cat(Header(2), good_entry), Bytes(16, 'x')), "entry 1"},
  };
}

class MalformedPakTest : public FilesTest {};

TEST_F(MalformedPakTest, RefusedAtOpenWithTheRecordLeftFree) {
  for (const BadCase& c : BadCases()) {
    handler_calls.clear();
    root.Write("BAD.PAK", c.bytes);
    EXPECT_EQ(OpenPak("BAD.PAK", nullptr), kErrOpenPak) << c.label;
    EXPECT_EQ(handler_calls, (std::vector<HandlerCall>{{kErrOpenPak, "BAD.PAK"}})) << c.label;
    EXPECT_NE(std::string(LastArchiveError()).find(c.reason), std::string::npos)
        << c.label << ": " << LastArchiveError();
    // The record stayed free: the next good archive takes handle 0.
    EXPECT_EQ(ClosePak(0), kErrHandle) << c.label;
  }
}

TEST_F(MalformedPakTest, ParserAgreesOnEveryPrefix) {
  // Whatever prefix the reader has, the parser asks for more or gives the same verdict.
  for (const BadCase& c : BadCases()) {
    for (size_t n = 0; n <= c.bytes.size(); ++n) {
      PakDirParse p = ParsePakDirectory(std::span(c.bytes.data(), n), c.bytes.size());
      EXPECT_NE(p.status, PakDirStatus::kOk) << c.label << " prefix " << n;
    }
  }
}

TEST_F(MalformedPakTest, LargeDirectoryIsReadBeyondTheFirstChunk) {
  std::vector<PakItem> items;
  for (int i = 0; i < 2000; ++i) items.push_back({"ENTRY_WITH_A_LONGISH_NAME_" + std::to_string(i), ToBytes("v" + std::to_string(i))});
  root.Write("MANY.PAK", BuildPak(items));
  const int ph = OpenPak("MANY.PAK", nullptr);
  ASSERT_GE(ph, 0);
  char buf[8] = {};
  ASSERT_EQ(LoadPakFile(ph, "entry_with_a_longish_name_1999", buf, 0), 0);
  EXPECT_STREQ(buf, "v1999");
}

TEST_F(MalformedPakTest, DuplicateNamesFindTheFirst) {
  root.Write("DUP.PAK", BuildPak({{"A", ToBytes("1")}, {"A", ToBytes("2")}, {"b", ToBytes("3")}}));
  const int ph = OpenPak("DUP.PAK", nullptr);
  char buf[2] = {};
  ASSERT_EQ(LoadPakFile(ph, "a", buf, 0), 0);
  EXPECT_STREQ(buf, "1");
  char lower[] = "b";
  EXPECT_EQ(ExistPakFile(ph, lower), 0);  // a stored lower-case name is never found
}

}  // namespace
}  // namespace files_test
