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

std::vector<std::string> calls;
void Call(const char* what) { calls.push_back(what); }

TEST(InitScene, LoadsEverythingInOrder) {
  FreshScene();
  std::string vars = "POSX 0";
  MemoryArchivePut(Archive::Resource, "VARIABLE.ALL", Bytes(vars.begin(), vars.end()));
  LoadVariables();
  MemoryArchivePut(Archive::Scene, "A.BM", Bytes(4, 0));
  MemoryArchivePutText(Archive::Scene, "SC005B.CCG", "[grafiki] BG A.BM 16 0 0 1 0 0 0 10 0 10 10 0 10");
  MemoryArchivePutText(Archive::Scene, "SC005B.MCC", "[INIT] SETPOSITION ANNA *POSX 1 SHOWE A.BM TALK JOE 7 0 -");
  MemoryArchivePutText(Archive::Scene, "SC005B.PCS", "[ANNA] 1 0 2 1 0");
  MemoryArchivePutText(Archive::Scene, "SC005B.DCN", "7 Hi 0 S");
  MemoryArchivePutText(Archive::Scene, "SC005B.ACI", "[A.BM] 1");
  SceneServices services = Services();
  services.set_busy = [](bool busy) { Call(busy ? "busy" : "idle"); };
  services.hide_pointer = [] { Call("hide"); };
  services.stop_channels = [] { Call("stop"); };
  InstallSceneServices(services);
  char name[] = "sc005b.cxg";
  InitScene(name);
  EXPECT_STREQ(name, "SC005B.CCG");
  const SceneTables& s = Scene();
  EXPECT_EQ(s.element_count, 1);
  EXPECT_EQ(s.element[0].convex, 1);
  EXPECT_STREQ(s.companion[2], "SC005B.MCC");
  EXPECT_STREQ(s.companion[8], "SC005B.SSD");
  EXPECT_EQ(s.scene_number, 5);
  EXPECT_EQ(s.anima_count, 1);
  EXPECT_EQ(DescribeAll(s), "c2 n1:ANNA n2:POSX p1:0 p2:1 p3:0 p4:0 p5:1 | c42 n1:A.BM p1:0 | c11 n1:JOE p1:0 p2:0 p3:-1 m:-");
  EXPECT_THAT(calls, testing::ElementsAre("hide", "busy", "idle", "hide", "stop"));
  Scene().background = Bytes(8, 1);
  HeroFaces()[0].name[0] = 'H';
  EndScene();
  EXPECT_EQ(Scene().element_count, 0);
  EXPECT_EQ(Scene().macro_count, 0);
  EXPECT_EQ(Scene().anima_count, 0);
  EXPECT_TRUE(Scene().background.empty());
  EXPECT_EQ(Scene().scene_name[0], 0);
  EXPECT_EQ(HeroFaces()[0].name[0], 'H');  // the hero's faces are the session's
  EXPECT_EQ(Variables().count, 1);
  ResetSceneSession();
  EXPECT_EQ(HeroFaces()[0].name[0], 0);
  EXPECT_EQ(Variables().count, 0);
}

const char* remembered = "TR05-22.PMS";
std::string played;
TEST(ChkGlobal, RestoresTheMusicOfALoadedGame) {
  FreshScene();
  SceneServices services = Services();
  services.music.remembered = [] { return remembered; };
  services.music.playing = [] { return "TR02-22.PMS"; };
  services.music.may_play = [] { return true; };
  services.music.data_root = [] { return "/games/rd/"; };
  services.music.play = [](const char* path, const char* name) { played = std::string(path) + " " + name; };
  InstallSceneServices(services);
  ChkGlobal("SC001.CCG");
  EXPECT_EQ(played, "/games/rd/MUSIC\\TR05-22.PMS TR05-22.PMS");
  played.clear();
  remembered = "TR02-22.PMS";
  ChkGlobal("SC001.CCG");
  EXPECT_EQ(played, "");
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

}  // namespace
