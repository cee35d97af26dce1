// rdkit pak and scramble, run as the real executable (RD_RDKIT).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files_fixture.h"
#include "platform/names.h"
#include "tools/rdkit_runner.h"

namespace files_test {
namespace {

namespace fs = std::filesystem;

class PakToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("RD_RDKIT")) GTEST_SKIP() << "RD_RDKIT is not set";
  }
  std::string At(const std::string& name) const { return root.path() + "/" + name; }
  TempRoot root;
};

TEST_F(PakToolTest, FolderRoundTripsByteForByte) {
  Bytes big(200000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"in/Scenes/sc001.ccg", ToBytes("scene\n")}, {"in/Scenes/Deep/x.bin", big},
      {"in/empty.dat", {}},                         {"in/top.TXT", ToBytes("top")}};
  for (const auto& [name, bytes] : files) root.Write(name, bytes);
  RdkitRun r = RunRdkit("pak create " + At("a.pak") + " " + At("in"));
  ASSERT_EQ(r.status, 0) << r.output;
  r = RunRdkit("pak extract " + At("a.pak") + " " + At("out"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(root.Read("out/SCENES/SC001.CCG"), ToBytes("scene\n"));
  EXPECT_EQ(root.Read("out/SCENES/DEEP/X.BIN"), big);
  EXPECT_TRUE(fs::exists(At("out/EMPTY.DAT")));
  EXPECT_EQ(root.Read("out/TOP.TXT"), ToBytes("top"));
  r = RunRdkit("pak list " + At("a.pak"));
  EXPECT_EQ(r.output.substr(0, 10), "EMPTY.DAT\t");
  EXPECT_NE(r.output.find("SCENES\\DEEP\\X.BIN\t"), std::string::npos) << r.output;
  // The archive is readable by the game's own reader.
  SetDataRoots({root.path()});
  const int ph = OpenPak("a.pak", nullptr);
  ASSERT_GE(ph, 0);
  Bytes back(big.size());
  EXPECT_EQ(LoadPakFile(ph, "scenes\\deep\\x.bin", back.data(), 0), 0);
  EXPECT_EQ(back, big);
  CloseAllPak();
}

TEST_F(PakToolTest, SameInputsGiveSameBytes) {
  root.Write("in/b.txt", ToBytes("b"));
  root.Write("in/a.txt", ToBytes("a"));
  root.Write("c.txt", ToBytes("c"));
  ASSERT_EQ(RunRdkit("pak create " + At("1.pak") + " " + At("in") + " " + At("c.txt")).status, 0);
  ASSERT_EQ(RunRdkit("pak create " + At("2.pak") + " " + At("c.txt") + " " + At("in")).status, 0);
  EXPECT_EQ(root.Read("1.pak"), root.Read("2.pak"));
  EXPECT_EQ(RunRdkit("pak list --json " + At("1.pak")).output,
            "[\n  {\"name\": \"A.TXT\", \"offset\": 70, \"length\": 1},\n"
            "  {\"name\": \"B.TXT\", \"offset\": 71, \"length\": 1},\n"
            "  {\"name\": \"C.TXT\", \"offset\": 72, \"length\": 1}\n]\n");
}

TEST_F(PakToolTest, CreateRefusesCollisionsAndLongNames) {
  root.Write("in/a.txt", ToBytes("1"));
  root.Write("in/A.TXT", ToBytes("2"));
  RdkitRun r = RunRdkit("pak create " + At("x.pak") + " " + At("in"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("collides"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(At("x.pak")));
  root.Write("long/" + std::string(200, 'd') + "/" + std::string(60, 'f'), ToBytes("x"));
  r = RunRdkit("pak create " + At("x.pak") + " " + At("long"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("at most 259"), std::string::npos) << r.output;
  r = RunRdkit("pak create " + At("x.pak") + " " + At("nothing"));
  EXPECT_NE(r.output.find("nothing: no such file"), std::string::npos) << r.output;
  for (const auto& e : fs::directory_iterator(root.path()))  // no temporary left behind
    EXPECT_FALSE(e.path().filename().string().starts_with("x.pak")) << e.path();
}

TEST_F(PakToolTest, CreateNamesAnInputItCannotExamine) {
  // A symbolic link to itself cannot be examined: a clear error, no crash.
  root.Write("in/a.txt", ToBytes("1"));
  fs::create_symlink("loop", At("in/loop"));
  const RdkitRun r = RunRdkit("pak create " + At("x.pak") + " " + At("in"));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("rdkit: " + At("in/loop") + ": "), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(At("x.pak")));
}

TEST_F(PakToolTest, LinkedFileIsStoredUnderItsOwnName) {
  // A file reached through a symbolic link keeps the link's place in the
  // folder, not the path of its target (which would hold "..").
  root.Write("in/sub/a.txt", ToBytes("a"));
  root.Write("elsewhere/target.txt", ToBytes("linked"));
  fs::create_symlink("../../elsewhere/target.txt", At("in/sub/link.txt"));
  RdkitRun r = RunRdkit("pak create " + At("x.pak") + " " + At("in"));
  ASSERT_EQ(r.status, 0) << r.output;
  r = RunRdkit("pak list " + At("x.pak"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("SUB\\LINK.TXT\t"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(".."), std::string::npos) << r.output;
  ASSERT_EQ(RunRdkit("pak extract " + At("x.pak") + " " + At("o")).status, 0);
  EXPECT_EQ(root.Read("o/SUB/LINK.TXT"), ToBytes("linked"));
}

TEST_F(PakToolTest, HandWrittenArchiveListsAndExtracts) {
  root.Write("hand.pak", BuildPak({{"ZZ.BIN", ToBytes("zz")}, {"AA.BIN", ToBytes("aaaa")}}));
  RdkitRun r = RunRdkit("pak list " + At("hand.pak"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "ZZ.BIN\t58\t2\nAA.BIN\t54\t4\n");
  ASSERT_EQ(RunRdkit("pak extract " + At("hand.pak") + " " + At("o") + " aa.bin").status, 0);
  EXPECT_EQ(root.Read("o/AA.BIN"), ToBytes("aaaa"));
  EXPECT_FALSE(fs::exists(At("o/ZZ.BIN")));
  r = RunRdkit("pak extract " + At("hand.pak") + " " + At("o") + " NONE");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("no entry named NONE"), std::string::npos) << r.output;
}

TEST_F(PakToolTest, ExtractNeverEscapesTheFolder) {
  for (const char* evil : {"..\\EVIL", "A\\..\\..\\EVIL", "\\EVIL", "C:EVIL", "A\\\\B"}) {
    root.Write("evil.pak", BuildPak({{"OK", ToBytes("ok")}, {evil, ToBytes("evil")}}));
    RdkitRun r = RunRdkit("pak extract " + At("evil.pak") + " " + At("out/inner"));
    EXPECT_EQ(r.status, 1) << evil;
    EXPECT_NE(r.output.find("cannot be extracted"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(At("out"))) << evil;  // nothing written at all
    EXPECT_FALSE(fs::exists(At("EVIL"))) << evil;
  }
}

TEST_F(PakToolTest, MalformedArchiveIsNamed) {
  root.Write("bad.pak", ToBytes("PAK"));
  RdkitRun r = RunRdkit("pak list " + At("bad.pak"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, "rdkit: " + At("bad.pak") + ": short header\n");
}

TEST_F(PakToolTest, ScrambleAndDescramble) {
  const Bytes plain = ToBytes("[grafiki]\nWALKTO 10 20\n\x07");
  root.Write("t.mcc", plain);
  ASSERT_EQ(RunRdkit("scramble " + At("t.mcc") + " -o " + At("s.mcc")).status, 0);
  Bytes scrambled = root.Read("s.mcc");
  ASSERT_EQ(scrambled.size(), plain.size());
  Decode(scrambled.data(), scrambled.size());
  EXPECT_EQ(scrambled, plain);
  ASSERT_EQ(RunRdkit("descramble " + At("s.mcc")).status, 0);  // in place
  EXPECT_EQ(root.Read("s.mcc"), plain);
  EXPECT_NE(RunRdkit("scramble " + At("missing")).status, 0);
}

}  // namespace
}  // namespace files_test
