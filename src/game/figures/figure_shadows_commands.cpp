// Commands: the shadows of the figures (the hero, the persons and the free
// "EXTRA" shadow).
#include <algorithm>
#include <cstring>

#include "game/script/commands.h"
#include "game/figures/figure_shadows.h"
#include "game/limits.h"
#include "scene/scene.h"

using namespace actors_internal;

namespace {

// Figure number of a line's figure that cannot be used.
constexpr int kNoFigure = -1000;

// The figure a shadow command names: the hero or a person of the scene, and
// with `extra_allowed` the "EXTRA" shadow (the name resolves to -1). Any
// other number is reported and gives kNoFigure.
int ShadowFigure(LineContext& c, int figure, bool extra_allowed) {
  if (figure == kExtraShadowFigure && extra_allowed && std::strcmp(c.line.name1, "EXTRA") == 0) return figure;
  if (figure == kHeroPerson || (figure >= 0 && figure < Scene().person_count && figure < kMaxPersons)) return figure;
  ReportLine(c, "no figure %s (%d) casts a shadow; the line does nothing", c.line.name1, figure);
  return kNoFigure;
}

// A pin below the screen (HIDESHADOW's) is dropped when the shadow is turned
// on again: it falls at the figure's feet once more.
void TurnOn(FigureShadow& s) {
  s.on = 1;
  if (s.pinned && s.pin_y >= kScreenHeight) s.pinned = 0;
}

void Pin(FigureShadow& s, int x, int y, float scale) {
  s.pinned = 1;
  s.pin_x = static_cast<int16_t>(x), s.pin_y = static_cast<int16_t>(y);
  s.pin_scale = std::clamp(scale, 0.0f, 1.0f);  // 0: the figure's own scale
}

// MINSHADOW and MAXSHADOW: figure par2 over par1 frames; the hero's par3 picks his shadow.
void Fade(LineContext& c, bool in) {
  const MacroLine& l = c.line;
  int figure = ShadowFigure(c, l.par[2], false);
  if (figure == kNoFigure) return;
  int which = figure == kHeroPerson ? l.par[3] : 0;
  if (which < 0 || which >= ShadowsOf(figure)) {
    ReportLine(c, "the hero has no shadow %d (0 or 1); the first is used", which);
    which = 0;
  }
  FadeShadow(figure, which, l.par[1], in);
}

}  // namespace

// Shadow of figure par2: par1 0 off, any other value on with that value; a fade stops.
void CmdSetShadow(LineContext& c) {
  int figure = ShadowFigure(c, c.line.par[2], false);
  FigureShadow* s = figure == kNoFigure ? nullptr : EditShadow(figure);
  if (s == nullptr) return;
  s->fade_step = 0;
  s->fade = 1.0f;
  s->value = c.line.par[1];
  if (c.line.par[1] == 0) s->on = 0;
  else TurnOn(*s);
}

void CmdMinShadow(LineContext& c) { Fade(c, false); }
void CmdMaxShadow(LineContext& c) { Fade(c, true); }

// PutShadowF: the "EXTRA" shadow lies at (par1, par2) at scale parf1.
void CmdPutShadow(LineContext& c) {
  FigureShadow* s = EditShadow(kExtraShadowFigure);
  Pin(*s, c.line.par[1], c.line.par[2], c.line.parf1);
}

// Anima par1 sways the shadow of figure par2 by the points of shadow list
// par3 (-1: the anima shadow ends and the figure's shadow is off), darkness par4.
void CmdAnimaShadow(LineContext& c) {
  const MacroLine& l = c.line;
  int figure = ShadowFigure(c, l.par[2], false);
  if (figure == kNoFigure) return;
  FigureShadow* s = EditShadow(figure);
  if (l.par[3] == -1) {
    s->anima = s->anima_points = s->anima_level = -1;
    s->on = 0;
    return;
  }
  const SceneTables& scene = Scene();
  if (l.par[1] < 0 || l.par[1] >= scene.anima_count || l.par[3] < scene.anima_count ||
      l.par[3] >= scene.anima_count + scene.shadow_count) {
    ReportLine(c, "anima %d or shadow list %d is not in the scene; the line does nothing", l.par[1], l.par[3]);
    return;
  }
  s->anima = l.par[1];
  s->anima_points = l.par[3];
  s->anima_level = static_cast<int16_t>(std::clamp(static_cast<int>(l.par[4]), 0, kDarkLevels - 1));
  TurnOn(*s);
}

// The shadow of figure par1 falls (par2, par3) from its feet.
void CmdShiftShadowP(LineContext& c) {
  int figure = ShadowFigure(c, c.line.par[1], false);
  if (figure == kNoFigure) return;
  for (int i = 0; i < ShadowsOf(figure); ++i) {
    FigureShadow* s = EditShadow(figure, i);
    s->shift_x = c.line.par[2], s->shift_y = c.line.par[3];
  }
}

// The shadow of figure par1 (or "EXTRA") is drawn from element par2's picture.
void CmdSetSpecShadow(LineContext& c) {
  int figure = ShadowFigure(c, c.line.par[1], true);
  if (figure == kNoFigure) return;
  if (!SetSpecialShadow(figure, c.line.par[2]))
    ReportLine(c, "element %d has no picture to cast a shadow; the line does nothing", c.line.par[2]);
}

// The shadow of figure par1 (or "EXTRA") on, put at (par2, par3) at scale parf1.
void CmdShowShadow(LineContext& c) {
  int figure = ShadowFigure(c, c.line.par[1], true);
  if (figure == kNoFigure) return;
  FigureShadow* s = EditShadow(figure);
  s->on = 1;
  Pin(*s, c.line.par[2], c.line.par[3], c.line.parf1);
}

// As SHOWSHADOW at (0, 500) and 1.0, below the screen, and off.
void CmdHideShadow(LineContext& c) {
  int figure = ShadowFigure(c, c.line.par[1], true);
  if (figure == kNoFigure) return;
  FigureShadow* s = EditShadow(figure);
  Pin(*s, 0, kHiddenShadowY, 1.0f);
  s->on = 0;
}

// The shadow flag of figure par1: par2 0 off, 1 on.
void CmdShadowStatus(LineContext& c) {
  int figure = ShadowFigure(c, c.line.par[1], false);
  if (figure == kNoFigure) return;
  FigureShadow* s = EditShadow(figure);  // the hero's first shadow
  if (c.line.par[2] == 0) s->on = 0;
  else TurnOn(*s);
}
