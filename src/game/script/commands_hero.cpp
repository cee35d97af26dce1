// Commands of the hero, persons, walking, figure shadows and hero actions.
// Those not built yet report so once through the script trace and do nothing.
#include <string>

#include "game/script/commands.h"
#include "game/script/play_state.h"
#include "game/figures/figures_local.h"
#include "game/figures/hero.h"
#include "game/figures/insertion.h"
#include "game/figures/person.h"
#include "game/walk/walk.h"

using actors_internal::InInitOfRestoredGame;
using actors_internal::NotBuiltYet;
using actors_internal::SuspendOnMark;
using actors_internal::ValueOrVariable;
using actors_internal::Var;

namespace {

// A hero walk owned by this line's macro: suspend on the mark and count it.
void OwnWalk(LineContext& c, bool started) {
  Hero().owner = c.macro;
  if (!started) return;
  Hero().walking = 1;
  Hero().counted = 1;
  SuspendOnMark(c);
  ++c.run.pending;
}

// A turn owned by this line's macro (9999: nobody's): suspended until it ends.
void OwnTurn(LineContext& c) {
  if (c.macro == kNoOwnerMacro) return;
  Hero().turn_owner = c.macro;
  c.run.ready = 0;
  ++c.run.pending;
}

// LOOKTO and ROTATETO: toward (X, Y), turning when the view or facing changes.
int TurnToward(LineContext& c) {
  const MacroLine& l = c.line;
  HeroState& h = Hero();
  int16_t old_view = h.view, old_facing = h.facing;
  SetDirTo(ValueOrVariable(c, l.par[1], l.par[4]), ValueOrVariable(c, l.par[2], l.par[5]), 1);
  int turn = MakeRotate(h.view, h.facing, old_view, old_facing, 0);
  if (turn == 0) StandInView(h.view);
  return turn;
}

// The hero's view as an index of the five-name tables below.
int ViewIndex() {
  int v = Hero().view;
  return v >= kViewFront && v <= kViewDiagBack ? v : kViewFront;
}

bool Military() { return CurrentWardrobeIndex() == kWardrobeMilitary; }

void SetFlagVariable(int16_t index) {
  VariableTable& v = Variables();
  if (index >= 0 && index < kMaxVariables) v.var[static_cast<size_t>(index)].value = 1;
}

// The hit insertion of SLAP and SLAPF for the hero's view, "" for other views.
std::string HitName() {
  switch (Hero().view) {
    case kViewProfile: return Military() ? "BWPRO" : "BOPRO";
    case kViewDiagFront: return Military() ? "BW34P" : "BO34P";
    case kViewDiagBack: return Military() ? "BW34T" : "BO34T";
    default: return "";
  }
}

// The shot insertion of SHOOT and SHOOTF for the hero's view and facing.
std::string ShotName() {
  bool left = Hero().facing > 0;
  std::string name;
  switch (Hero().view) {
    case kViewProfile: name = left ? "SPPRL" : "SPPRP"; break;
    case kViewDiagFront: name = left ? "SPSPL" : "SPSPP"; break;
    case kViewDiagBack: name = left ? "SPSTP" : "SPSTL"; break;
    default: return "";
  }
  if (Military()) name[1] = 'W';
  return name;
}

// The insertion commands that wait for their insertion: by the shared
// insertion-state byte, 1 waits, 0 starts `name` and waits, 2 finishes.
// An insertion the scene does not have is reported and finishes the line.
// True when the line started the insertion.
bool WaitForInsertion(LineContext& c, const std::string& name) {
  uint8_t& state = Play().insertion_state;
  if (state == 1) {
    actors_internal::Repeat(c);
    return false;
  }
  if (state == 2) {
    state = 0;
    return false;
  }
  if (name.empty()) return false;
  if (!StartHeroInsertion(name.c_str(), -1)) {
    actors_internal::ReportLine(c, "no insertion %s in this scene", name.c_str());
    return false;
  }
  state = 1;
  actors_internal::Repeat(c);
  return true;
}

// A first-stage shot: the follow-up of its view runs when it ends.
void FollowShot() { HeroInsertionRun().follow_up = 1; }

}  // namespace

// Figure par3 to (X, Y); the hero's scale follows unless it is fixed.
void CmdSetPosition(LineContext& c) {
  const MacroLine& l = c.line;
  if (!actors_internal::PersonOk(c, l.par[3])) return;
  int x = ValueOrVariable(c, l.par[1], l.par[5]), y = ValueOrVariable(c, l.par[2], l.par[4]);
  if (l.par[3] != kHeroPerson) return PersonSetPosition(c, l.par[3], x, y);
  if (InInitOfRestoredGame(c)) return;
  HeroState& h = Hero();
  h.x = static_cast<float>(x), h.y = static_cast<float>(y);
  h.positioned = 1;
  figures_internal::HeroFig().hidden = 0;
  if (!h.perspective_off) h.scale = HeroScaleHere();
  VariableTable& v = Variables();
  if (v.ruskx >= 0 && v.ruskx < kMaxVariables) v.var[static_cast<size_t>(v.ruskx)].value = static_cast<int16_t>(x);
  if (v.rusky >= 0 && v.rusky < kMaxVariables) v.var[static_cast<size_t>(v.rusky)].value = static_cast<int16_t>(y);
}
// Walking and perspective data of figure par4: step delay par1, base line
// par2, step length par3, factor parf1 (3.0 no perspective, 2.0 the fixed
// scale 1.0, any other the factor of his perspective).
void CmdSetPersonData(LineContext& c) {
  const MacroLine& l = c.line;
  if (!actors_internal::PersonOk(c, l.par[4])) return;
  if (l.par[4] != kHeroPerson) return PersonSetData(c);
  HeroState& h = Hero();
  h.step_delay = l.par[1];
  h.step_length = static_cast<uint16_t>(l.par[3]);
  h.perspective_off = l.parf1 == 3.0f || l.parf1 == 2.0f;
  h.fixed_scale = l.parf1 == 2.0f;
  if (!h.perspective_off) h.own_factor = l.parf1, h.own_base_y = l.par[2];
  if (h.fixed_scale) h.scale = 1.0f;
  else if (!h.perspective_off) h.scale = HeroScaleHere();
}
void CmdWalkTo(LineContext& c) {
  const MacroLine& l = c.line;
  if (l.par[3] != kHeroPerson)
    return PersonWalkTo(c, l.par[3], ValueOrVariable(c, l.par[1], l.par[5]), ValueOrVariable(c, l.par[2], l.par[4]), -1);
  if (InInitOfRestoredGame(c)) return;
  int x = ValueOrVariable(c, l.par[1], l.par[5]), y = ValueOrVariable(c, l.par[2], l.par[4]);
  OwnWalk(c, StartHeroWalk(x, y, c.macro));
}
// Insertion name2 for figure par2, owned by this macro; facing from par1.
void CmdRunInsertion(LineContext& c) {
  const MacroLine& l = c.line;
  if (l.par[2] != kHeroPerson) return PersonRunInsertion(c);
  if (!StartHeroInsertion(l.name2, c.macro)) return;
  HeroState& h = Hero();
  if (l.par[1] == 0) h.facing = 1;
  else if (l.par[1] == 1) h.facing = -1;
  HeroInsertionRun().counted = 1;
  if (l.parf1 > 0) HeroInsertionRun().factor = l.parf1;
  SuspendOnMark(c);
  ++c.run.pending;
}
void CmdHide(LineContext& c) {
  if (c.line.par[1] != kHeroPerson) return PersonHide(c);
  figures_internal::HeroFig().hidden = 1;
}
// The hero walks straight, ending in the view given by par3.
void CmdWalkToDir(LineContext& c) {
  const MacroLine& l = c.line;
  if (l.par[4] != kHeroPerson)
    return PersonWalkTo(c, l.par[4], ValueOrVariable(c, l.par[1], l.par[5]), ValueOrVariable(c, l.par[2], l.par[6]), l.par[3]);
  if (InInitOfRestoredGame(c)) return;
  int x = ValueOrVariable(c, l.par[1], l.par[5]), y = ValueOrVariable(c, l.par[2], l.par[6]);
  HeroState& h = Hero();
  h.placed = 1;
  Trace().count = 0;
  h.path_index = 0;
  h.forced_view = l.par[3];
  h.has_forced_view = 1;
  h.counted = 0;
  OwnWalk(c, WalkRuskTo(x, y));
}
void CmdStay(LineContext& c) {
  if (IsScenePerson(IdxP(c.line.name1))) return PersonStay(c);
  if (InInitOfRestoredGame(c)) return;
  figures_internal::HeroFig().hidden = 0;
  if (StayF(c.line.name1, c.macro) > 0) OwnTurn(c);
}
void CmdStayDef(LineContext& c) {
  if (InInitOfRestoredGame(c)) return;
  StandInView(Hero().view);
}
void CmdLookTo(LineContext& c) {
  if (InInitOfRestoredGame(c)) return;
  TurnToward(c);
}
void CmdGetPersonX(LineContext& c) {
  int16_t* out = Var(c, c.line.par[2]);
  if (out && actors_internal::PersonOk(c, c.line.par[1]))
    *out = ScriptCoord(c.line.par[1] == kHeroPerson ? Hero().x : PersonAt(c.line.par[1]).x);
}
void CmdGetPersonY(LineContext& c) {
  int16_t* out = Var(c, c.line.par[2]);
  if (out && actors_internal::PersonOk(c, c.line.par[1]))
    *out = ScriptCoord(c.line.par[1] == kHeroPerson ? Hero().y : PersonAt(c.line.par[1]).y);
}
void CmdLockWalk(LineContext&) {
  Hero().walk_locked = 1;
}
void CmdUnlockWalk(LineContext&) {
  Hero().walk_locked = 0;
}
void CmdSlap(LineContext&) {
  SetFlagVariable(Variables().slap);
  std::string name = HitName();
  if (!name.empty()) StartHeroInsertion(name.c_str(), -1);
}
void CmdShoot(LineContext&) {
  SetFlagVariable(Variables().shoot);
  std::string name = ShotName();
  if (!name.empty() && StartHeroInsertion(name.c_str(), -1)) FollowShot();
}
void CmdRotateTo(LineContext& c) {
  if (InInitOfRestoredGame(c) || !Hero().placed) return;
  if (TurnToward(c) > 0) OwnTurn(c);
}
void CmdRuskTempo(LineContext& c) {
  Hero().tempo = c.line.par[1] != 0;
}
void CmdPointInSecArea(LineContext& c) {
  int16_t *x = Var(c, c.line.par[1]), *y = Var(c, c.line.par[2]), *out = Var(c, c.line.par[3]);
  if (x && y && out) *out = PointInAnySecArea(*x, *y, nullptr) ? 1 : 0;
}
void CmdPickUp(LineContext& c) {
  static const char* const kCivil[] = {"PP_D", "PP_L", "PP_U", "SC34P", "PP_RU"};
  static const char* const kArmed[] = {"PM_D", "PM_L", "PM_U", "PM_LD", "PM_RU"};
  std::string name = std::string((Military() ? kArmed : kCivil)[ViewIndex()]) + (c.line.par[1] == 0 ? "0" : "1");
  WaitForInsertion(c, name);
}
void CmdGive(LineContext& c) {
  static const char* const kSuffix[] = {"D", "L", "U", "LD", "RU"};
  int p = c.line.par[1];
  std::string name = p == 0 ? "DAJE_DO_WYC_" : p == 1 ? "CHOWA_WYC_" : p == 2 ? "STAY_DO_WYC_" : "OPUSZCZA_WYC_";
  name += std::string(Military() ? "DM_" : "DP_") + kSuffix[ViewIndex()];
  WaitForInsertion(c, name);
}
void CmdShootF(LineContext& c) {
  std::string name = ShotName();
  if (name.empty()) return;  // views 1, 3 and 4 only
  if (WaitForInsertion(c, name + (c.line.par[1] == 0 ? "0" : "1")) && c.line.par[1] == 0) FollowShot();
}
void CmdSlapF(LineContext& c) {
  std::string name = HitName();
  if (name.empty()) return;  // views 1, 3 and 4 only
  uint8_t& state = Play().insertion_state;
  if (state == 3) state = 0;  // after a SLAPF 1 the next one starts anew
  int p = c.line.par[1];
  if (state == 0) SetFlagVariable(Variables().slap);
  if (p == 1 && state == 0) {
    if (StartHeroInsertion((name + "1").c_str(), -1)) state = 3;  // the macro runs on
    return;
  }
  WaitForInsertion(c, name + (p == 0 ? "0" : "2"));
}
void CmdChkDistance(LineContext& c) {
  if (c.line.par[1] >= 0 && c.line.par[1] < kMaxPersons) PersonAt(c.line.par[1]).check_distance = static_cast<uint8_t>(c.line.par[2]);
}
void CmdPointInWalkArea(LineContext& c) {
  int16_t *x = Var(c, c.line.par[1]), *y = Var(c, c.line.par[2]), *out = Var(c, c.line.par[3]);
  if (x && y && out) *out = InWalkArea(*x, *y) != 0 ? 1 : 0;
}
