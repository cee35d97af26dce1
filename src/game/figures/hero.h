#pragma once
// The hero figure: his position, view and facing, and his walk leg by leg
// along the path of the walk areas.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/limits.h"
#include "graphics/image.h"
#include "scene/scene.h"

// Figure views.
enum HeroView : int16_t { kViewFront = 0, kViewProfile = 1, kViewBack = 2, kViewDiagFront = 3, kViewDiagBack = 4 };

// One entry of a turn on the spot: the turning frame shown and the facing.
// A walking turn of the civil wardrobe shows picture `picture` of transition
// series `series` (when >= 0) in place of the turning frame.
struct TurnEntry {
  int16_t frame = 0;
  int16_t facing = 1;
  int16_t series = -1;
  int16_t picture = 0;
};

// The hero (per scene: ResetHero at scene start).
struct HeroState {
  float x = 320, y = 240;
  float scale = 1.0f;
  int16_t view = kViewFront;
  int16_t facing = 1;  // +1 the left-hand mirror sense ("L"), -1 the right-hand one ("R")
  uint8_t placed = 0;
  uint8_t walking = 0;
  uint8_t turning = 0;
  uint8_t perspective_off = 0;
  int16_t target_x = 0, target_y = 0;
  float step_x = 0, step_y = 0;
  uint16_t step_length = 0;   // SETPERSONDATA par3
  int16_t step_delay = 1;     // SETPERSONDATA par1: frames between steps
  int16_t countdown = 0;
  int dist_x = 10000, dist_y = 10000;  // distances remembered from the previous step
  int16_t path_index = 0;
  uint8_t skip = 0;           // the leg was too short: go on to the next path point
  int16_t prev_view = kViewFront, prev_facing = 1;
  int16_t forced_view = 0;    // WALKTODIR's final view while has_forced_view
  uint8_t has_forced_view = 0;
  int16_t owner = -1;         // macro woken when the walk ends
  uint8_t counted = 0;        // the owner's pending count was raised for the walk
  uint8_t positioned = 0;     // SETPOSITION put him somewhere: he is drawn even before a pose
  int16_t still_frame = -1;   // SETFRAME: walking frame held as his pose while he stands, -1 none
  int16_t own_horizon = 0;    // SETPERSPY: his own horizon while has_own_horizon
  uint8_t has_own_horizon = 0;
  uint8_t check_priority = 1; // SETCHKPRIOR: 0 keeps the drawing order scripts gave him
  float relative_scale = 1.0f;  // RELATIVEMULP: his drawn size relative to his perspective scale
  uint8_t tempo = 0;          // RUSKTEMPO: steps at his own delay, the walk-speed option ignored
  uint8_t walk_locked = 0;    // LOCKWALK: the player's clicks do not walk him
  uint8_t fixed_scale = 0;    // SETPERSONDATA 2.0: scale 1.0 whatever his height
  float own_factor = 0;       // SETPERSONDATA's other factors (0: the scene's perspective) ...
  int16_t own_base_y = 0;     // ... with its base line
  uint8_t escaping = 0;       // walking away from a person who stands too near
  std::array<TurnEntry, kMaxTurnEntries> turn{};  // the turn list
  int16_t turn_count = 0, turn_pos = 0;
  int16_t turn_view = kViewFront, turn_facing = 1;  // where the turn ends
  int16_t turn_owner = -1;    // macro woken when the turn ends
};
HeroState& Hero();
void ResetHero();

// View and facing for an angle in whole degrees (0 to 360, Y down).
void ViewFromDegrees(int degrees, int16_t& view, int16_t& facing);
// The angle in whole degrees from the hero's feet (reference Y `ref_y`) to
// (x, y), Y differences stretched by 1 / 0.3; false when the point is where he stands.
bool DegreesTo(float x, float y, float ref_y, int& degrees, double& radians);
// The angle in whole degrees (and radians) from (fx, fy) to (x, y), Y
// differences stretched by 1 / 0.3; false when the two points are the same.
bool DegreesFrom(float fx, float fy, float x, float y, int& degrees, double& radians);
// A figure's coordinate as a 16-bit script value: truncated, kept within the
// signed 16-bit range (a NaN gives 0).
int16_t ScriptCoord(float v);
// Chooses view and facing toward (xlook, ylook); exactly 0 raises the point by 150 x scale.
void SetDirTo(int xlook, int ylook, int exactly);
// Starts one straight leg to (xcl, ycl); false when the target was near
// enough to put him on it at once.
bool WalkRuskTo(int xcl, int ycl);
// One step of the walk (the frame loop calls it when the hero walks and his
// countdown has run out). walk_speed: the player's option 0..6; tempo: RUSKTEMPO.
void HeroStep(int walk_speed, bool tempo);
// Counts the step countdown down and steps when it runs out (one frame).
void RunHeroWalk(int walk_speed, bool tempo);
// The hero's walk of a WALKTO to (x, y) owned by macro `owner`: path, correction,
// first leg. True when a walk was started.
bool StartHeroWalk(int x, int y, int16_t owner);

// ---- Poses (hero_pose.cpp) ----

// StayRusk: takes the standing pose named `dir` ("D", "U", "L", "R", "LD",
// "RD", "LU", "RU"; anything else front +1); he becomes placed and stands.
void StayRusk(const char* dir, bool with_show);
// StandInView: stands in view `view` with his present facing.
void StandInView(int view);  // StayJA
// StayF: the STAY command of macro `macro`: a name ending in "*" takes the
// pose at once; otherwise the pose's view and facing are taken (a turn when
// he is placed and turns are drawn). Returns the turn's entry count (0: none).
int StayF(const char* name, int16_t macro);
// View and facing of a pose name.
void PoseOf(const char* dir, int16_t& view, int16_t& facing);

// ---- Turns on the spot (hero_turn.cpp) ----

// MakeRotate: builds the turn list from (oldkierunek, oldmns) to (kierunek,
// mns) and starts it; oldgo: he was walking (the walking frames 1 .. 10,
// else the standing ones 13 .. 20). Returns the number of entries (0: no turn).
int MakeRotate(int kierunek, int mns, int oldkierunek, int oldmns, int oldgo);
// DataRot: stores n entries (n above 200 counts as n - 200), takes the first
// at once and marks him turning.
void DataRot(int n, const TurnEntry* entries);
// One step of the turn (the animation player): the next entry, or the end of
// the turn (the final view and facing taken, the owner woken). False when no turn runs.
bool StepTurn(TurnEntry& shown);
// The picture a turn entry shows in the current wardrobe, nullptr when there is none.
struct HeroPicture;
const HeroPicture* TurnPicture(const TurnEntry& entry);

// ---- Keeping distance from persons (hero_near.cpp) ----

// True when a person whose distance check is on stands nearer than 200 x scale.
bool TooNearToPersons();
// When a person stands too near and no escape runs: the hero walks to the
// first of four points around him (farthest from the person first) that is
// walkable and in no section, or just stands.
void ReactionIfTooNear();

// ---- Wardrobes (hero_wardrobe.cpp) ----

// The civil wardrobe's transition series: eight groups of four quarter-turn
// pictures ("OBPL" 1 .. 32, one group per 45-degree step: 0 to 3 away from
// the front, 4 to 7 back toward it), a turn from profile to profile
// ("PROPRO") and the half turns from back to front ("OBPLBF") and front to
// back ("OBPLFB").
enum TransitionSeries : int16_t { kSeriesQuarter = 0, kSeriesProfile = 8, kSeriesBackFront = 9, kSeriesFrontBack = 10 };

// The hero's wardrobes.
enum HeroWardrobe : uint8_t { kWardrobeCivil = 0, kWardrobeMilitary = 1 };

// One picture of the hero: an unpacked 8-bit image (empty when its file is
// missing or bad) and where his feet lie in it.
struct HeroPicture {
  std::vector<uint8_t> image;
  FrameAnchor anchor{};
};

// The pictures of one wardrobe (per process: loaded once, kept).
struct WardrobeSet {
  std::array<std::vector<HeroPicture>, kHeroViews> walk;  // kHeroWalkFrames per view
  std::array<HeroPicture, kHeroViews> stand;
  std::vector<HeroPicture> turn;                         // turning frames 1 .. kHeroTurnFrames at [n - 1]
  // Civil only: the walking turns' transition series (TransitionSeries order).
  std::array<std::vector<HeroPicture>, kTransitionSeries> transition;
  uint8_t loaded = 0;
};

// The bytes of figure file `name` from the session's resources, else from
// the resource archive; nullptr when it is nowhere (cached until
// ResetWardrobes).
const Bytes* FigureFile(std::string_view name);
// Unpacks a figure picture (packed or plain 8-bit); empty and reported with
// its name when it is missing or bad.
std::vector<uint8_t> LoadFigurePicture(std::string_view name);

// Loads (once) the civil / military wardrobe and makes it current; sets "RUSKISWOJ".
void WearPlainClothes();  // RuskCywil
void RuskWoj();
// The current wardrobe (per session: the civil one until RuskWoj).
const WardrobeSet& CurrentWardrobe();
uint8_t CurrentWardrobeIndex();
// Drops both loaded wardrobes and the file cache (tests; a new data root).
void ResetWardrobes();

// ---- Light (hero_light.cpp) ----

// The brightness at (x, y) of a figure at `scale`: the scene brightness plus
// (radius - d) / radius for the nearest light at distance d < radius = 300 x scale.
float BrightnessAt(float x, float y, float scale);
// Shades the 128-colour palette of 8-bit image `img8` by `brightness` when it
// is below 1: every non-zero colour has each field scaled, at least 1.
void ShadePalette(uint8_t* img8, float brightness);
// The hero's scale at his position: perspective, or 1.0 when it is off.
float HeroScaleHere();
// The hero's perspective scale at height y: his own factor and base line
// when SETPERSONDATA gave them, else the scene's perspective.
float HeroScaleAt(float y);
