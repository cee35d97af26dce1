#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "scene_test_util.h"

using namespace scene_test;

namespace {

TEST(SceneNumber, NumbersAndGroups) {
  struct Case {
    const char* name;
    int number, group;
    bool flag;
  } cases[] = {{"SC005B.CCG", 5, 1, false}, {"SC101.CCG", 101, 4, false}, {"SC075.CCG", 75, 3, true},
               {"SC199.CCG", 199, 4, false}, {"SC250.CCG", 250, 2, true}, {"SC031.CCG", 31, 2, true},
               {"SC030.CCG", 30, 1, false}, {"SC021.CCG", 21, 1, true},  {"SC", 0, 1, false}};
  for (const Case& c : cases) {
    FreshScene();
    EXPECT_EQ(ChkGlobal(c.name), c.number) << c.name;
    EXPECT_EQ(Scene().scene_number, c.number);
    EXPECT_EQ(Scene().global_group, c.group) << c.name;
    EXPECT_EQ(CurrentGlobalGroup(), c.group) << c.name;
    EXPECT_EQ(Scene().group_flag, c.flag ? 1 : 0) << c.name;
  }
}

Element Outline(std::initializer_list<Point16> corners) {
  Element e;
  int i = 0;
  for (Point16 p : corners) e.corner[i++] = p;
  return e;
}

TEST(Geometry, CentreConvexFlagAndNeighbourRule) {
  Element square = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  scene_internal::ComputeGeometry(square);
  EXPECT_EQ(square.convex, 1);
  EXPECT_EQ(square.centre.x, 5);
  EXPECT_EQ(square.centre.y, 5);
  const Point16 want[4] = {{1, 0}, {10, 1}, {11, 10}, {0, 11}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(square.corner[i].x, want[i].x) << i;
    EXPECT_EQ(square.corner[i].y, want[i].y) << i;
  }
  Element reversed = Outline({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
  scene_internal::ComputeGeometry(reversed);
  EXPECT_EQ(reversed.convex, 0);
  EXPECT_EQ(reversed.corner[0].x, 0);
  // Parallel diagonals (a degenerate outline): the mean of the corners.
  Element flat = Outline({{0, 0}, {0, 0}, {4, 0}, {4, 0}});
  scene_internal::ComputeGeometry(flat);
  EXPECT_EQ(flat.centre.x, 2);
  EXPECT_EQ(flat.centre.y, 0);
  Element placeholder = square;
  placeholder.placeholder = 1;
  scene_internal::ComputeGeometry(placeholder);
  EXPECT_EQ(placeholder.convex, 0);
}

TEST(CompanionNames, LastThreeCharactersReplaced) {
  FreshScene();
  BuildCompanionNames("SC005B.CCG");
  const char* want[] = {"SC005B.ACI", "SC005B.ACE", "SC005B.MCC", "SC005B.DCN", "SC005B.ICS",
                        "SC005B.FCM", "SC005B.PCS", "SC005B.FCC", "SC005B.SSD"};
  for (size_t i = 0; i < Scene().companion.size(); ++i) EXPECT_STREQ(Scene().companion[i], want[i]) << i;
  BuildCompanionNames("AB");  // shorter than an extension: the extension alone
  EXPECT_STREQ(Scene().companion[kCompanionMacros], "MCC");
}

TEST(EndScene, EmptiesTheScenesTablesOnly) {
  FreshScene();
  std::string vars = "POSX 0";
  MemoryArchivePut(Archive::Resource, "VARIABLE.ALL", Bytes(vars.begin(), vars.end()));
  LoadVariables();
  MemoryArchivePut(Archive::Scene, "A.BM", Bytes(4, 0));
  MemoryArchivePutText(Archive::Scene, "SC005B.CCG", "[grafiki] BG A.BM 16 0 0 1 0 0 0 10 0 10 10 0 10");
  MemoryArchivePutText(Archive::Scene, "SC005B.MCC", "[INIT] SHOWE A.BM");
  LoadElements("SC005B.CCG");
  NewMainSprites();
  LoadMacros("SC005B.MCC");
  ASSERT_EQ(SpriteCount(), 1);
  HeroFaces()[0].name[0] = 'H';
  EndScene();
  EXPECT_EQ(SpriteCount(), 0);  // the element sprites leave the sprite list
  EXPECT_EQ(Scene().element_count, 0);
  EXPECT_EQ(Scene().macro_count, 0);
  EXPECT_TRUE(Scene().background.empty());
  EXPECT_EQ(HeroFaces()[0].name[0], 'H');  // the hero's faces are the session's
  EXPECT_EQ(Variables().count, 1);
  ResetSceneSession();
  EXPECT_EQ(HeroFaces()[0].name[0], 0);
  EXPECT_EQ(Variables().count, 0);
}

TEST(MakeMusicPath, ADataNameUnderMusic) {
  char path[kPathSize];
  EXPECT_STREQ(MakeMusicPath(path, "TR05-22.PMS"), "MUSIC\\TR05-22.PMS");
}

TEST(SkipTable, ExitsAndConditions) {
  FreshScene();
  std::string vars = "ROZMZINSP 0 LANCUCH58 0 D100OPEN 1";
  MemoryArchivePut(Archive::Resource, "VARIABLE.ALL", Bytes(vars.begin(), vars.end()));
  LoadVariables();
  InitSkipArray();
  const SkipTableData& t = SkipTable();
  ASSERT_EQ(t.condition_count, 7);
  EXPECT_STREQ(t.condition[1].variable, "ROZMZINSP");
  EXPECT_EQ(t.condition[1].value, 0);
  EXPECT_STREQ(t.condition[6].variable, "D100OPEN");
  SkipTarget exit;
  struct Case {
    int scene;
    const char* dest;
    int entry;
  } cases[] = {{3, "SC000B.CCG", 3}, {9, "SC005B.CCG", 7},  {205, "SC039.CCG", 40}, {210, "SC061.CCG", 210},
               {100, "SC101.CCG", 100}, {114, "SC112.CCG", 113}, {81, "SC078.CCG", 81}};
  for (const Case& c : cases) {
    ASSERT_TRUE(FindSkipExit(c.scene, exit)) << c.scene;
    EXPECT_STREQ(exit.scene, c.dest);
    EXPECT_EQ(exit.entry, c.entry);
  }
  EXPECT_FALSE(FindSkipExit(56, exit));
  EXPECT_FALSE(FindSkipExit(1, exit));
  EXPECT_FALSE(FindSkipExit(250, exit));
  SetVariable("ROZMZINSP", 1);
  ASSERT_TRUE(FindSkipExit(3, exit));
  EXPECT_STREQ(exit.scene, "SC005B.CCG");
  EXPECT_EQ(exit.entry, 0);
  SetVariable("ROZMZINSP", 2);
  EXPECT_FALSE(FindSkipExit(3, exit));
}

// A program that runs the loaders without choosing where files come from
// stops at the first read and says what it forgot, rather than bringing up
// an empty scene.
TEST(SceneFilesDeathTest, AReadWithNoBackendChosenStopsNamingTheChoice) {
  FreshScene();
  SetSceneDiagnostics({});
  SelectSceneFiles(nullptr);
  EXPECT_EXIT((StdoutToStderr(), LoadVariables()), testing::ExitedWithCode(1),
              "VARIABLE.ALL: no scene file backend chosen \\(SelectSceneFiles\\)");
  UseMemoryArchives();
}

}  // namespace
