#include "platform/names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files_fixture.h"
#include "platform/resource.h"

namespace files_test {
namespace {

TEST(Names, DecodeAndEncode) {
  uint8_t b[] = {0x07, 0x00, 0xFF, 0x41};
  Decode(b, sizeof b);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0x06);
  Encode(b, sizeof b);
  EXPECT_EQ(b[0], 0x07);
  EXPECT_EQ(b[1], 0x00);
  EXPECT_EQ(b[2], 0xFF);
  EXPECT_EQ(b[3], 0x41);
  for (int v = 0; v < 256; ++v) {
    uint8_t x = static_cast<uint8_t>(v);
    Encode(&x, 1);
    Decode(&x, 1);
    EXPECT_EQ(x, v);
  }
}

TEST(Names, GenName) {
  struct Case {
    const char* prefix;
    int i;
    const char* ext;
    int width;
    const char* name;
  };
  const Case cases[] = {{"WSK0", 3, ".BM", 1, "WSK03.BM"},     {"STDN00", 12, ".BM", 2, "STDN0012.BM"},
                        {"SH_FR", 5, ".PBM", 2, "SH_FR05.PBM"}, {"HAN", 10, ".BM", 2, "HAN10.BM"},
                        {"HAN", 1, ".BM", 2, "HAN01.BM"},       {"HAN", 1, ".BM", 1, "HAN1.BM"}};
  for (const Case& c : cases) EXPECT_STREQ(GenName(c.prefix, c.i, c.ext, c.width), c.name);
  const char* first = GenName("A", 1, ".X", 1);
  GenName("B", 2, ".Y", 1);
  EXPECT_STREQ(first, "B2.Y");  // one shared buffer
  EXPECT_EQ(std::string(GenName(std::string(400, 'P').c_str(), 1, ".BM", 1)).size(), 259u);
}

TEST(Names, WytnijDo) {
  struct Case {
    const char* text;
    char c;
    int keep;
    const char* result;
  };
  const Case cases[] = {{"INTRO.AVX", '.', 1, "INTRO"}, {"INTRO.AVX", '.', 0, "INTRO."},
                        {".AVX", '.', 1, ".AVX"},       {"NODOT", '.', 1, "NODOT"},
                        {"", '.', 1, ""},               {"A.B.C", '.', 1, "A"}};
  for (const Case& c : cases) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s", c.text);
    wytnij_do(buf, c.c, c.keep);
    EXPECT_STREQ(buf, c.result) << c.text;
  }
}

TEST(Resource, LoadRLoaddRAndSave) {
  TempRoot root;
  root.Write("RESOURCE/RESOURCE.PAK", BuildPak({{"ELEM.LST", ToBytes("abc")}, {"EMPTY", {}}}));
  SetPakErrFn(ScriptedHandler);
  SetResourceArchive(OpenPak("RESOURCE\\RESOURCE.PAK", nullptr));
  char fixed[4] = {};
  EXPECT_EQ(loadR("elem.lst", fixed), 0);
  EXPECT_STREQ(fixed, "abc");
  void* block = nullptr;
  EXPECT_EQ(loaddR("ELEM.LST", &block), 3);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(static_cast<char*>(block), "abc");  // zero after the data
  std::free(block);
  EXPECT_EQ(loaddR("EMPTY", &block), 0);
  std::free(block);
  EXPECT_EQ(loaddR("MISSING", &block), kErrOpenPak);
  EXPECT_EQ(block, nullptr);
  SetPakErrFn(nullptr);
  CloseAllPak();
  SetResourceArchive(-1);
}

}  // namespace
}  // namespace files_test
