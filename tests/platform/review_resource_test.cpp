// loaddR over an entry longer than the length it can report: refused before
// anything is allocated or read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files_fixture.h"
#include "platform/resource.h"

namespace files_test {
namespace {

TEST(ResourceReview, EntryLongerThanAnIntIsRefused) {
  // A sparse archive of a little over 2 GiB whose one entry is too:
  // its length cannot be returned as an int, so loaddR must not allocate by
  // the shortened length and then load the whole entry over its end.
  TempRoot root;
  const uint32_t length = 0x80010000u;
  Bytes pak = BuildPak({{"BIG.DAT", ToBytes("x")}});
  const uint32_t offset = static_cast<uint32_t>(pak.size());
  for (int i = 0; i < 4; ++i) pak[20 + i] = static_cast<uint8_t>(length >> (8 * i));  // entry 0 length
  for (int i = 0; i < 4; ++i) pak[16 + i] = static_cast<uint8_t>(offset >> (8 * i));  // entry 0 offset
  root.Write("BIG.PAK", pak);
  std::filesystem::resize_file(root.path() + "/BIG.PAK", uint64_t{offset} + length);
  SetPakErrFn(ScriptedHandler);
  const int ph = OpenPak("BIG.PAK", nullptr);
  ASSERT_GE(ph, 0);
  SetResourceArchive(ph);
  void* block = reinterpret_cast<void*>(1);
  EXPECT_EQ(loaddR("BIG.DAT", &block), kErrRead);
  EXPECT_EQ(block, nullptr);
  CloseAllPak();
  SetResourceArchive(-1);
  SetPakErrFn(nullptr);
}

}  // namespace
}  // namespace files_test
