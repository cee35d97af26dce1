// The hero's extras: EXTRA's wardrobe switches and gestures, WALKEFFECT's
// footsteps, the civil walking turns' transition pictures and the shot's
// follow-up insertion.
#include "game/figures/figure_steps.h"
#include "game/figures/insertion.h"
#include "game/screens/menubar.h"
#include "figures_fixture.h"

using namespace figures_test;
using figures_internal::HeroFig;

namespace {

class HeroExtraTest : public FiguresTest {
 public:
  void SetUp() override {
    FiguresTest::SetUp();
    AddVariable("RUSKISWOJ");
    reports().clear();
    SetSceneDiagnostics({[](Severity, std::string_view, const std::string& m) { reports().push_back(m); }});
    ServeSceneFiles(&LoadPicture);
  }
  static std::vector<std::string>& reports() {
    static std::vector<std::string> r;
    return r;
  }
  // Insertion pictures asked for, by name.
  static std::vector<std::string>& loaded() {
    static std::vector<std::string> l;
    return l;
  }
  static std::optional<Bytes> LoadPicture(Archive archive, std::string_view name) {
    if (archive == Archive::Resource) return ServeFile(archive, name);  // the hero's files
    loaded().emplace_back(name);
    return Figure8(8, 16, 0x07E0, 0x001F);
  }
  static int Reported(const std::string& part) {
    int n = 0;
    for (const std::string& r : reports()) n += r.find(part) != std::string::npos;
    return n;
  }
  // Runs `script`'s macro M for one frame; its lines may report anew.
  void RunScript(const std::string& script) {
    Interp().reported = {};
    Load(script);
    ActiveMacro("M");
    Frames(1);
  }
};

TEST_F(HeroExtraTest, ExtraSwitchesWardrobesAndRuskIsWoj) {
  Files()["STFRW13.PBM"] = Packed(Figure8(100, 270, 0x001F, 0x001F));  // the military front: blue
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 60);
  FigureFrame(0, false);
  uint16_t civil = Screen()[2 + 40 * kPicW + 32];
  struct Case {
    const char* line;
    uint8_t wardrobe;
  } cases[] = {{"EXTRA 6", kWardrobeMilitary}, {"EXTRA 6", kWardrobeMilitary}, {"EXTRA 8", kWardrobeCivil},
               {"EXTRA 8", kWardrobeCivil}, {"EXTRA 6", kWardrobeMilitary}};
  for (const Case& c : cases) {
    RunScript(std::string("[M] ") + c.line);
    FigureFrame(0, false);
    EXPECT_EQ(CurrentWardrobeIndex(), c.wardrobe) << c.line;
    EXPECT_EQ(Var("RUSKISWOJ"), c.wardrobe) << c.line;
    uint16_t shown = Screen()[2 + 40 * kPicW + 32];
    EXPECT_EQ(shown == civil, c.wardrobe == kWardrobeCivil) << "the picture follows the wardrobe after " << c.line;
  }
  RunScript("[M] EXTRA 12");
  EXPECT_TRUE(Traces("EXTRA 12 is no action"));
}

struct GestureCase {
  bool extra, coin, military, colt_or_armed;
  int view, random;
  const char* name;  // nullptr: none
  float factor;
};

class Gestures : public testing::TestWithParam<GestureCase> {};

TEST_P(Gestures, ByViewWardrobeAndChance) {
  const GestureCase& c = GetParam();
  HeroGesture g = c.extra ? ExtraGesture(c.view, c.random, c.military, c.colt_or_armed, c.coin)
                          : IdleGesture(c.view, c.random, c.colt_or_armed);
  if (c.name == nullptr) {
    EXPECT_EQ(g.name, nullptr);
    return;
  }
  ASSERT_NE(g.name, nullptr);
  EXPECT_STREQ(g.name, c.name);
  EXPECT_FLOAT_EQ(g.factor, c.factor);
}

INSTANTIATE_TEST_SUITE_P(
    Hero, Gestures,
    testing::Values(
        // Idle: "KOLT" only with the armed pointer set loaded and an even number.
        GestureCase{false, false, false, true, kViewFront, 2, "KOLT", 0.985f},
        GestureCase{false, false, false, false, kViewFront, 2, "KLFR", 0.97f},
        GestureCase{false, false, false, true, kViewFront, 3, "KLFR", 0.97f},
        GestureCase{false, false, false, false, kViewDiagFront, 3, "34PKL", 0.98f},
        GestureCase{false, false, false, false, kViewDiagFront, 4, "MONETA", 0.98f},
        GestureCase{false, false, false, false, kViewBack, 1, "KLTYL", 0.975f},
        // EXTRA 7: the colt variable; EXTRA 9: "KOLT" and "MONETA" always.
        GestureCase{true, false, false, true, kViewFront, 2, "KOLT", 0.985f},
        GestureCase{true, false, false, false, kViewFront, 2, "KLFR", 0.97f},
        GestureCase{true, true, false, false, kViewFront, 3, "KOLT", 0.985f},
        GestureCase{true, false, false, false, kViewDiagFront, 4, "34PKL", 0.98f},
        GestureCase{true, true, false, false, kViewDiagFront, 3, "MONETA", 0.98f},
        GestureCase{true, false, false, false, kViewProfile, 0, "KLPRO", 1.0f},
        GestureCase{true, false, false, false, kViewDiagBack, 0, "34TKL", 1.0f},
        // The military wardrobe: only "MOW34".
        GestureCase{true, false, true, true, kViewDiagFront, 0, "MOW34", 1.0f},
        GestureCase{true, true, true, true, kViewFront, 0, nullptr, 0}));


TEST_F(HeroExtraTest, WalkEffectReplacesTheStepPlayed) {
  SceneTables& s = Scene();
  const int krok1 = sound_fixture::AddEffect("KROK1.SND", 100);
  sound_fixture::AddEffect("KROK2.SND", 100);
  sound_fixture::AddEffect("STEP3.SND", 100);
  s.footstep[0] = static_cast<int16_t>(krok1), s.footstep[1] = static_cast<int16_t>(krok1 + 1);
  CopyText(s.person[0].name, "P");
  s.person_count = 1;
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(160, 60);
  RunScript("[M] WALKEFFECT RUSK 0 STEP3.SND");
  figures_internal::PlayRuskStep(0.5f);  // the first foot
  figures_internal::PlayRuskStep(0.5f);
  EXPECT_EQ(sound_fixture::Played(),
            (std::vector<std::string>{"STEP3.SND 2 32", "STEP3.SND 1 96", "KROK1.SND 2 32", "KROK1.SND 1 96"}));
  RunScript("[M] WALKEFFECT RUSK 1 NOSUCH.SND");
  EXPECT_TRUE(Traces("no sound NOSUCH.SND"));
  EXPECT_EQ(s.footstep[0], krok1);  // unchanged
  RunScript("[M] WALKEFFECT P 2 STEP3.SND 5 1 7");
  const PersonStep& step = PersonStepAt(0, 2);
  EXPECT_EQ(step.set, 1);
  EXPECT_EQ(step.effect, krok1 + 2);  // STEP3.SND
  EXPECT_EQ(step.value2, 5);
  EXPECT_EQ(step.value6, 7);
  RunScript("[M] WALKEFFECT P 2 STEP3.SND 5 0 7");  // par3 below 1 clears the entry
  EXPECT_EQ(PersonStepAt(0, 2).set, 0);
  RunScript("[M] WALKEFFECT P 40 STEP3.SND 5 1 7");
  EXPECT_TRUE(Traces("outside the person's table"));
}

// The pictures a turn shows, in order.
std::vector<const HeroPicture*> TurnPictures() {
  std::vector<const HeroPicture*> shown;
  TurnEntry e;
  for (int guard = 0; guard < 100 && StepTurn(e); ++guard) shown.push_back(TurnPicture(e));
  return shown;
}

// One picture per entry, so a walking turn lasts as long as its frames: the
// one nearest the entry's angle in the group of its 45-degree step.
TEST_F(HeroExtraTest, WalkingTurnShowsTheTransitionPictures) {
  WearPlainClothes();
  const WardrobeSet& w = CurrentWardrobe();
  auto pic = [&](int series, int i) { return &w.transition[static_cast<size_t>(series)][static_cast<size_t>(i)]; };
  // Front to profile while walking: 30 degrees in the first step (0 to 45),
  // 60 in the second (45 to 90), both turning away from the front.
  ASSERT_EQ(MakeRotate(kViewProfile, 1, kViewFront, 1, 1), 2);
  EXPECT_EQ(TurnPictures(), (std::vector<const HeroPicture*>{pic(0, 2), pic(1, 1)}));
  EXPECT_EQ(Hero().view, kViewProfile);
  // Back toward the front: the groups of the steps 90 to 45 and 45 to 0.
  ASSERT_EQ(MakeRotate(kViewFront, 1, kViewProfile, 1, 1), 2);
  EXPECT_EQ(TurnPictures(), (std::vector<const HeroPicture*>{pic(6, 2), pic(7, 1)}));
  // Profile to profile across the front: the middle "PROPRO" picture.
  ASSERT_EQ(MakeRotate(kViewProfile, -1, kViewProfile, 1, 1), 1);
  EXPECT_EQ(TurnPictures(), (std::vector<const HeroPicture*>{pic(kSeriesProfile, 4)}));
  // Front to back: "OBPLFB" pictures nearest 30, 60, 120 and 150 degrees.
  ASSERT_EQ(MakeRotate(kViewBack, 1, kViewFront, 1, 1), 4);
  EXPECT_EQ(TurnPictures(), (std::vector<const HeroPicture*>{pic(kSeriesFrontBack, 1), pic(kSeriesFrontBack, 2),
                                                              pic(kSeriesFrontBack, 5), pic(kSeriesFrontBack, 7)}));
  // Standing turns keep the turning frames.
  ASSERT_EQ(MakeRotate(kViewProfile, 1, kViewFront, 1, 0), 2);
  EXPECT_EQ(TurnPictures(), (std::vector<const HeroPicture*>{&w.turn[16], &w.turn[17]}));
}

TEST_F(HeroExtraTest, WalkingTurnIsDrawnFromItsGroup) {
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 60);
  Hero().step_delay = 0;
  ASSERT_GT(MakeRotate(kViewProfile, 1, kViewFront, 1, 1), 0);
  FigureFrame(0, false);
  EXPECT_EQ(HeroFig().drawn.picture, &CurrentWardrobe().transition[0][2]);
  FigureFrame(0, false);
  EXPECT_EQ(HeroFig().drawn.picture, &CurrentWardrobe().transition[1][1]);
}

// A missing picture is named once, and a turn that needs it is not played.
TEST_F(HeroExtraTest, MissingTransitionPictureSkipsTheTurn) {
  ResetWardrobes();
  Files().erase("OBPL27.PBM");  // group 6 (90 to 45 degrees), its third picture
  WearPlainClothes();
  WearPlainClothes();
  EXPECT_EQ(Reported("OBPL27.PBM"), 1);
  Hero().view = kViewProfile;
  EXPECT_EQ(MakeRotate(kViewFront, 1, kViewProfile, 1, 1), 0);
  EXPECT_EQ(Hero().turning, 0);
  EXPECT_GT(MakeRotate(kViewProfile, 1, kViewFront, 1, 1), 0);  // away from the front: groups 0 and 1
}

// EXTRA 11 packs the inventory bar: the carried objects close their gaps.
TEST_F(HeroExtraTest, ExtraElevenPacksTheBar) {
  ResetMenubar();
  for (size_t i : {2u, 5u}) {
    Menubar().slot[i].carried = 1;
    std::snprintf(Menubar().slot[i].name, sizeof Menubar().slot[i].name, "%s", i == 2 ? "KEY.BM" : "MAP.BM");
  }
  RunScript("[M] EXTRA 11");
  Frames(1);
  EXPECT_TRUE(Menubar().slot[0].carried);
  EXPECT_STREQ(Menubar().slot[0].name, "KEY.BM");
  EXPECT_TRUE(Menubar().slot[1].carried);
  EXPECT_STREQ(Menubar().slot[1].name, "MAP.BM");
  EXPECT_FALSE(Menubar().slot[5].carried);
  EXPECT_FALSE(Traces("not built"));
  ResetMenubar();
}

// A scene insertion of one line named `name`.
void AddInsertion(const char* name) {
  SceneTables& s = Scene();
  int i = s.insertion_count++;
  CopyText(s.insertion[static_cast<size_t>(i)].name, name);
  s.insertion[static_cast<size_t>(i)].first_line = static_cast<int16_t>(s.insertion_line_count);
  s.insertion[static_cast<size_t>(i)].line_count = 1;
  InsertionLine& l = s.insertion_line[static_cast<size_t>(s.insertion_line_count++)];
  CopyText(l.image, (std::string(name) + ".PBM").c_str());
  l.value[0] = l.value[1] = 4, l.value[2] = 15;
}

TEST_F(HeroExtraTest, ShotIsFollowedByItsSecondStage) {
  for (const char* name : {"SPPRL", "BOPRO1", "SPPRL0", "SPPRL1"}) AddInsertion(name);
  struct Case {
    const char* line;
    std::vector<std::string> shown;
  } cases[] = {{"[M] SHOOT", {"SPPRL.PBM", "BOPRO1.PBM"}},
               {"[M] SHOOTF 0\nLET A 1", {"SPPRL0.PBM", "BOPRO1.PBM"}},
               {"[M] SHOOTF 1\nLET A 1", {"SPPRL1.PBM"}}};
  for (const Case& c : cases) {
    HideFigures();
    ResetFigures();
    CreateFigureSprites();  // the insertion pictures are read afresh
    PlaceHero(32, 60, kViewProfile, 1);
    loaded().clear();
    Var("A") = 0;
    Load(c.line);
    ActiveMacro("M");
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      FigureFrame(0, false);
    }
    EXPECT_FALSE(HeroInsertionRunning()) << c.line;
    EXPECT_EQ(loaded(), c.shown) << c.line;
    EXPECT_EQ(Play().insertion_state, 0) << c.line;
    if (std::string(c.line).find("LET") != std::string::npos) {
      EXPECT_EQ(Var("A"), 1) << c.line;
    }
  }
}

}  // namespace
