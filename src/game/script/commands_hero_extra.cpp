// Commands: the EXTRA actions (wardrobes, gestures, the gun, the music) and
// the footstep sounds of WALKEFFECT.
#include "game/script/commands.h"
#include "game/figures/figure_steps.h"
#include "game/figures/figures_local.h"
#include "game/figures/hero.h"
#include "game/figures/insertion.h"
#include "game/screens/menubar.h"
#include "game/sound/sound_game.h"
#include "game/script/interpreter.h"

using namespace actors_internal;

namespace {

// The EXTRA actions.
enum ExtraAction : int16_t {
  kExtraGun = 1,
  kExtraMilitary = 6,
  kExtraGesture = 7,
  kExtraCivil = 8,
  kExtraCoinGesture = 9,
  kExtraStopMusic = 10,
  kExtraPackBar = 11,
};

// Puts on wardrobe `which` unless he wears it; his picture is drawn anew.
void Wear(uint8_t which) {
  if (CurrentWardrobeIndex() == which && CurrentWardrobe().loaded) return;
  if (which == kWardrobeMilitary) RuskWoj();
  else WearPlainClothes();
  figures_internal::HeroFig().drawn = figures_internal::DrawnKey{};
}

bool ColtVariableSet() {
  const VariableTable& v = Variables();
  return v.gun >= 0 && v.gun < kMaxVariables && v.var[static_cast<size_t>(v.gun)].value != 0;
}

void Gesture(bool coin) {
  const HeroState& h = Hero();
  if (HeroInsertionRunning()) return;
  HeroGesture g = ExtraGesture(h.view, ScriptRandom(), CurrentWardrobeIndex() == kWardrobeMilitary, ColtVariableSet(), coin);
  if (g.name != nullptr) RunGlobalInsertion(g.name, h.facing, g.factor);
}

}  // namespace

// Special actions by par1.
void CmdExtra(LineContext& c) {
  switch (c.line.par[1]) {
    case kExtraGun: return SetArmedPointers(true);
    case kExtraMilitary: return Wear(kWardrobeMilitary);
    case kExtraCivil: return Wear(kWardrobeCivil);
    case kExtraGesture: return Gesture(false);
    case kExtraCoinGesture: return Gesture(true);
    case kExtraStopMusic:
      return StopMusic(0);
    case kExtraPackBar: return PackMenubar();
    case 2: case 3: case 4: case 5: return;    // no effect
    default: ReportLine(c, "EXTRA %d is no action (1 to 11); the line does nothing", c.line.par[1]);
  }
}

// Footstep sounds: for the hero, par5 replaces the first (par1 0) or the
// second foot's sound; for person par4, entry par1 of its step table is
// cleared (par3 < 1) or set to sound par5 with values par2 and par6.
void CmdWalkEffect(LineContext& c) {
  const MacroLine& l = c.line;
  if (!PersonOk(c, l.par[4])) return;
  if (l.par[4] == kHeroPerson) {
    if (l.par[5] < 0 || l.par[5] >= Scene().sound_count) {
      ReportLine(c, "no sound %s in this scene; the footsteps stay as they were", l.name2);
      return;
    }
    // The first foot is the one heard first: "KROK2.SND"'s place.
    Scene().footstep[l.par[1] == 0 ? 1 : 0] = l.par[5];
    return;
  }
  bool clear = l.par[3] < 1;
  if (!clear && (l.par[5] < 0 || l.par[5] >= Scene().sound_count)) {
    ReportLine(c, "no sound %s in this scene; the footstep entry stays as it was", l.name2);
    return;
  }
  if (!SetPersonStep(l.par[4], l.par[1], clear, l.par[5], l.par[2], l.par[6]))
    ReportLine(c, "footstep entry %d is outside the person's table (0 to %d)", l.par[1], kPersonStepEntries - 1);
}
