// The persons as figures: the walking direction and its fallback sets, a
// walk to its end waking its macro, the person commands, depth order with
// the hero and an element, and golden pictures of a person lit and in shade.
#include <string>

#include "game/figures/insertion.h"
#include "figures_fixture.h"
#include "golden_png.h"

using namespace figures_test;

namespace {

std::optional<Bytes> StandPicture(Archive archive, std::string_view name) {
  if (archive == Archive::Resource) return ServeFile(archive, name);  // the hero's files
  if (archive != Archive::Scene || name != "STAND.PBM") return std::nullopt;
  return Figure8(6, 12, 0x07E0, 0x001F);
}

class PersonsTest : public FiguresTest {
 public:
  void SetUp() override {
    FiguresTest::SetUp();
    SetSceneDiagnostics({[](Severity, std::string_view, const std::string& m) { Reports().push_back(m); }});
    ServeSceneFiles(&ServeFile);
    Reports().clear();
  }
  // Scene pictures come from StandPicture; reports are dropped.
  static void LoadStandPictures() {
    SetSceneDiagnostics({&script_test::DropReport});
    ServeSceneFiles(&StandPicture);
  }
  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }
  // Person `name` at index `index` with `frames` frames 6 x 12 (feet at the
  // bottom centre) in each of `directions`.
  static void AddPerson(int index, const char* name, std::initializer_list<int> directions, int frames = 4) {
    Person& p = Scene().person[static_cast<size_t>(index)];
    p = Person{};
    CopyText(p.name, name);
    p.frames_per_direction = static_cast<int16_t>(frames);
    p.scale = 1.0f;
    p.shadow_flag = 0;
    for (int d : directions)
      for (int k = 0; k < frames; ++k)
        p.frame[static_cast<size_t>(d)][static_cast<size_t>(k)].image =
            Figure8(6, 12, static_cast<uint16_t>(0xF800 | (d << 5) | k), 0x001F);
    Scene().person_count = static_cast<int16_t>(std::max<int>(Scene().person_count, index + 1));
  }
  // The person placed with no perspective, a step length and delay.
  static PersonState& Place(int index, float x, float y, uint16_t step = 4, int16_t delay = 1) {
    PersonState& p = PersonAt(index);
    p.x = x, p.y = y, p.shown = 1;
    p.no_perspective = 1, p.scale = 1.0f;
    p.step_length = step, p.step_delay = delay;
    return p;
  }
  static int CountReports(const std::string& part) {
    int n = 0;
    for (const std::string& r : Reports()) n += r.find(part) != std::string::npos;
    return n;
  }
};

TEST(PersonDirection, SectorBounds) {
  struct Case {
    int degrees, direction;
  } cases[] = {{0, 6},   {21, 6},  {22, 7},  {67, 7},  {68, 0},  {112, 0}, {113, 1}, {157, 1}, {158, 2},
               {202, 2}, {203, 3}, {248, 3}, {249, 4}, {292, 4}, {293, 5}, {338, 5}, {339, 6}, {360, 6}};
  for (const Case& c : cases) EXPECT_EQ(PersonDirectionFromDegrees(c.degrees), c.direction) << c.degrees << " degrees";
}

// With frames for direction 6 only, each direction takes the first set of
// its fallback row that exists; a row with none takes whatever set there is.
TEST_F(PersonsTest, FallbackSetsWithOnlyDirectionSix) {
  AddPerson(0, "MARTA", {6});
  struct Case {
    int want, direction, facing;
  } cases[] = {{6, 6, 1}, {1, 6, -1}, {2, 6, -1}, {5, 6, 1}, {7, 6, 1}, {3, 6, -1}, {0, 6, 1}, {4, 6, 1}};
  for (const Case& c : cases) {
    int16_t direction = -1, facing = 0;
    ASSERT_TRUE(ChooseWalkingSet(0, c.want, direction, facing)) << c.want;
    EXPECT_EQ(direction, c.direction) << "wanted " << c.want;
    EXPECT_EQ(facing, c.facing) << "wanted " << c.want;
  }
}

TEST_F(PersonsTest, FallbackRowOrder) {
  AddPerson(0, "MARTA", {0, 2, 6});
  int16_t direction = -1, facing = 0;
  ASSERT_TRUE(ChooseWalkingSet(0, 1, direction, facing));  // -7 missing, then 0
  EXPECT_EQ(direction, 0);
  EXPECT_EQ(facing, 1);
  ASSERT_TRUE(ChooseWalkingSet(0, 5, direction, facing));  // -3 missing, 4 missing, then 6
  EXPECT_EQ(direction, 6);
  ASSERT_TRUE(ChooseWalkingSet(0, 3, direction, facing));  // -5 missing, then 2
  EXPECT_EQ(direction, 2);
}

// Sent down-left (135 degrees), a person with only direction 6 walks with
// the mirrored direction 6 set, and it is drawn mirrored.
TEST_F(PersonsTest, DownLeftWalkUsesMirroredSixAndEndsOnTarget) {
  AddPerson(0, "MARTA", {6});
  ResetFigures();
  CreateFigureSprites();
  PersonState& p = Place(0, 100, 100);
  ASSERT_TRUE(WalkTo(0, 0, 130));
  EXPECT_EQ(p.direction, 6);
  EXPECT_EQ(p.facing, -1);
  int frames = 0;
  for (; p.walking && frames < 1000; ++frames) FigureFrame(0, false);
  EXPECT_LT(frames, 1000);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 130.0f);
}

TEST_F(PersonsTest, WalkFromAScriptWakesItsMacroAtTheEnd) {
  AddPerson(0, "MARTA", {0, 2, 4, 6});
  Load("[M] WALKTO MARTA 40 52 - LET A 1");
  ResetFigures();
  CreateFigureSprites();
  Place(0, 10, 50, 3, 2);
  ActiveMacro("M");
  Frames(1);
  ASSERT_EQ(PersonAt(0).walking, 1);
  EXPECT_EQ(Run("M").pending, 1);
  for (int i = 0; i < 10; ++i) FigureFrame(0, false), Frames(1);
  EXPECT_EQ(Var("A"), 0);  // still on the way
  for (int i = 0; i < 200 && PersonAt(0).walking; ++i) FigureFrame(0, false), Frames(1);
  EXPECT_EQ(PersonAt(0).walking, 0);
  EXPECT_EQ(PersonAt(0).x, 40.0f);
  EXPECT_EQ(PersonAt(0).y, 52.0f);
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
  EXPECT_EQ(IsSpriteShown(Figures().person[0]), 1);
}

// WALKTODIR's direction replaces the angle's for that walk only; SETDIRWALK's for every walk.
TEST_F(PersonsTest, ForcedWalkingDirections) {
  AddPerson(0, "MARTA", {2, 4, 6});
  Load("[M] WALKTODIR MARTA 60 20 2 - WALKTO MARTA 90 20 - SETDIRWALK MARTA 4 WALKTO MARTA 120 20 -");
  ResetFigures();
  CreateFigureSprites();
  Place(0, 10, 20, 5, 1);
  ActiveMacro("M");
  int directions[3] = {-1, -1, -1};
  for (int i = 0, walk = 0; i < 400 && (walk < 3 || PersonAt(0).walking); ++i) {
    bool was = PersonAt(0).walking;
    Frames(1);
    if (!was && PersonAt(0).walking) directions[walk++] = PersonAt(0).direction;
    FigureFrame(0, false);
  }
  EXPECT_EQ(directions[0], 2);
  EXPECT_EQ(directions[1], 6);
  EXPECT_EQ(directions[2], 4);
  EXPECT_EQ(PersonAt(0).x, 120.0f);
}

// A leg that cannot be walked (step length 0, or no walking frames at all)
// puts the person on its target at once; the missing frames are reported once.
TEST_F(PersonsTest, UnwalkableLegsStandOnTheTarget) {
  AddPerson(0, "MARTA", {6});
  AddPerson(1, "JONAS", {});
  Load("[M] WALKTO JONAS 30 40 - WALKTO JONAS 20 45 - LET A 1");
  Place(0, 10, 10, 0);
  EXPECT_FALSE(WalkTo(0, 50, 10));
  EXPECT_EQ(PersonAt(0).x, 50.0f);
  EXPECT_EQ(PersonAt(0).walking, 0);
  Place(1, 10, 10);
  ActiveMacro("M");
  Frames(3);
  EXPECT_EQ(Var("A"), 1);  // neither walk suspended the macro
  EXPECT_EQ(PersonAt(1).x, 20.0f);
  EXPECT_EQ(PersonAt(1).y, 45.0f);
  EXPECT_EQ(CountReports("JONAS has no walking frames"), 1);
}

// Unknown names compile to no person; numbers beyond the table are refused
// with a report; the macro runs on either way.
TEST_F(PersonsTest, UnknownPersonsDoNothing) {
  AddPerson(0, "MARTA", {6});
  Load("[M] WALKTO NOBODY 30 40 - SHOWFRAME NOBODY 1 SETPOSITION NOBODY 5 5 LET A 1");
  ActiveMacro("M");
  Frames(4);
  EXPECT_EQ(Var("A"), 1);
  EXPECT_EQ(PersonAt(0).shown, 0);
  PersonState& spare = PersonAt(kMaxPersons + 3);  // out of range: a scratch record
  spare.x = 99;
  EXPECT_EQ(PersonAt(kMaxPersons + 3).x, 0.0f);
  EXPECT_FALSE(WalkTo(5, 1, 1));
  EXPECT_FALSE(WalkTo(-1, 1, 1));
}

TEST_F(PersonsTest, StillFramesAndSetFrameFacing) {
  AddPerson(0, "MARTA", {6}, 12);
  Load("[M] SHOWFRAME MARTA 5 LET A 1 SETFRAME MARTA 9 2 LET B 1 SETFRAME MARTA 9 0");
  ActiveMacro("M");
  Frames(1);
  EXPECT_EQ(PersonAt(0).still_frame, 5);
  EXPECT_EQ(PersonAt(0).shown, 1);
  PersonAt(0).facing = -1;
  Frames(2);
  EXPECT_EQ(PersonAt(0).still_frame, 3);  // facing -1: (9 + 6) mod 12
  Frames(2);
  EXPECT_EQ(PersonAt(0).still_frame, 9);
}

// The perspective rule with the person's own horizon, base line and factor.
TEST_F(PersonsTest, PerspectiveDataAndHorizon) {
  AddPerson(0, "MARTA", {6});
  Load("[M] SETPOSITION MARTA 10 150 SETPERSONDATA MARTA 2 0.5 300 6 SETPERSPY MARTA 100 "
       "SETPERSONDATA MARTA 2 2.0 300 6 SETPERSONDATA MARTA 2 3.0 300 6 SETPOSITION MARTA 10 60");
  ActiveMacro("M");
  Frames(2);
  EXPECT_FLOAT_EQ(PersonAt(0).scale, 0.25f);  // 150 x 0.5 / 300
  EXPECT_EQ(PersonAt(0).step_length, 6);
  Frames(1);
  EXPECT_FLOAT_EQ(PersonAt(0).scale, 0.125f);  // (150 - 100) x 0.5 / (300 - 100)
  Frames(1);
  EXPECT_FLOAT_EQ(PersonAt(0).scale, 1.0f);  // fixed
  Frames(2);
  EXPECT_FLOAT_EQ(PersonAt(0).scale, 1.0f);  // no perspective: untouched
  PersonAt(0).no_perspective = 0, PersonAt(0).fixed_scale = 0;
  PersonAt(0).base_y = PersonAt(0).horizon;  // base on the horizon: no division by zero
  RescalePerson(0);
  EXPECT_FLOAT_EQ(PersonAt(0).scale, 1.0f);
}

// A person in front of the hero when its feet are lower, behind when higher;
// against an element by the element's outline.
TEST_F(PersonsTest, DepthOrderWithHeroAndElement) {
  AddPerson(0, "MARTA", {0});
  Element& e = AddOutlinedBox();
  AddSessionSprites();
  ResetFigures();
  CreateFigureSprites();
  int16_t person = Figures().person[0];
  PlaceHero(30, 35);
  Hero().scale = 1.0f, Hero().perspective_off = 1;
  Place(0, 30, 38);
  FigureFrame(0, false);
  EXPECT_GT(FindSprite(person), FindSprite(Figures().hero));  // lower feet: in front of the hero
  EXPECT_LT(FindSprite(person), FindSprite(e.main_sprite));   // above the box: behind it
  Place(0, 30, 58);
  FigureFrame(0, false);
  EXPECT_GT(FindSprite(person), FindSprite(e.main_sprite));  // below the box: in front
  PlaceHero(32, 62);
  FigureFrame(0, false);
  EXPECT_GT(FindSprite(Figures().hero), FindSprite(person));
  // The scripts' order stays while the priority check is off.
  PersonAt(0).check_priority = 0;
  PersonAt(0).y = 70;
  FigureFrame(0, false);
  EXPECT_GT(FindSprite(Figures().hero), FindSprite(person));
  DelSprite(e.main_sprite);
}

TEST_F(PersonsTest, FootstepsPannedByThePersonAndClamped) {
  AddPerson(0, "MARTA", {6}, 4);
  Scene().footstep[0] = 7;
  Scene().footstep[1] = 8;
  ResetFigures();
  CreateFigureSprites();
  Place(0, 160, 60, 1, 1).walking = 1;
  PersonAt(0).target_x = 2000, PersonAt(0).target_y = 60;
  PersonAt(0).step_x = 0.01f;
  for (int i = 0; i < 4 && SoundLog().size() < 2; ++i) FigureFrame(0, false);
  ASSERT_GE(SoundLog().size(), 2u);
  // Scale 1.0, factor 0.5: right trunc(32 x 160 / 640) = 8, left trunc(32 x 480 / 640) = 24;
  // the channels sound at four times that.
  EXPECT_EQ(sound_fixture::Played()[0], "E8.SND 2 32");
  EXPECT_EQ(sound_fixture::Played()[1], "E8.SND 1 96");
  const size_t first = SoundLog().size();
  PersonAt(0).x = 5000;  // beyond the view's right edge
  PersonAt(0).target_x = 9000;
  PersonAt(0).dist_x = PersonAt(0).dist_y = 10000;
  for (int i = 0; i < 8 && SoundLog().size() < first + 2; ++i) FigureFrame(0, false);
  ASSERT_GE(SoundLog().size(), first + 2);
  EXPECT_EQ(sound_fixture::Played()[first], "E7.SND 2 127");  // the canals the last step left replaceable
  EXPECT_EQ(sound_fixture::Played()[first + 1], "E7.SND 1 0");
}

// Insertion 0 of the scene, "WAVE": one line of STAND.PBM for each row of
// `values` (a line's seven values), from line 0.
template <size_t N>
void DeclareWave(const int16_t (&values)[N][kInsertionValues]) {
  SceneTables& s = Scene();
  CopyText(s.insertion[0].name, "WAVE");
  s.insertion[0].first_line = 0;
  s.insertion[0].line_count = static_cast<int16_t>(N);
  s.insertion_count = 1;
  for (size_t i = 0; i < N; ++i) {
    CopyText(s.insertion_line[i].image, "STAND.PBM");
    std::copy(std::begin(values[i]), std::end(values[i]), s.insertion_line[i].value);
  }
  s.insertion_line_count = static_cast<int16_t>(N);
}

// RUNINSERTION of a person: its lines run, the macro waits and wakes at the end.
TEST_F(PersonsTest, InsertionOfAPersonWakesItsMacro) {
  LoadStandPictures();
  AddPerson(0, "MARTA", {0});
  const int16_t values[2][kInsertionValues] = {{0, 0, 12}, {0, 0, 12}};
  DeclareWave(values);
  Load("[M] RUNINSERTION MARTA WAVE 1.0 1 - LET A 1");
  ResetFigures();
  CreateFigureSprites();
  Place(0, 30, 50);
  ActiveMacro("M");
  Frames(1);
  ASSERT_EQ(PersonAt(0).insertion, 1);
  EXPECT_EQ(PersonAt(0).facing, -1);
  for (int i = 0; i < 50 && PersonAt(0).insertion; ++i) FigureFrame(0, false), Frames(1);
  EXPECT_EQ(PersonAt(0).insertion, 0);
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
}

// The person's shadow sprite (the shadow-depth sprite that is not the hero's).
const SpriteRecord* PersonShadow() {
  for (int i = 0; i < SpriteCount(); ++i) {
    const SpriteRecord* r = SpriteAt(i);
    bool hero = r->id == figures_internal::HeroFig().shadow[0] || r->id == figures_internal::HeroFig().shadow[1];
    if (r->depth == kShadowDepth && !hero) return r;
  }
  return nullptr;
}

// An insertion line moves the person's shadow by its first offset pair (x
// mirrored with the person) or shows none with 1000; the pose the insertion
// leaves keeps its last line's shadow until a frame is asked for.
TEST_F(PersonsTest, InsertionLinesPlaceTheShadow) {
  LoadStandPictures();
  AddPerson(0, "MARTA", {0});
  Scene().person[0].shadow_flag = 1;
  const int16_t values[2][kInsertionValues] = {{3, 3, 12, 5, -2, 1000, 1000}, {3, 3, 12, 1000, 0, 0, 0}};
  DeclareWave(values);
  Load("[M] RUNINSERTION MARTA WAVE 1.0 1 - SHOWFRAME MARTA 0");
  ResetFigures();
  CreateFigureSprites();
  Place(0, 30, 50);
  ActiveMacro("M");
  Frames(1);
  FigureFrame(0, false);
  const SpriteRecord* shadow = PersonShadow();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->visible, 1);
  EXPECT_EQ(shadow->x, 30 - 5 - 14);  // facing -1: x offset mirrored; the mask is 28 x 8
  EXPECT_EQ(shadow->y, 50 - 2 - 4);
  for (int i = 0; i < kInsertionFrameDelay; ++i) FigureFrame(0, false);
  EXPECT_EQ(PersonShadow()->visible, 0);
  for (int i = 0; i < 3 * kInsertionFrameDelay && PersonAt(0).insertion; ++i) FigureFrame(0, false);
  ASSERT_EQ(PersonAt(0).insertion, 0);
  FigureFrame(0, false);
  EXPECT_EQ(PersonShadow()->visible, 0);  // the kept pose
  Frames(2);
  FigureFrame(0, false);
  EXPECT_EQ(PersonShadow()->visible, 1);
  EXPECT_EQ(PersonShadow()->x, 30 - 14);
  EXPECT_EQ(PersonShadow()->y, 50 - 4);
}

// MOVEAR's sign rules by par4 from the facing and the facing before the last leg.
TEST_F(PersonsTest, MoveArSignRules) {
  AddPerson(0, "MARTA", {0});
  struct Case {
    int rule, facing, previous, sign;
  } cases[] = {{0, -1, -1, 1}, {1, 1, 1, -1}, {2, -1, 1, -1}, {2, 1, -1, 1}, {3, 1, -1, -1},
               {3, 1, 1, 1},   {4, -1, 1, 1}, {4, 1, -1, -1}, {-3, 1, 1, -1}, {-3, 1, -1, 1}};
  for (const Case& c : cases) {
    Interp() = InterpreterState{};
    Load("[M] MOVEAR MARTA 10 4 " + std::to_string(c.rule));
    PersonState& p = Place(0, 100, 100);
    p.scale = 0.5f;
    p.facing = static_cast<int16_t>(c.facing), p.prev_facing = static_cast<int16_t>(c.previous);
    ActiveMacro("M");
    Frames(1);
    EXPECT_EQ(p.x, 100.0f + 5.0f * static_cast<float>(c.sign)) << "rule " << c.rule;
    EXPECT_EQ(p.y, 102.0f) << "rule " << c.rule;
  }
}

// SETPERSONDATA gives the hero a perspective of his own for any factor but
// 2.0 and 3.0; MOVEP moves either kind of figure.
TEST_F(PersonsTest, HeroFactorAndMoveP) {
  AddPerson(0, "MARTA", {0});
  Load("[M] SETPERSONDATA RUSK 3 0.5 300 6 MOVEP RUSK 5 -30 MOVEP MARTA -5 7");
  PlaceHero(40, 150);
  Place(0, 20, 20);
  ActiveMacro("M");
  Frames(1);
  EXPECT_FLOAT_EQ(Hero().scale, 0.25f);  // 150 x 0.5 / 300 with the scene's horizon 0
  EXPECT_EQ(Hero().step_length, 6);
  Frames(1);
  EXPECT_EQ(Hero().x, 45.0f);
  EXPECT_FLOAT_EQ(Hero().scale, 0.2f);  // 120 x 0.5 / 300
  Frames(1);
  EXPECT_EQ(PersonAt(0).x, 15.0f);
  EXPECT_EQ(PersonAt(0).y, 27.0f);
}

// INITFIRST shows the person with its insertion, whose picture stays after
// its end (this person has no walking frames); PUNDERP puts it under the hero.
TEST_F(PersonsTest, InitFirstAndDrawingOrderCommands) {
  LoadStandPictures();
  AddPerson(0, "MARTA", {});
  SceneTables& s = Scene();
  CopyText(s.insertion[0].name, "STAND");
  s.insertion[0].line_count = 1;
  s.insertion_count = 1;
  CopyText(s.insertion_line[0].image, "STAND.PBM");
  s.insertion_line[0].value[0] = s.insertion_line[0].value[1] = 3, s.insertion_line[0].value[2] = 12;
  s.insertion_line_count = 1;
  Load("[M] INITFIRST MARTA STAND 1 SETPOSITION MARTA 32 40 PUNDERP MARTA RUSK");
  ResetFigures();
  CreateFigureSprites();
  PlaceHero(32, 30);
  Hero().scale = 1.0f, Hero().perspective_off = 1;
  ActiveMacro("M");
  for (int i = 0; i < 3 * kInsertionFrameDelay; ++i) Frames(1), FigureFrame(0, false);
  EXPECT_EQ(PersonAt(0).insertion, 0);
  EXPECT_EQ(PersonAt(0).facing, -1);
  EXPECT_EQ(PersonAt(0).shown, 1);
  EXPECT_EQ(IsSpriteShown(Figures().person[0]), 1);
  EXPECT_LT(FindSprite(Figures().person[0]), FindSprite(Figures().hero));
}

// STAY naming a person stops its walk where it is and wakes the walk's macro;
// a click on it names the person.
TEST_F(PersonsTest, StayStopsAWalkAndTheSpriteNamesThePerson) {
  AddPerson(0, "MARTA", {6});
  Load("[M] WALKTO MARTA 60 20 - LET A 1 [S] STAY MARTA");
  ResetFigures();
  CreateFigureSprites();
  Place(0, 10, 20, 2, 1);
  ActiveMacro("M");
  for (int i = 0; i < 5; ++i) Frames(1), FigureFrame(0, false);
  ASSERT_EQ(PersonAt(0).walking, 1);
  float stopped = PersonAt(0).x;
  ActiveMacro("S");
  Frames(2);
  EXPECT_EQ(PersonAt(0).walking, 0);
  EXPECT_EQ(PersonAt(0).x, static_cast<float>(static_cast<int>(stopped)));
  EXPECT_EQ(Var("A"), 1);
  EXPECT_EQ(TargetOfSprite(Figures().person[0]), "MARTA");
}

// A frame that is no picture is reported once with the person's name; the
// person is not drawn and nothing breaks.
TEST_F(PersonsTest, BadFrameIsReportedAndNotDrawn) {
  AddPerson(0, "MARTA", {0}, 1);
  Bytes bad(300, 0xFF);
  StoreLe16(bad.data(), 9000), StoreLe16(bad.data() + 2, 9000);
  Scene().person[0].frame[0][0].image = bad;
  ResetFigures();
  CreateFigureSprites();
  Place(0, 30, 50);
  for (int i = 0; i < 3; ++i) FigureFrame(0, false);
  EXPECT_EQ(IsSpriteShown(Figures().person[0]), 0);
  EXPECT_EQ(CountReports("person MARTA: frame 0 of direction 0"), 1);
}

TEST_F(PersonsTest, SceneEndRemovesTheSprites) {
  AddPerson(0, "MARTA", {0});
  ResetFigures();
  CreateFigureSprites();
  Place(0, 30, 50);
  FigureFrame(0, false);
  int16_t person = Figures().person[0], hero = Figures().hero;
  ASSERT_GE(FindSprite(person), 0);
  HideFigures();
  EXPECT_EQ(FindSprite(person), -1);
  EXPECT_EQ(FindSprite(hero), -1);
  EXPECT_TRUE(Figures().person.empty());
}

// A standing person in shade, and the same one next to a light.
TEST_F(PersonsTest, GoldenStandingLitAndInShade) {
  Play().brightness = 0.4f;
  for (bool lit : {false, true}) {
    Scene().light_count = 0;
    if (lit) Scene().light[0] = {32, 50}, Scene().light_count = 1;
    AddPerson(0, "MARTA", {0}, 1);
    Scene().person[0].frame[0][0].image = Figure8(20, 40, 0xFFFF, 0xF800);
    Scene().person[0].shadow_flag = 1;
    ResetFigures();
    CreateFigureSprites();
    Place(0, 32, 50);
    FigureFrame(0, false);
    ExpectGoldenPicture(Screen(), "figures", lit ? "person_lit.png" : "person_shade.png");
    HideFigures();
    ShowScreen(0);
  }
}

}  // namespace
