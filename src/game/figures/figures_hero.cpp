// The hero's animation player (ShowHeroPhase), his shadows and his footsteps.
#include <algorithm>
#include <array>
#include <cmath>

#include "game/figures/figure_shadows.h"
#include "game/figures/figures_local.h"
#include "game/session/game_clock.h"
#include "game/sound/sound_game.h"
#include "graphics/sprite.h"
#include "platform/names.h"
#include "scene/scene.h"

namespace figures_internal {

namespace {

// Per scene: the hero's sprites and animation state.
HeroFigure g_figure;

// Per process: the session's shadow masks by view and walking frame, unpacked once.
struct ShadowMasks {
  std::array<std::array<std::vector<uint8_t>, kHeroWalkFrames>, kHeroViews> mask;
  std::array<std::array<uint8_t, kHeroWalkFrames>, kHeroViews> loaded{};
};
ShadowMasks g_masks;

constexpr std::array<const char*, kHeroViews> kShadowSets = {"SH_FR", "SH_PR", "SH_BA", "SHSFR", "SHSBA"};

// The frame countdown reload: trunc(1.3 x step delay), less the walk speed
// option (at least 1) unless the scripted tempo is on.
int16_t FrameDelay(int walk_speed, bool tempo) {
  int base = static_cast<int>(kFrameDelayFactor * static_cast<float>(Hero().step_delay));
  return static_cast<int16_t>(tempo ? base : std::max(base - walk_speed, 1));
}

// The hero's frames are counted in game ticks by the game clock.
bool CountdownDone() { return GameClock().hero_countdown.load() <= 0; }

void ReloadCountdown(int16_t value) { GameClock().hero_countdown.store(value); }

HeroSet CurrentSet() { return Hero().walking ? HeroSet::Walk : HeroSet::Stand; }

const HeroPicture* PictureOf(HeroSet set, int view, int frame) {
  const WardrobeSet& w = CurrentWardrobe();
  if (set == HeroSet::Turn) return TurnPicture(g_figure.turn);
  if (view < 0 || view >= kHeroViews) return nullptr;
  if (set == HeroSet::Walk) {
    const auto& frames = w.walk[static_cast<size_t>(view)];
    return frame >= 0 && frame < static_cast<int>(frames.size()) ? &frames[static_cast<size_t>(frame)] : nullptr;
  }
  return &w.stand[static_cast<size_t>(view)];
}

// Advances the walking cycle one frame; a footstep is due at each step's frame kStepFrame.
void AdvanceWalk() {
  HeroFigure& f = g_figure;
  if (f.frame % kFramesPerStep == kStepFrame && f.step_pending) {
    PlayRuskStep(Hero().scale / 2);
    f.step_pending = 0;
  }
  f.frame = static_cast<int16_t>((f.frame + 1) % kHeroWalkFrames);
  if (f.frame % kFramesPerStep == 0) f.step_pending = 1;
}

// SETFRAME's pose: while he stands, the frame of his walking set that a
// script asked for is shown (a walk or a turn ends it). True while it holds.
bool HoldStillFrame() {
  HeroState& h = Hero();
  if (h.still_frame < 0) return false;
  if (h.walking || h.turning) {
    h.still_frame = -1;
    return false;
  }
  g_figure.set = HeroSet::Walk;
  g_figure.frame = h.still_frame;
  return true;
}

// Draws the hero's present picture when anything about it changed.
void DrawHero() {
  HeroFigure& f = g_figure;
  HeroState& h = Hero();
  if (!h.perspective_off) h.scale = HeroScaleHere();
  int x = static_cast<int>(h.x), y = static_cast<int>(h.y);
  int16_t facing = f.set == HeroSet::Turn ? f.turn_facing : h.facing;
  DrawnKey key{f.set, h.view, facing, static_cast<int16_t>(f.set == HeroSet::Stand ? -1 : f.frame), x, y,
               h.scale, BrightnessAt(h.x, h.y, h.scale), ShadowSettingsVersion(), PictureOf(f.set, h.view, f.frame)};
  if (key == f.drawn && IsSpriteShown(f.sprite) == 1) return;
  f.drawn = key;
  const HeroPicture* p = key.picture;
  f.which ^= 1;
  FigureCanvas& c = f.canvas[f.which];
  float scale = HeroDrawnScale();
  if (p == nullptr || !DrawFigure(p->image, p->anchor, facing < 0, scale, key.brightness, x, y, c)) {
    HideSprite(f.sprite);
    return;
  }
  if (h.check_priority) OrderFigure(f.sprite, c.left, c.top, c.left + c.raw[0], c.top + c.raw[1], x, y);
  PutSprite(f.sprite, c.left, c.top, c.raw.data(), kUnscaledMark);
  ShowShadow();
}

}  // namespace

HeroFigure& HeroFig() { return g_figure; }

float HeroDrawnScale() { return Hero().scale * Hero().relative_scale; }

const std::vector<uint8_t>& ShadowMask(int view, int frame) {
  static const std::vector<uint8_t> none;
  if (view < 0 || view >= kHeroViews || frame < 0 || frame >= kHeroWalkFrames) return none;
  auto v = static_cast<size_t>(view), i = static_cast<size_t>(frame);
  if (!g_masks.loaded[v][i]) {
    g_masks.mask[v][i] = LoadFigurePicture(GenName(kShadowSets[v], frame + 1, ".PBM", 2));
    g_masks.loaded[v][i] = 1;
  }
  return g_masks.mask[v][i];
}

void ShowHeroPhase(int walk_speed, bool tempo) {
  HeroFigure& f = g_figure;
  const HeroState& h = Hero();
  if (f.sprite < 0) {
    TurnEntry entry;
    while (StepTurn(entry)) {}  // nothing to show: a turn ends at once
    return;
  }
  if (!(h.placed || h.positioned) || f.hidden) {
    HideSprite(f.sprite);
    ShowShadow();
    return;
  }
  if (HoldStillFrame()) {
    DrawHero();
    return;
  }
  if (f.animation_on && CountdownDone()) {
    ReloadCountdown(FrameDelay(walk_speed, tempo));
    TurnEntry entry;
    if (StepTurn(entry)) {
      f.set = HeroSet::Turn;
      f.frame = entry.frame;
      f.turn = entry;
      f.turn_facing = entry.facing;
      DrawHero();
      return;
    }
    HeroSet set = CurrentSet();
    if (set != f.set) {
      f.set = set;
      f.frame = 0;
      f.step_pending = 1;
    } else if (set == HeroSet::Walk) {
      AdvanceWalk();
    }
  }
  DrawHero();
}

void DrawHeroShadow(int which, float x, float y, float scale, int frame, bool casts) {
  HeroFigure& f = g_figure;
  const HeroState& h = Hero();
  if (which < 0 || which >= kHeroShadows || f.shadow[which] < 0) return;
  bool figure_shown = f.sprite >= 0 && IsSpriteShown(f.sprite) == 1;
  ShadowPlacement p = PlaceFigureShadow(kHeroPerson, which, x, y, scale);
  const auto& mask = p.special ? *p.special : ShadowMask(h.view, frame);
  ShadowCanvas& c = f.shadow_canvas[which][f.which];
  if (!casts || !figure_shown || !p.shown || !DrawShadow(mask, h.facing < 0, p.scale, p.level, p.x, p.y, c)) {
    HideSprite(f.shadow[which]);
    return;
  }
  PutSprite(f.shadow[which], c.left, c.top, c.raw.data(), kUnscaledMark);
}

void ShowShadow() {
  const HeroState& h = Hero();
  // During a turn the standing shadow of his view stays.
  int frame = g_figure.set == HeroSet::Walk ? g_figure.frame : 0;
  for (int i = 0; i < kHeroShadows; ++i) DrawHeroShadow(i, h.x, h.y, HeroDrawnScale(), frame, true);
}

void StepVolumes(float f, int x, int scroll, int& right, int& left) {
  double span = scroll + kStepViewWidth;
  if (span <= 0) span = kStepViewWidth;
  auto clamp = [](double v) { return std::clamp(static_cast<int>(v), 0, kFootstepVolume); };
  right = clamp(kFootstepVolume * f * x / span);
  left = clamp(kFootstepVolume * f * (kStepViewWidth + scroll - x) / span);
}

void PlayRuskStep(float f) {
  HeroFigure& fig = g_figure;
  int effect = Scene().footstep[fig.step_flag ? 0 : 1];  // clear: "KROK2.SND", set: "KROK1.SND"
  fig.step_flag ^= 1;
  if (effect < 0) return;
  int right = 0, left = 0;
  StepVolumes(f, static_cast<int>(Hero().x), Scene().scroll_x, right, left);
  // Steps give way (kind_of 1): with every canal busy a step plays nothing
  // rather than cutting off the speech or the effect on its canal.
  PlayEffect(2, effect, right, 1);
  PlayEffect(1, effect, left, 1);
}

}  // namespace figures_internal
