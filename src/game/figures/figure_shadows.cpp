// The figures' shadow settings: the table, fades and where a shadow falls.
#include "game/figures/figure_shadows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/limits.h"
#include "game/script/play_state.h"
#include "scene/scene.h"

namespace {

// Per scene: the hero's two shadows, one per person slot, and the "EXTRA" shadow.
struct ShadowTable {
  std::array<FigureShadow, kHeroShadows> hero;
  std::array<FigureShadow, kMaxPersons> person;
  FigureShadow extra;
};
ShadowTable g_table;
// Per process: raised by every change (compared, never reset).
uint32_t g_version = 0;

ShadowTable FreshTable() {
  ShadowTable t;
  for (int i = 1; i < kHeroShadows; ++i) t.hero[static_cast<size_t>(i)].on = 0;
  t.extra.on = 0;
  return t;
}

// The sway of an anima shadow: the point of the shadow list for the anima's
// present frame (frames past the list's end wrap round).
void AddAnimaSway(const FigureShadow& s, int& x, int& y) {
  const SceneTables& scene = Scene();
  int total = scene.anima_count + scene.shadow_count;
  if (s.anima < 0 || s.anima >= scene.anima_count || s.anima >= kMaxAnimas) return;
  if (s.anima_points < scene.anima_count || s.anima_points >= total || s.anima_points >= kMaxAnimas) return;
  const Anima& points = scene.anima[static_cast<size_t>(s.anima_points)];
  int count = std::clamp(static_cast<int>(points.frame_count), 0, kMaxAnimaFrames);
  if (count == 0) return;
  int frame = std::max(0, static_cast<int>(Play().anima[static_cast<size_t>(s.anima)].frame));
  const Point16& p = points.offset[static_cast<size_t>(frame % count)];
  x += p.x;
  y += p.y;
}

}  // namespace

void ResetFigureShadows() {
  g_table = FreshTable();
  ++g_version;
}

uint32_t ShadowSettingsVersion() { return g_version; }

bool ShadowFigureOk(int figure) {
  return figure == kHeroPerson || figure == kExtraShadowFigure || (figure >= 0 && figure < kMaxPersons);
}

int ShadowsOf(int figure) {
  if (figure == kHeroPerson) return kHeroShadows;
  return ShadowFigureOk(figure) ? 1 : 0;
}

namespace {

// The settings of one shadow, or nullptr for a figure or shadow that does not exist.
FigureShadow* ShadowSlot(int figure, int which) {
  if (which < 0 || which >= ShadowsOf(figure)) return nullptr;
  if (figure == kHeroPerson) return &g_table.hero[static_cast<size_t>(which)];
  if (figure == kExtraShadowFigure) return &g_table.extra;
  return &g_table.person[static_cast<size_t>(figure)];
}

}  // namespace

FigureShadow* EditShadow(int figure, int which) {
  FigureShadow* s = ShadowSlot(figure, which);
  if (s != nullptr) ++g_version;  // only an edit counts: reading must not force redraws
  return s;
}

const FigureShadow& ShadowSettingsFor(int figure, int which) {
  static const FigureShadow hidden = [] {
    FigureShadow s;
    s.on = 0;
    return s;
  }();
  const FigureShadow* s = ShadowSlot(figure, which);
  return s ? *s : hidden;
}

void FadeShadow(int figure, int which, int steps, bool in) {
  FigureShadow* s = EditShadow(figure, which);
  if (s == nullptr) return;
  if (in && !s->on) {
    s->on = 1;
    s->fade = 0;  // a shadow that was off fades in from nothing
  }
  float end = in ? 1.0f : 0.0f;
  if (steps <= 0) {
    s->fade = end;
    s->fade_step = 0;
    return;
  }
  s->fade_step = (in ? 1.0f : -1.0f) / static_cast<float>(steps);
}

void StepShadowFades() {
  auto step = [](FigureShadow& s) {
    if (s.fade_step == 0) return;
    s.fade = std::clamp(s.fade + s.fade_step, 0.0f, 1.0f);
    ++g_version;
    if (s.fade == 0.0f || s.fade == 1.0f) s.fade_step = 0;
  };
  for (FigureShadow& s : g_table.hero) step(s);
  for (FigureShadow& s : g_table.person) step(s);
  step(g_table.extra);
}

ShadowPlacement PlaceFigureShadow(int figure, int which, float x, float y, float scale) {
  const FigureShadow& s = ShadowSettingsFor(figure, which);
  ShadowPlacement p;
  int level = s.anima_level >= 0 ? s.anima_level : kShadowLevel;
  p.level = std::clamp(static_cast<int>(std::lround(static_cast<float>(level) * s.fade)), 0, kDarkLevels - 1);
  p.shown = s.on && p.level > 0;
  p.special = s.special.empty() ? nullptr : &s.special;
  if (s.pinned) {
    p.x = s.pin_x, p.y = s.pin_y;
    p.scale = s.pin_scale > 0 ? s.pin_scale : scale;
    p.shown = p.shown && s.pin_y < kScreenHeight;  // HIDESHADOW puts it below the screen (kHiddenShadowY)
    return p;
  }
  p.x = static_cast<int>(x) + s.shift_x;
  p.y = static_cast<int>(y) + s.shift_y;
  p.scale = scale;
  AddAnimaSway(s, p.x, p.y);
  return p;
}
