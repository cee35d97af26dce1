#pragma once
// The shadows of the figures as the scripts control them: for the hero (two
// shadows), each person (one) and the free "EXTRA" shadow, whether each is
// shown, how dark (faded in and out), where (following the figure, shifted,
// swayed by an anima, or put at a fixed place) and from which picture. The
// figure drawing asks PlaceFigureShadow each frame and draws what it says.
#include <cstdint>
#include <vector>

// Figure number of the free shadow that belongs to no figure ("EXTRA").
inline constexpr int kExtraShadowFigure = -1;

// One shadow's settings (per scene: ResetFigureShadows at scene start).
struct FigureShadow {
  uint8_t on = 1;              // SHADOWSTATUS, SETSHADOW, SHOWSHADOW and HIDESHADOW switch it
  int16_t value = 1;           // SETSHADOW's value (kept for the persons' drawing)
  float fade = 1.0f;           // 0 .. 1: the darkness is kShadowLevel x fade
  float fade_step = 0;         // added each frame while a MINSHADOW / MAXSHADOW fade runs
  int16_t shift_x = 0, shift_y = 0;  // SHIFTSHADOWP: from the figure's feet
  uint8_t pinned = 0;          // SHOWSHADOW / PUTSHADOW put it at a fixed place
  int16_t pin_x = 0, pin_y = 0;
  float pin_scale = 0;         // 0: the figure's scale
  int16_t anima = -1;          // ANIMASHADOW: the anima whose frame sways it
  int16_t anima_points = -1;   // ... and the shadow point list (index in the anima table)
  int16_t anima_level = -1;    // ... and its darkness (0 .. 32)
  int16_t special_element = -1;  // SETSPECSHADOW: drawn from this element's picture
  std::vector<uint8_t> special;  // that picture as an 8-bit mask (empty: the session's sets)
};

// Empties every figure's shadow settings (scene start): the hero's first
// shadow and every person's on, the hero's second and the "EXTRA" shadow off.
void ResetFigureShadows();
// True for a figure that has shadow settings: the hero (kHeroPerson), a
// person slot 0 .. kMaxPersons - 1 or kExtraShadowFigure.
bool ShadowFigureOk(int figure);
// The settings of shadow `which` (the hero has 0 and 1, everyone else 0) of
// `figure`; a figure or shadow outside the table reads as a hidden shadow.
const FigureShadow& ShadowSettingsFor(int figure, int which = 0);
// The same, to change; nullptr outside the table.
FigureShadow* EditShadow(int figure, int which = 0);
// Counts every change of any shadow's settings (an edit or a fade step), so
// a figure whose picture is unchanged still redraws its shadows.
uint32_t ShadowSettingsVersion();
// How many shadows `figure` has (2 for the hero, 1 for the others, 0 outside the table).
int ShadowsOf(int figure);

// One frame of every running fade (the frame loop, once per frame).
void StepShadowFades();

// Where and how a figure's shadow is drawn this frame.
struct ShadowPlacement {
  bool shown = false;
  int x = 0, y = 0;     // centre of the shadow picture
  float scale = 1.0f;
  int level = 0;        // darkening level 0 .. 32
  const std::vector<uint8_t>* special = nullptr;  // the picture to use instead of the session's sets
};
// The placement of shadow `which` of `figure` standing at (x, y) at `scale`.
ShadowPlacement PlaceFigureShadow(int figure, int which, float x, float y, float scale);

// Fades: shadow `which` of `figure` fades out (in: false) over `steps`
// frames; 0 or fewer steps take the end level at once. MAXSHADOW also turns it on.
void FadeShadow(int figure, int which, int steps, bool in);

// The "EXTRA" shadow drawn at its place (the frame loop, once per frame);
// its sprite is made when it is first shown and dropped by DropExtraShadow.
void DrawExtraShadow();
void DropExtraShadow();

// SETSPECSHADOW: shadow 0 of `figure` is drawn from the picture of scene
// element `element` (its opaque pixels). False, leaving the shadow as it
// was, when the element is not in the scene or has no usable picture.
bool SetSpecialShadow(int figure, int element);
