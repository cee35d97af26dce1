// The hero as a figure: his pictures shaded by the light and scaled by
// perspective (golden pictures), the animation countdown, depth order
// against an element, shadows and footsteps.
#include <png.h>

#include <cstdlib>
#include <optional>

#include "game/figures/figure_shadows.h"
#include "game/figures/insertion.h"
#include "game/walk/walk.h"
#include "figures_fixture.h"
#include "graphics/screenshot.h"
#include "golden_png.h"

using namespace figures_test;
using figures_internal::HeroFig;

namespace {

void ExpectGolden(const std::vector<uint16_t>& raw, const std::string& name) {
  ExpectGoldenPicture(raw, "figures", name);
}

struct GoldenCase {
  const char* name;
  float x, y;
  float brightness;
  bool light;
  int16_t view, facing;
};

class HeroGoldenTest : public FiguresTest, public testing::WithParamInterface<GoldenCase> {};

TEST_P(HeroGoldenTest, StandingPicture) {
  const GoldenCase& c = GetParam();
  Play().brightness = c.brightness;
  if (c.light) Scene().light[0] = {static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)}, Scene().light_count = 1;
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(c.x, c.y, c.view, c.facing);
  FigureFrame(0, false);
  ExpectGolden(Screen(), c.name);
}

INSTANTIATE_TEST_SUITE_P(Figures, HeroGoldenTest,
                         testing::Values(GoldenCase{"hero_light_near.png", 32, 60, 0.5f, true, kViewFront, 1},
                                         GoldenCase{"hero_shade_far.png", 32, 45, 0.5f, false, kViewProfile, -1},
                                         GoldenCase{"hero_shade_near.png", 32, 60, 0.5f, false, kViewDiagBack, 1}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           return n.substr(0, n.find('.'));
                         });

TEST(FigureLight, BrightnessByNearestLight) {
  Scene() = SceneTables{};
  ResetPlayState();
  Play().brightness = 0.25f;
  EXPECT_FLOAT_EQ(BrightnessAt(10, 10, 1.0f), 0.25f);  // no lights: distance 1000, beyond the radius
  Scene().light[0] = {100, 100};
  Scene().light[1] = {10, 20};
  Scene().light_count = 2;
  // Nearest light (10, 20): d = 3 x 10 = 30, radius 300: 0.25 + 270 / 300.
  EXPECT_NEAR(BrightnessAt(10, 10, 1.0f), 0.25f + 0.9f, 1e-5);
  // Half the scale halves the reach: radius 150, d 30.
  EXPECT_NEAR(BrightnessAt(10, 10, 0.5f), 0.25f + 0.8f, 1e-5);
  EXPECT_FLOAT_EQ(BrightnessAt(10, 200, 0.5f), 0.25f);  // out of reach
}

TEST(FigureLight, PaletteShadedFieldsAtLeastOne) {
  Bytes img = Figure8(2, 2, 0xFFFF, 0x0821);
  StoreLe16(img.data() + 4 + 6, 0x0000);  // colour 3 stays transparent
  ShadePalette(img.data(), 0.5f);
  EXPECT_EQ(LoadLe16(img.data() + 4 + 2), (15 << 11) | (31 << 5) | 15);
  EXPECT_EQ(LoadLe16(img.data() + 4 + 4), (1 << 11) | (1 << 5) | 1);  // 1, 1, 1 halved stays 1
  EXPECT_EQ(LoadLe16(img.data() + 4 + 6), 0);
  Bytes bright = Figure8(2, 2, 0x1234, 0x0821);
  ShadePalette(bright.data(), 1.0f);  // at 1.0 and above nothing changes
  EXPECT_EQ(LoadLe16(bright.data() + 4 + 2), 0x1234);
}

// The frame countdown: trunc(1.3 x step delay) less the walk speed, at least
// 1; the scripted tempo ignores the walk speed.
TEST_F(FiguresTest, AnimationCountdownRule) {
  struct Case {
    int16_t delay;
    int speed;
    bool tempo;
    int frames_per_step;
  } cases[] = {{10, 3, false, 10}, {10, 3, true, 13}, {2, 6, false, 1}, {4, 0, false, 5}};
  for (const Case& c : cases) {
    ResetFigures();
    CreateFigureSprites();
    GameClock().hero_countdown = 0;
    PlaceHero(32, 60);
    Hero().step_delay = c.delay;
    Hero().walking = 1;
    Hero().step_length = 0;  // no steps: the hero stays where he is while the frames run
    FigureFrame(c.speed, c.tempo);  // starts the walking set at frame 0
    Hero().walking = 1;
    int changes = 0, last = HeroFig().frame;
    for (int i = 0; i < 4 * c.frames_per_step; ++i) {
      GameClock().hero_countdown.fetch_sub(1);  // one game tick a frame
      figures_internal::ShowHeroPhase(c.speed, c.tempo);
      if (HeroFig().frame != last) ++changes, last = HeroFig().frame;
    }
    EXPECT_EQ(changes, 4) << "delay " << c.delay << " speed " << c.speed << " tempo " << c.tempo;
    HideFigures();
  }
}

TEST_F(FiguresTest, FootstepsAlternateAndBalance) {
  Scene().footstep[0] = 7;  // "KROK1.SND"
  Scene().footstep[1] = 8;  // "KROK2.SND"
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(160, 60);
  Hero().walking = 1;
  Hero().scale = 1.0f;
  figures_internal::PlayRuskStep(0.5f);
  figures_internal::PlayRuskStep(0.5f);
  // X 160 of 640: right trunc(64 x 0.5 x 160 / 640) = 8, left trunc(32 x 480 / 640) = 24.
  // The channels sound at four times that; the second step takes the canals
  // of the first, which steps leave replaceable.
  EXPECT_EQ(sound_fixture::Played(),
            (std::vector<std::string>{"E8.SND 2 32", "E8.SND 1 96", "E7.SND 2 32", "E7.SND 1 96"}));
  int right = 0, left = 0;
  figures_internal::StepVolumes(1.0f, 2000, 0, right, left);  // far right of the view: clamped
  EXPECT_EQ(right, 64);
  EXPECT_EQ(left, 0);
}

// Steps give way: with every canal busy a step plays nothing rather than
// cutting off what plays there; once a canal is free again it plays.
TEST_F(FiguresTest, FootstepsGiveWayWhenEveryCanalIsBusy) {
  Scene().footstep[0] = 7;
  Scene().footstep[1] = 8;
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(160, 60);
  for (int canal : {1, 2, 3, 4}) PlayEffect(canal, 0, 10, 0);
  figures_internal::PlayRuskStep(0.5f);
  EXPECT_EQ(SoundLog().size(), 4u);
  for (int canal : {1, 2, 3, 4}) EXPECT_EQ(EffectOnCanal(canal), 0) << canal;
  sound_fixture::AdvanceSound(150);  // E0.SND lasts 100 ms
  figures_internal::PlayRuskStep(0.5f);
  const std::vector<std::string> played = sound_fixture::Played();
  EXPECT_EQ(std::vector<std::string>(played.begin() + 4, played.end()), (std::vector<std::string>{"E7.SND 2 32", "E7.SND 1 96"}));
}

TEST_F(FiguresTest, WalkingPlaysOneStepPerHalfCycle) {
  Scene().footstep[0] = 7;
  Scene().footstep[1] = 8;
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 60);
  Hero().step_delay = 0;  // a frame every call
  Hero().step_length = 0;
  Hero().walking = 1;
  for (int i = 0; i < 1 + kHeroWalkFrames; ++i) {
    Hero().walking = 1;
    FigureFrame(0, false);
  }
  EXPECT_EQ(SoundLog().size(), 4u);  // two steps, each on two channels
}

// An element with an outline (a box from (10, 40) to (50, 50)) overlapping
// the hero: his feet above its corners put him behind it, below them in front.
TEST_F(FiguresTest, DepthOrderAgainstElement) {
  Element& e = AddOutlinedBox();
  AddSessionSprites();
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(30, 35);  // feet above the box
  FigureFrame(0, false);
  EXPECT_LT(FindSprite(Figures().hero), FindSprite(e.main_sprite));
  PlaceHero(30, 58);  // feet below the box
  FigureFrame(0, false);
  EXPECT_GT(FindSprite(Figures().hero), FindSprite(e.main_sprite));
  DelSprite(e.main_sprite);
}

TEST_F(FiguresTest, ShadowFollowsAndHidesWithTheHero) {
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 60);
  FigureFrame(0, false);
  int16_t shadow = HeroFig().shadow[0];
  ASSERT_GE(shadow, 0);
  ASSERT_FALSE(figures_internal::ShadowMask(kViewFront, 0).empty());
  figures_internal::ShadowCanvas probe;
  ASSERT_TRUE(figures_internal::DrawShadow(figures_internal::ShadowMask(kViewFront, 0), false, 0.2f, 12, 32, 60, probe));
  EXPECT_EQ(IsSpriteShown(shadow), 1);
  EXPECT_EQ(IsSpriteShown(HeroFig().shadow[1]), 0);  // the second shadow is off until asked for
  const SpriteRecord* r = SpriteAt(FindSprite(shadow));
  EXPECT_EQ(r->x + r->width / 2, 32);  // centred under his feet
  HeroFig().hidden = 1;
  FigureFrame(0, false);
  EXPECT_EQ(IsSpriteShown(Figures().hero), 0);
  EXPECT_EQ(IsSpriteShown(shadow), 0);
}

TEST_F(FiguresTest, UnplacedHeroIsNotShownAndMissingPictureIsReported) {
  ResetFigures();
  CreateFigureSprites();
  FigureFrame(0, false);
  EXPECT_EQ(IsSpriteShown(Figures().hero), 0);
  ResetWardrobes();
  Files().erase("SSPR2.PBM");
  static std::vector<std::string> reports;
  reports.clear();
  ServeFigureFiles([](Severity, std::string_view, const std::string& m) { reports.push_back(m); });
  WearPlainClothes();
  bool named = false;
  for (const std::string& r : reports) named |= r.find("SSPR2.PBM") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(CurrentWardrobe().stand[kViewProfile].image.empty());
  PlaceHero(32, 60, kViewProfile);
  FigureFrame(0, false);  // nothing to show in that view: hidden, no crash
  EXPECT_EQ(IsSpriteShown(Figures().hero), 0);
}

std::optional<Bytes> InsertionPictures(Archive archive, std::string_view name) {
  if (archive == Archive::Resource) return ServeFile(archive, name);  // the hero's files
  if (archive != Archive::Scene || name != "TK.PBM") return std::nullopt;
  return Figure8(8, 16, 0x07E0, 0x001F);
}

// Insertion 0 of the scene, "TAKE", of `lines` lines from line 0, its
// pictures loaded by InsertionPictures; reports are dropped.
SceneTables& DeclareTake(int lines) {
  SetSceneDiagnostics({&script_test::DropReport});
  ServeSceneFiles(&InsertionPictures);
  SceneTables& s = Scene();
  CopyText(s.insertion[0].name, "TAKE");
  s.insertion[0].first_line = 0;
  s.insertion[0].line_count = static_cast<int16_t>(lines);
  s.insertion_count = 1;
  return s;
}

// A scene insertion of three lines, the second with a cue: it runs line by
// line to its end, the hero neither animates nor steps meanwhile, and its end
// wakes the macro that started it.
TEST_F(FiguresTest, InsertionRunsToItsEndAndWakesItsMacro) {
  SceneTables& s = DeclareTake(3);
  for (int i = 0; i < 3; ++i) {
    InsertionLine& l = s.insertion_line[static_cast<size_t>(i)];
    CopyText(l.image, "TK.PBM");
    l.value[0] = l.value[1] = 4, l.value[2] = 15;
    l.effect = i == 1 ? 5 : -1;
    l.effect_value1 = 3, l.effect_value2 = 40;
  }
  s.insertion_line_count = 3;
  Load("[M] RUNINSERTION RUSK TAKE 1.0 1 - LET A 1");
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 60);
  ActiveMacro("M");
  Frames(1);
  ASSERT_TRUE(HeroInsertionRunning());
  EXPECT_EQ(Hero().facing, -1);
  EXPECT_EQ(Run("M").pending, 1);
  int frames = 0;
  for (; HeroInsertionRunning() && frames < 100; ++frames) {
    FigureFrame(0, false);
    Frames(1);
  }
  // Three lines and the end, each after the insertion frame delay.
  EXPECT_EQ(frames, 1 + 3 * kInsertionFrameDelay);
  // Asked for canal 3 it takes the first free canal of the left side, 1; at
  // volume 40 the channel is at its most, 127.
  EXPECT_EQ(sound_fixture::Played(), (std::vector<std::string>{"E5.SND 1 127"}));
  EXPECT_EQ(Run("M").pending, 0);
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
}

// Each line places both of the hero's shadows by its offset pairs (x
// mirrored with him, times his scale) or hides one with 1000; after the
// insertion they are back under his feet.
TEST_F(FiguresTest, InsertionLinesPlaceTheHerosShadows) {
  SceneTables& s = DeclareTake(3);
  struct Line {
    int16_t value[7];
    bool shown[2];
    int x[2], y[2];  // the shadows' centres
  } lines[] = {{{4, 4, 15, 10, -4, 1000, 0}, {true, false}, {32 - 5, 0}, {60 - 2, 0}},
               {{4, 4, 15, 0, 1000, -6, -8}, {false, true}, {0, 32 + 3}, {0, 60 - 4}},
               {{4, 4, 15, 0, 0, 0, 0}, {true, true}, {32, 32}, {60, 60}}};
  for (size_t i = 0; i < std::size(lines); ++i) {
    InsertionLine& l = s.insertion_line[i];
    CopyText(l.image, "TK.PBM");
    std::copy(std::begin(lines[i].value), std::end(lines[i].value), l.value);
  }
  s.insertion_line_count = 3;
  Load("[M] RUNINSERTION RUSK TAKE 1.0 1 -");  // facing -1
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 60);
  Hero().perspective_off = 1;
  Hero().scale = 1.0f;
  Hero().relative_scale = 0.5f;  // drawn at half his size: offsets x 0.5
  EditShadow(kHeroPerson, 1)->on = 1;
  ActiveMacro("M");
  Frames(1);
  ASSERT_TRUE(HeroInsertionRunning());
  const figures_internal::HeroFigure& f = figures_internal::HeroFig();
  for (size_t i = 0; i < std::size(lines); ++i) {
    for (int k = 0; k < (i == 0 ? 1 : kInsertionFrameDelay); ++k) FigureFrame(0, false);
    for (int which = 0; which < kHeroShadows; ++which) {
      const SpriteRecord* r = SpriteAt(FindSprite(f.shadow[which]));
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->visible == 1, lines[i].shown[which]) << "line " << i << " shadow " << which;
      if (!lines[i].shown[which]) continue;
      EXPECT_EQ(r->width, 14) << "line " << i << " shadow " << which;  // the 28 x 8 mask at 0.5
      EXPECT_EQ(r->x + r->width / 2, lines[i].x[which]) << "line " << i << " shadow " << which;
      EXPECT_EQ(r->y + r->height / 2, lines[i].y[which]) << "line " << i << " shadow " << which;
    }
  }
  for (int k = 0; k < 2 * kInsertionFrameDelay; ++k) FigureFrame(0, false);
  ASSERT_FALSE(HeroInsertionRunning());
  for (int which = 0; which < kHeroShadows; ++which) {
    const SpriteRecord* r = SpriteAt(FindSprite(f.shadow[which]));
    EXPECT_EQ(r->visible, 1) << which;
    EXPECT_EQ(r->x + r->width / 2, 32) << which;
    EXPECT_EQ(r->y + r->height / 2, 60) << which;
  }
}

// A person with its distance check on, 20 pixels left of the hero: he walks
// away from it (to its right), and stops doing so once the check is off.
TEST_F(FiguresTest, TooNearPersonMakesTheHeroStepAway) {
  Scene().walk[0] = WalkTriangle{{{0, 0}, {300, 300}, {600, 0}}};
  Scene().walk_count = 1;
  Scene().person_count = 1;
  PersonAt(0).x = 100, PersonAt(0).y = 100;
  PlaceHero(120, 100);
  Hero().scale = 1.0f;
  Hero().perspective_off = 1;
  Hero().step_length = 10;
  EXPECT_FALSE(TooNearToPersons());
  PersonAt(0).check_distance = 1;
  EXPECT_TRUE(TooNearToPersons());
  ReactionIfTooNear();
  ASSERT_EQ(Hero().walking, 1);
  EXPECT_EQ(Hero().escaping, 1);
  EXPECT_GT(Hero().target_x, 300);  // 250 pixels further right
  for (int i = 0; i < 500 && Hero().walking; ++i) RunHeroWalk(0, false);
  EXPECT_FALSE(TooNearToPersons());
  EXPECT_EQ(Hero().escaping, 0);
}

}  // namespace
