// The figures' frame calls: sprites at scene start, one frame of the hero
// (animation, depth order, shadows, footsteps, walking), and scene end.
#include "game/figures/figures.h"

#include "game/figures/figure_shadows.h"
#include "game/figures/figure_steps.h"
#include "game/figures/figures_local.h"
#include "game/figures/hero.h"
#include "game/figures/insertion.h"
#include "game/script/interpreter.h"
#include "game/figures/person.h"
#include "game/screens/menubar.h"
#include "game/screens/pointing.h"
#include "graphics/sprite.h"

using figures_internal::DropFigureSprite;
using figures_internal::HeroFig;
using figures_internal::HeroFigure;
using figures_internal::NewFigureSprite;

namespace figures_internal {

int16_t NewFigureSprite(int depth) {
  return static_cast<int16_t>(AddSprite(nullptr, depth, kUnscaledMark, 0, 0, kSpriteClipRight, kScreenHeight, 0));
}

void DropFigureSprite(int16_t& id) {
  if (id < 0) return;
  HideSprite(id);
  DropSprite(id);
  id = -1;
}

}  // namespace figures_internal

bool HeroShown() {
  const HeroState& h = Hero();
  return (h.placed || h.positioned) && !HeroFig().hidden;
}

void ResetFigures() {
  HeroFig() = HeroFigure{};
  ResetHero();
  ResetInsertions();
  ResetPersons();
  ResetFigureShadows();
  ResetFigureSteps();
}

void CreateFigureSprites() {
  HeroFigure& f = HeroFig();
  if (!CurrentWardrobe().loaded) WearPlainClothes();
  f.sprite = NewFigureSprite(kFigureDepth);
  for (int16_t& s : f.shadow) s = NewFigureSprite(kShadowDepth);
  Figures().hero = f.sprite;
  figures_internal::CreatePersonSprites();
}

void RunFiguresFrame(int walk_speed, bool tempo) {
  tempo = tempo || Hero().tempo;
  StepShadowFades();
  DrawExtraShadow();
  if (HeroInsertionRunning()) {
    RunHeroInsertionFrame();  // neither frames nor steps while an insertion runs
  } else {
    figures_internal::ShowHeroPhase(walk_speed, tempo);
    RunHeroWalk(walk_speed, tempo);
    const HeroState& h = Hero();
    if ((h.placed || h.positioned) && !h.walking && !h.turning) ReactionIfTooNear();
  }
  figures_internal::RunPersonsFrame();
}

void HideFigures() {
  HeroFigure& f = HeroFig();
  DropFigureSprite(f.sprite);
  for (int16_t& s : f.shadow) DropFigureSprite(s);
  DropExtraShadow();
  Figures().hero = -1;
  figures_internal::DropPersonSprites();
}

// The armed wardrobe stands in a pose by facing and side, or plays "MOW34";
// the civil one plays an idle insertion chosen by facing.
bool StartIdleAnimation() {
  const HeroState& h = Hero();
  if (!(h.placed || h.positioned) || h.walking || h.turning || HeroInsertionRunning()) return false;
  int f = h.view, s = h.facing;
  if (CurrentWardrobeIndex() == kWardrobeMilitary) {
    if (f == kViewDiagFront) return RunGlobalInsertion("MOW34", s, 1.0f);
    int fs = f * s;
    if (f == kViewFront || fs == 1 || fs == 2 || fs == -4) StayRusk("LD", true);
    else if (fs == 4 || fs == -1) StayRusk("RD", true);
    return false;  // a standing pose: the idle counter runs on
  }
  HeroGesture g = IdleGesture(f, ScriptRandom(), PointerSet() == 1);
  return g.name != nullptr && RunGlobalInsertion(g.name, s, g.factor);
}

bool WalkHeroToClick(int x, int y) {
  if (Hero().walk_locked) return false;
  HeroFig().hidden = 0;
  return StartHeroWalk(x, y, -1);
}
