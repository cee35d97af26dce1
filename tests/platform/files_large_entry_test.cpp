// An entry longer than the lengths the file layer reports (int) is refused
// when the archive opens, so no caller can size a buffer by a shortened one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files_fixture.h"
#include "platform/files.h"
#include "platform/limits.h"

namespace files_test {
namespace {

TEST(PakLargeEntry, EntryLongerThanAnIntRefusesTheArchive) {
  // A sparse archive of a little over 2 GiB whose one entry is too:
  // its length cannot be returned as an int.
  TempRoot root;
  const uint32_t length = 0x80010000u;
  Bytes pak = BuildPak({{"BIG.DAT", ToBytes("x")}});
  const uint32_t offset = static_cast<uint32_t>(pak.size());
  StoreLe32(pak.data() + kPakHeaderSize, offset);      // entry 0 offset
  StoreLe32(pak.data() + kPakHeaderSize + 4, length);  // entry 0 length
  root.Write("BIG.PAK", pak);
  std::filesystem::resize_file(root.path() + "/BIG.PAK", uint64_t{offset} + length);
  SetPakErrFn(ScriptedHandler);
  EXPECT_EQ(OpenPak("BIG.PAK", nullptr), kErrOpenPak);
  EXPECT_NE(std::string(LastArchiveError()).find("over 2 GiB"), std::string::npos);
  SetPakErrFn(nullptr);
}

}  // namespace
}  // namespace files_test
