// rdkit save make and info, run as the real executable (RD_RDKIT): a save
// made from JSON reads back field for field, and a damaged one is reported
// with each problem's offset and exit 1. The fuzz seeds are made the same way
// from tests/data/saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/files_fixture.h"
#include "tools/rdkit_runner.h"

namespace {

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("RD_RDKIT")) GTEST_SKIP() << "RD_RDKIT is not set";
  }
  std::string At(const std::string& name) const { return root.path() + "/" + name; }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(At(name)) << text; }
  files_test::TempRoot root;
};

TEST_F(SaveToolTest, MadeFromJsonReadsBackFieldForField) {
  Write("in.json",
        R"({"scene": "SC002.CCG", "variable_count": 40, "variables": [1, 2, 3, -4],
            "objects": [{"number": 0, "name": "KEY.BM", "width": 4, "height": 3},
                        {"number": 5, "name": "TICKET.BM", "width": 40, "height": 40}],
            "position": 1, "hero": {"x": 300, "y": 400.5, "scale": 0.75, "view": 3, "side": -1}})");
  RdkitRun r = RunRdkit("save make " + At("in.json") + " " + At("a.sav"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(std::filesystem::file_size(At("a.sav")), 1135u + 2 * 3556u);
  r = RunRdkit("save info --json " + At("a.sav"), RdkitOutput::kStdoutOnly);
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json info = nlohmann::json::parse(r.output);
  EXPECT_EQ(info["scene"], "SC002.CCG");
  EXPECT_EQ(info["variables"][3], -4);
  EXPECT_EQ(info["objects"][1]["name"], "TICKET.BM");
  EXPECT_EQ(info["objects"][1]["width"], 40);
  EXPECT_EQ(info["hero"]["y"], 400.5);
  EXPECT_EQ(info["hero"]["side"], -1);
  EXPECT_TRUE(info["problems"].empty());
  r = RunRdkit("save info " + At("a.sav"));
  EXPECT_NE(r.output.find("TICKET.BM"), std::string::npos) << r.output;
}

TEST_F(SaveToolTest, EveryProblemIsNamedWithItsOffset) {
  Write("bad.json", R"({"objects": [{"number": 90, "name": "KEY.BM", "width": 60, "height": 60}],
                        "hero": {"view": 7}, "patch": [{"offset": 15, "bytes": [120]}]})");
  RdkitRun r = RunRdkit("save make " + At("bad.json") + " " + At("bad.sav"));
  ASSERT_EQ(r.status, 0) << r.output;
  r = RunRdkit("save info --json " + At("bad.sav"), RdkitOutput::kStdoutOnly);
  EXPECT_EQ(r.status, 1);
  const nlohmann::json info = nlohmann::json::parse(r.output);
  std::vector<size_t> offsets;
  for (const auto& p : info["problems"]) offsets.push_back(p["offset"]);
  const size_t tail = 1112 + 3556;
  EXPECT_EQ(offsets, (std::vector<size_t>{15, 1112, 1128, tail + 19}));
  r = RunRdkit("save info " + At("bad.sav"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("offset 1112: object number 90"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("bad.sav: 4 problem(s)"), std::string::npos) << r.output;
}

TEST_F(SaveToolTest, NotJsonIsRefused) {
  Write("x.json", "not json");
  const RdkitRun r = RunRdkit("save make " + At("x.json") + " " + At("x.sav"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("x.json: not a JSON object"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(At("x.sav")));
}

}  // namespace
