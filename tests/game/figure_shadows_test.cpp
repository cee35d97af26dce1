// The figures' shadows as the scripts control them: shown and hidden, faded
// (clamped, no division by zero), shifted, put at a place, swayed by an
// anima, drawn from an element's picture; unknown figures are reported.
#include "game/figures/figure_shadows.h"
#include "figures_fixture.h"

using namespace figures_test;
using figures_internal::HeroFig;

namespace {

class FigureShadowsTest : public FiguresTest {
 public:
  void SetUp() override {
    FiguresTest::SetUp();
    ResetFigures();
    CreateFigureSprites();
    PlaceHero(32, 60);  // scale 0.2: his shadow is 5 x 1 pixels under his feet
  }
  // Runs the script's macro M for one frame, then one frame of the figures.
  void RunLine(const std::string& lines) {
    Load("[M] " + lines);
    ActiveMacro("M");
    Frames(1);
    FigureFrame(0, false);
  }
  uint16_t Pixel(int x, int y) const { return picture_[static_cast<size_t>(y * kPicW + x)]; }
  uint16_t Floor(int x, int y) const {
    return LoadLe16(Scene().background.data() + 4 + 2 * static_cast<size_t>(y * kPicW + x));
  }
  static bool HeroShadowShown(int which = 0) { return IsSpriteShown(HeroFig().shadow[which]) == 1; }
};

TEST_F(FigureShadowsTest, HiddenShadowIsNotShownUntilTurnedOnAgain) {
  FigureFrame(0, false);
  ASSERT_TRUE(HeroShadowShown());
  struct Case {
    const char* off;
    const char* on;
  } cases[] = {{"HIDESHADOW RUSK", "SHADOWSTATUS RUSK 1"},
               {"SHADOWSTATUS RUSK 0", "SHADOWSTATUS RUSK 1"},
               {"SETSHADOW RUSK 0", "SETSHADOW RUSK 1"}};
  for (const Case& c : cases) {
    RunLine(c.off);
    EXPECT_FALSE(HeroShadowShown()) << c.off;
    RunLine(c.on);
    EXPECT_TRUE(HeroShadowShown()) << c.on << " after " << c.off;
    const SpriteRecord* r = SpriteAt(FindSprite(HeroFig().shadow[0]));
    EXPECT_EQ(r->x + r->width / 2, 32) << "back under his feet after " << c.off;
  }
}

// The shadow darkens the floor it lies on; shifted clear of the hero it can be read.
TEST_F(FigureShadowsTest, FadesChangeTheDarknessAndStopAtTheirEnds) {
  RunLine("SHIFTSHADOWP RUSK 20 0");
  const int x = 52, y = 60;
  uint16_t full = Pixel(x, y);
  ASSERT_NE(full, Floor(x, y));
  RunLine("MINSHADOW RUSK 0 4");  // the first shadow fades out over 4 frames
  EXPECT_EQ(PlaceFigureShadow(kHeroPerson, 0, 32, 60, 0.2f).level, kShadowLevel * 3 / 4);
  FigureFrame(0, false);
  uint16_t half = Pixel(x, y);
  EXPECT_NE(half, full);
  EXPECT_NE(half, Floor(x, y));
  for (int i = 0; i < 10; ++i) FigureFrame(0, false);  // past the end: clamped at 0
  EXPECT_EQ(ShadowSettingsFor(kHeroPerson).fade, 0.0f);
  EXPECT_FALSE(HeroShadowShown());
  EXPECT_EQ(Pixel(x, y), Floor(x, y));
  RunLine("MAXSHADOW RUSK 0 0");  // no steps: full at once, no division by zero
  EXPECT_EQ(ShadowSettingsFor(kHeroPerson).fade, 1.0f);
  EXPECT_EQ(Pixel(x, y), full);
}

TEST_F(FigureShadowsTest, MaxShadowFadesInTheHerosSecondShadow) {
  FigureFrame(0, false);
  EXPECT_FALSE(HeroShadowShown(1));
  RunLine("MAXSHADOW RUSK 1 2");
  EXPECT_EQ(ShadowSettingsFor(kHeroPerson, 1).fade, 0.5f);  // from nothing, half way after one frame
  FigureFrame(0, false);
  EXPECT_TRUE(HeroShadowShown(1));
  EXPECT_EQ(ShadowSettingsFor(kHeroPerson, 1).fade, 1.0f);
  RunLine("MAXSHADOW RUSK 7 2");  // no such shadow: the first is used, and the line says so
  EXPECT_TRUE(Traces("no shadow 7"));
}

TEST_F(FigureShadowsTest, ExtraShadowLiesWhereItIsPut) {
  RunLine("SHOWSHADOW EXTRA 10 20 1.0");
  EXPECT_NE(Pixel(10, 20), Floor(10, 20));
  RunLine("HIDESHADOW EXTRA");
  EXPECT_EQ(Pixel(10, 20), Floor(10, 20));
  RunLine("PUTSHADOW 55 15 1.0");  // moved, but still off
  EXPECT_EQ(Pixel(55, 15), Floor(55, 15));
  RunLine("SHOWSHADOW EXTRA 55 15 1.0");
  EXPECT_NE(Pixel(55, 15), Floor(55, 15));
}

TEST_F(FigureShadowsTest, UnknownFiguresAreReportedAndChangeNothing) {
  const char* lines[] = {"SHADOWSTATUS NOBODY 0", "SETSHADOW NOBODY 0", "MINSHADOW NOBODY 0 0",
                         "SHIFTSHADOWP NOBODY 5 5", "ANIMASHADOW NOBODY NOBODY NULL 3", "HIDESHADOW NOBODY"};
  std::string script;
  for (size_t i = 0; i < std::size(lines); ++i) script += "[M" + std::to_string(i) + "] " + lines[i] + "\n";
  Load(script);
  for (size_t i = 0; i < std::size(lines); ++i) {
    script_test::Traced().clear();
    ActiveMacro(("M" + std::to_string(i)).c_str());
    Frames(1);
    EXPECT_TRUE(Traces("casts a shadow")) << lines[i];
  }
  FigureFrame(0, false);
  EXPECT_TRUE(HeroShadowShown());
  EXPECT_FALSE(ShadowSettingsFor(500).on);  // outside the table: a hidden shadow
  EXPECT_EQ(EditShadow(kHeroPerson, 2), nullptr);
}

// SETSPECSHADOW: the hero's shadow takes the shape of an element's picture (a 20 x 10 box).
TEST_F(FigureShadowsTest, SpecialShadowTakesTheElementsShape) {
  Element& e = Scene().element[0];
  CopyText(e.name, "BOX");
  e.type = 16;
  e.image.assign(4 + 20 * 10 * 2, 0xFF);
  StoreLe16(e.image.data(), 20), StoreLe16(e.image.data() + 2, 10);
  Scene().element_count = 1;
  Hero().perspective_off = 1;
  Hero().scale = 1.0f;
  RunLine("SETSPECSHADOW RUSK BOX");
  const SpriteRecord* r = SpriteAt(FindSprite(HeroFig().shadow[0]));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->width, 20);
  EXPECT_EQ(r->height, 10);
  EXPECT_EQ(r->y, 55);  // centred on his feet
  RunLine("SETSPECSHADOW RUSK NOTHING");
  EXPECT_TRUE(Traces("no picture"));
}

// ANIMASHADOW: the shadow moves by the point of the shadow list for the anima's frame.
TEST_F(FigureShadowsTest, AnimaSwaysTheShadow) {
  int anima = AddAnima("LAMP", 3);
  int list = anima + 1;
  Anima& points = Scene().anima[static_cast<size_t>(list)];
  CopyText(points.name, "SHAD0");
  points.offset[0] = {0, 0}, points.offset[1] = {6, -2}, points.offset[2] = {-6, 0};
  points.frame_count = 3;
  Scene().shadow_count = 1;
  RunLine("ANIMASHADOW LAMP RUSK SHAD0 20");
  Play().anima[static_cast<size_t>(anima)].frame = 4;  // wraps round to the second point
  ShadowPlacement p = PlaceFigureShadow(kHeroPerson, 0, 32, 60, 0.2f);
  EXPECT_EQ(p.x, 38);
  EXPECT_EQ(p.y, 58);
  EXPECT_EQ(p.level, 20);
  RunLine("ANIMASHADOW LAMP RUSK NULL 0");  // ends, and the figure's shadow is off
  EXPECT_FALSE(HeroShadowShown());
  EXPECT_EQ(ShadowSettingsFor(kHeroPerson).anima, -1);
}

}  // namespace

namespace {

// Reading the settings changes nothing: a hero standing still is not drawn
// again each frame (which would also re-run his depth order).
TEST_F(FigureShadowsTest, ReadingSettingsLeavesTheHeroAlone) {
  FigureFrame(0, false);
  uint32_t version = ShadowSettingsVersion();
  figures_internal::DrawnKey drawn = HeroFig().drawn;
  for (int i = 0; i < 3; ++i) FigureFrame(0, false);
  EXPECT_EQ(ShadowSettingsVersion(), version);
  EXPECT_TRUE(HeroFig().drawn == drawn);
  RunLine("SHIFTSHADOWP RUSK 1 0");  // a change does redraw him with his shadow
  EXPECT_NE(ShadowSettingsVersion(), version);
}

}  // namespace

namespace {

// A person's shadow follows the same settings: shown, hidden, shifted.
TEST_F(FigureShadowsTest, PersonShadowHonoursTheScripts) {
  HideFigures();
  Person& person = Scene().person[0];
  person = Person{};
  CopyText(person.name, "MARTA");
  person.frames_per_direction = 1;
  person.scale = 1.0f;
  person.shadow_flag = 1;
  person.frame[0][0].image = Figure8(6, 12, 0xF800, 0x001F);
  Scene().person_count = 1;
  ResetFigures();  // a new scene: the hero is not placed
  CreateFigureSprites();
  PersonState& p = PersonAt(0);
  p.x = 50, p.y = 40, p.shown = 1, p.no_perspective = 1, p.scale = 1.0f;
  FigureFrame(0, false);
  const int x = 40, y = 42;  // under the shadow (28 x 8 around the feet), clear of her picture
  uint16_t shaded = Pixel(x, y);
  ASSERT_NE(shaded, Floor(x, y));
  RunLine("SHADOWSTATUS MARTA 0");
  EXPECT_EQ(Pixel(x, y), Floor(x, y));
  RunLine("SHADOWSTATUS MARTA 1");
  EXPECT_EQ(Pixel(x, y), shaded);
  RunLine("SHIFTSHADOWP MARTA 0 -20");  // up, clear of the point
  EXPECT_EQ(Pixel(x, y), Floor(x, y));
  EXPECT_NE(Pixel(x, y - 20), Floor(x, y - 20));
}

}  // namespace
