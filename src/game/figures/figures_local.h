#pragma once
// The figures module's own state and helpers: the hero's sprites and
// animation player, figure shadows, depth order and footsteps.
#include <atomic>
#include <cstdint>
#include <vector>

#include "game/figures/hero.h"

namespace figures_internal {

// A figure picture prepared for an unscaled sprite: the shaded copy of the
// 8-bit frame and the raw 16-bit picture shrunk to the figure's scale.
struct FigureCanvas {
  std::vector<uint8_t> shaded;
  std::vector<uint16_t> raw;  // u16 width, u16 height, pixels
  int left = 0, top = 0;
};

// A shadow sprite's picture: the floor under it, darkened where the mask falls.
struct ShadowCanvas {
  std::vector<uint16_t> raw;
  std::vector<uint16_t> cover;  // where the mask fell (scratch)
  int left = 0, top = 0;
};

// The hero's animation sets.
enum class HeroSet : uint8_t { Stand, Walk, Turn };

// What was last drawn, so an unchanged hero is not drawn again.
struct DrawnKey {
  HeroSet set = HeroSet::Stand;
  int16_t view = -1, facing = 0, frame = -1;
  int x = -30000, y = -30000;
  float scale = 0, brightness = 0;
  uint32_t shadows = 0;  // ShadowSettingsVersion
  const HeroPicture* picture = nullptr;
  bool operator==(const DrawnKey&) const = default;
};

// The hero's sprites and animation player (per scene: CreateFigureSprites
// makes them, HideFigures drops them).
struct HeroFigure {
  int16_t sprite = -1;
  int16_t shadow[kHeroShadows] = {-1, -1};
  // Two of each, used in turn, so the sprite list never holds a picture being rebuilt.
  FigureCanvas canvas[2];
  ShadowCanvas shadow_canvas[kHeroShadows][2];
  uint8_t which = 0;
  HeroSet set = HeroSet::Stand;
  int16_t frame = 0;          // frame of the walking cycle, or the turning frame
  int16_t turn_facing = 1;    // facing of the turning frame shown
  TurnEntry turn{};           // the turn entry shown
  uint8_t step_pending = 0;
  uint8_t step_flag = 0;      // footstep alternation: clear plays "KROK2.SND"
  uint8_t animation_on = 1;
  uint8_t hidden = 0;
  DrawnKey drawn;
};
HeroFigure& HeroFig();

// The game clock's countdown of the hero's frames (nullptr: counted per frame).

// A new unscaled figure sprite at `depth`, with no picture yet.
int16_t NewFigureSprite(int depth);
// Hides and drops figure sprite `id` (nothing when below 0) and sets it to -1.
void DropFigureSprite(int16_t& id);

// Shades `img8` by `brightness` and shrinks it to `scale` (at most 1.0),
// mirrored when asked, with the anchor at (x, y). False when there is nothing to draw.
bool DrawFigure(const std::vector<uint8_t>& img8, const FrameAnchor& anchor, bool mirrored, float scale,
                float brightness, int x, int y, FigureCanvas& out);
// The shadow of `mask8` at `scale` centred on (x, y) over the scene background.
bool DrawShadow(const std::vector<uint8_t>& mask8, bool mirrored, float scale, int level, int x, int y,
                ShadowCanvas& out);
// The shadow mask for a view and walking frame (the session's "SH_FR" ... sets).
const std::vector<uint8_t>& ShadowMask(int view, int frame);
// Puts figure sprite `sprite` (at `depth_sprite`'s rectangle) in depth order
// against the sprites it will overlap at (x1, y1)-(x2, y2); (fx, fy) its foot point.
void OrderFigure(int16_t sprite, int x1, int y1, int x2, int y2, int fx, int fy);
// PlayRuskStep: one footstep at volume factor f, balanced by the hero's X.
void PlayRuskStep(float f);
// The footstep volumes of channels 2 and 1 for X in a view scrolled to S.
void StepVolumes(float f, int x, int scroll, int& right, int& left);

// ---- Persons (figures_person.cpp, person_insertion.cpp) ----

// Each scene person's sprite and shadow sprite (scene start; Figures().person).
void CreatePersonSprites();
// One frame of every person: insertion or walk, animation, depth order, shadow, footsteps.
void RunPersonsFrame();
// Removes the persons' sprites (scene end).
void DropPersonSprites();
// The person's picture `img8` (hidden when empty) at its position with `anchor`.
void ShowPersonPicture(int index, const std::vector<uint8_t>& img8, const FrameAnchor& anchor, bool mirrored);
// Where an insertion line puts a figure's shadow: its centre's offset from
// the feet (kNoShadowOffset or more in either: no shadow).
struct ShadowOffset {
  int16_t x = 0, y = 0;
};
// The person's shadow under an insertion line's picture; it stays with the
// pose that the insertion leaves.
void ShowPersonInsertionShadow(int index, ShadowOffset offset);
// The person's pictures must be drawn afresh (after an insertion line).
void ForgetPersonPicture(int index);
// Starts scene insertion `name` for person `index`, owned by macro `owner`
// (-1: none); false when the scene has no such insertion.
bool StartPersonInsertion(int index, const char* name, int16_t owner);
// One frame of the person's insertion: the next line when its countdown runs out.
void RunPersonInsertionFrame(int index);
// Drops the pictures read for persons' insertions (scene start).
void ResetPersonInsertions();

// The hero's drawn scale: his perspective scale times his RELATIVEMULP factor.
float HeroDrawnScale();
// Hero shadow `which` for feet at (x, y) (before the scripts' settings move
// it) at `scale`, from walking frame `frame` of his view's shadow set;
// hidden when `casts` is false or his figure is not shown.
void DrawHeroShadow(int which, float x, float y, float scale, int frame, bool casts);

// The hero's animation player: one call per frame.
void ShowHeroPhase(int walk_speed, bool tempo);  // WyswFaze
// The hero's shadows follow his frame.
void ShowShadow();

}  // namespace figures_internal
