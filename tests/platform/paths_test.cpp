#include "platform/paths.h"

#include <gtest/gtest.h>

#include "platform/files_fixture.h"

namespace files_test {
namespace {

TEST(Paths, ResolvesCaseInsensitivelyUnderTheRoot) {
  TempRoot root;
  root.Write("Resource/Resource.pak", ToBytes("x"));
  root.Write("global.PAK", ToBytes("x"));
  const std::string r = root.path();
  struct Case {
    std::string name, host;
  };
  const Case cases[] = {
      {"RESOURCE\\RESOURCE.PAK", r + "/Resource/Resource.pak"},
      {"resource/resource.PAK", r + "/Resource/Resource.pak"},
      {r + "/GLOBAL.PAK", r + "/global.PAK"},
      {"SAVEGAME\\new.sav", r + "/SAVEGAME/new.sav"},  // a new file keeps its name
  };
  for (const Case& c : cases) {
    ResolvedPath p = ResolveDataPath(c.name);
    EXPECT_TRUE(p.ok()) << c.name << ": " << p.error;
    EXPECT_EQ(p.host, c.host) << c.name;
  }
}

TEST(Paths, SeveralMatchesTakeTheExactNameElseTheFirstInByteOrder) {
  TempRoot root;
  root.Write("data/x", ToBytes("1"));
  root.Write("DATA/x", ToBytes("2"));
  EXPECT_EQ(ResolveDataPath("data\\x").host, root.path() + "/data/x");
  EXPECT_EQ(ResolveDataPath("Data\\X").host, root.path() + "/DATA/x");
}

TEST(Paths, NeverLeavesTheRoot) {
  TempRoot root;
  const std::string glued = root.path() + "GLOBAL.PAK";  // root and name without a separator
  const char* refused[] = {glued.c_str(), "..\\x", "A\\..\\..\\x", "/etc/passwd", "\\x", "C:\\x",
                           "A\\\\B", "A\\", "", ".\\x"};
  for (const char* name : refused) {
    ResolvedPath p = ResolveDataPath(name);
    EXPECT_FALSE(p.ok()) << name;
  }
  EXPECT_NE(ResolveDataPath("A\\..\\B").error.find(".."), std::string::npos);
}

TEST(Paths, SecondRootAndNoRoot) {
  TempRoot install;
  TempRoot second;
  SetDataRoots({install.path(), second.path() + "/"});
  EXPECT_EQ(ResolveDataPath(second.path() + "/ACTION\\SC001.PHK").host, second.path() + "/ACTION/SC001.PHK");
  EXPECT_EQ(ResolveDataPath("ACTION\\SC001.PHK").host, install.path() + "/ACTION/SC001.PHK");
  SetDataRoots({});
  EXPECT_EQ(ResolveDataPath("A\\B").host, "A/B");  // the current directory
  EXPECT_FALSE(ResolveDataPath("/tmp/x").ok());
}

}  // namespace
}  // namespace files_test
