// The hero's forms of the figure commands SETFRAME, SETPERSPY, SETCHKPRIOR
// and RELATIVEMULP, run as scripts and seen in what the frame loop draws.
#include <string>

#include "game/script/commands.h"
#include "figures_fixture.h"

using namespace figures_test;

namespace {

class HeroForms : public FiguresTest {
 public:
  void SetUp() override {
    FiguresTest::SetUp();
    ResetFigures();
    CreateFigureSprites();
    PlaceHero(32, 60);
  }
  // Runs the one-line script `line` in a fresh macro "M".
  static void RunLine(const std::string& line) {
    Interp() = InterpreterState{};
    Load("[M] " + line);
    ActiveMacro("M");
    Frames(1);
  }
};

// SETFRAME's frame by par2 and the hero's facings; a frame out of 0 .. 11 leaves him as he is.
TEST_F(HeroForms, SetFrameByFacingRule) {
  struct Case {
    int frame, rule, facing, previous, shown;
  } cases[] = {{9, 0, -1, -1, 9}, {9, 2, 1, -1, 9}, {9, 2, -1, 1, 3}, {9, 4, -1, 1, 3},
               {9, 4, 1, -1, 9},  {0, 2, -1, 1, 6}, {12, 0, 1, 1, -1}, {-1, 0, 1, 1, -1}};
  for (const Case& c : cases) {
    HeroState& h = Hero();
    h.still_frame = -1;
    h.facing = static_cast<int16_t>(c.facing), h.prev_facing = static_cast<int16_t>(c.previous);
    RunLine("SETFRAME RUSK " + std::to_string(c.frame) + " " + std::to_string(c.rule));
    EXPECT_EQ(h.still_frame, c.shown) << c.frame << " by rule " << c.rule;
    EXPECT_EQ(h.prev_facing, c.previous) << "the previous facing is only read";
  }
}

// The held frame is the walking picture shown while he stands, without
// footsteps or advancing; a pose or a walk ends it.
TEST_F(HeroForms, HeldFrameIsDrawnUntilAPoseOrAWalk) {
  Scene().footstep[0] = Scene().footstep[1] = 3;
  RunLine("SETFRAME RUSK 4 0");
  for (int i = 0; i < 10; ++i) FigureFrame(0, false);
  const figures_internal::HeroFigure& f = figures_internal::HeroFig();
  EXPECT_EQ(f.set, figures_internal::HeroSet::Walk);
  EXPECT_EQ(f.frame, 4);
  EXPECT_EQ(IsSpriteShown(f.sprite), 1);
  EXPECT_TRUE(SoundLog().empty());
  StandInView(kViewProfile);
  for (int i = 0; i < 3; ++i) FigureFrame(0, false);
  EXPECT_EQ(Hero().still_frame, -1);
  EXPECT_EQ(f.set, figures_internal::HeroSet::Stand);
  RunLine("SETFRAME RUSK 4 0");
  Hero().step_length = 4;
  ASSERT_TRUE(WalkRuskTo(60, 60));
  FigureFrame(0, false);
  EXPECT_EQ(Hero().still_frame, -1);
}

// SETPERSPY gives the hero a horizon of his own for the scene's perspective
// or for his own factor; a new scene takes the scene's again.
TEST_F(HeroForms, OwnHorizon) {
  PlaceHero(32, 150);
  RunLine("SETPERSPY RUSK 100");
  EXPECT_FLOAT_EQ(Hero().scale, 0.25f);  // (150 - 100) x 1.0 / (300 - 100)
  RunLine("SETPERSONDATA RUSK 3 0.5 300 6");
  EXPECT_FLOAT_EQ(Hero().scale, 0.125f);  // (150 - 100) x 0.5 / (300 - 100)
  HideFigures();  // the scene ends; the next starts with a fresh hero
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 150);
  EXPECT_FLOAT_EQ(HeroScaleHere(), 0.5f);  // 150 x 1.0 / 300
}

// Standing below an element's outline the hero is put in front of it; with
// the priority check off he keeps the place the scripts gave him.
TEST_F(HeroForms, PriorityCheckOffKeepsTheScriptsOrder) {
  for (int check : {1, 0}) {
    Element& e = AddOutlinedBox();
    actors_internal::LowerSpriteBelow(Figures().hero, e.main_sprite);  // as PUNDERE puts him
    PlaceHero(30, 58);
    Hero().scale = 1.0f, Hero().perspective_off = 1;
    ASSERT_LT(FindSprite(Figures().hero), FindSprite(e.main_sprite));
    RunLine("SETCHKPRIOR RUSK " + std::to_string(check));
    FigureFrame(0, false);
    if (check) EXPECT_GT(FindSprite(Figures().hero), FindSprite(e.main_sprite));
    else EXPECT_LT(FindSprite(Figures().hero), FindSprite(e.main_sprite));
    DelSprite(e.main_sprite);
  }
}

// RELATIVEMULP draws the hero at a share of his perspective scale; his
// scale for walking stays.
TEST_F(HeroForms, RelativeSizeScalesTheDrawing) {
  Hero().scale = 1.0f, Hero().perspective_off = 1;
  RunLine("SETFRAME RUSK 0 0");
  FigureFrame(0, false);
  const figures_internal::HeroFigure& f = figures_internal::HeroFig();
  int full = f.canvas[f.which].raw[1];
  RunLine("RELATIVEMULP RUSK 0.5");
  FigureFrame(0, false);
  EXPECT_EQ(f.canvas[f.which].raw[1], full / 2);
  EXPECT_FLOAT_EQ(Hero().scale, 1.0f);
}

// His shadows shrink with him (the session's masks are 28 x 8) and stay
// centred on his feet; both shadows follow the factor.
TEST_F(HeroForms, RelativeSizeScalesHisShadows) {
  Hero().scale = 1.0f, Hero().perspective_off = 1;
  RunLine("MAXSHADOW RUSK 1 0");  // the second shadow on at once
  const figures_internal::HeroFigure& f = figures_internal::HeroFig();
  struct Case {
    const char* factor;
    int w, h;
  } cases[] = {{"1.0", 28, 8}, {"0.5", 14, 4}, {"0.25", 7, 2}, {"1.0", 28, 8}};
  for (const Case& c : cases) {
    RunLine(std::string("RELATIVEMULP RUSK ") + c.factor);
    FigureFrame(0, false);
    for (int which = 0; which < kHeroShadows; ++which) {
      const SpriteRecord* r = SpriteAt(FindSprite(f.shadow[which]));
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->visible, 1) << c.factor << " shadow " << which;
      EXPECT_EQ(r->width, c.w) << c.factor << " shadow " << which;
      EXPECT_EQ(r->height, c.h) << c.factor << " shadow " << which;
      EXPECT_EQ(r->x + r->width / 2, 32) << c.factor << " shadow " << which;
    }
  }
}

// GETPERSONX / GETPERSONY of a hero moved beyond the 16-bit range give the
// nearest 16-bit value (a plain conversion was undefined there).
TEST_F(HeroForms, PositionBeyondSixteenBitsIsKeptInRange) {
  struct Case {
    float x, y;
    int want_x, want_y;
  } cases[] = {{60243.0f, 100.5f, 32767, 100}, {-1.0e6f, -40000.0f, -32768, -32768}, {12.9f, -7.9f, 12, -7}};
  for (const Case& c : cases) {
    Hero().x = c.x, Hero().y = c.y;
    RunLine("GETPERSONX RUSK A");
    RunLine("GETPERSONY RUSK B");
    EXPECT_EQ(Var("A"), c.want_x) << c.x;
    EXPECT_EQ(Var("B"), c.want_y) << c.y;
  }
}

}  // namespace
