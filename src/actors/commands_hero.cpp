// Commands of the hero, persons, walking, figure shadows and hero actions.
// Those not built yet report so once through the script trace and do nothing.
#include "actors/commands.h"
#include "actors/figures_local.h"
#include "actors/hero.h"
#include "actors/insertion.h"
#include "actors/person.h"
#include "actors/walk.h"

using actors_internal::InInitOfRestoredGame;
using actors_internal::NotBuiltYet;
using actors_internal::SuspendOnMark;
using actors_internal::ValueOrVariable;
using actors_internal::Var;

namespace {

// A hero walk owned by this line's macro: suspend on the mark and count it.
void OwnWalk(LineContext& c, bool started) {
  // The owner is recorded even when no walk started. The walking and counting steps below run only
  // when a walk really began.
  Hero().owner = c.macro;
  if (!started) return;
  // counted tells the walk's end that this macro's pending count was raised for the walk. Together
  // with the suspension on the mark, this makes the macro wait for it.
  Hero().walking = 1;
  Hero().counted = 1;
  SuspendOnMark(c);
  ++c.run.pending;
}

}  // namespace

// Figure par3 to (X, Y); the hero's scale follows unless it is fixed.
void CmdSetPosition(LineContext& c) {
  const MacroLine& l = c.line;
  // An unknown figure number stops the line here, before any variable is read.
  if (!actors_internal::PersonOk(c, l.par[3])) return;
  // Each coordinate is a literal or a variable, as ValueOrVariable decides: X from par1 with par5,
  // and Y from par2 with par4.
  int x = ValueOrVariable(c, l.par[1], l.par[5]), y = ValueOrVariable(c, l.par[2], l.par[4]);
  // A person only gets its position. The scale, the unhiding and the ruskx/rusky variables below
  // apply to the hero alone.
  if (l.par[3] != kHeroPerson) {
    PersonState& p = PersonAt(l.par[3]);
    p.x = static_cast<float>(x), p.y = static_cast<float>(y);
    return;
  }
  // In the init of a restored game the hero's position is left as it is.
  if (InInitOfRestoredGame(c)) return;
  HeroState& h = Hero();
  h.x = static_cast<float>(x), h.y = static_cast<float>(y);
  h.positioned = 1;
  // Placing the hero also unhides his figure.
  figures_internal::HeroFig().hidden = 0;
  // When perspective is on, the scale is recomputed for the new spot. Otherwise the existing scale
  // stays, which is 1.0 after a fixed-scale SETPERSONDATA.
  if (!h.perspective_off) h.scale = HeroScaleHere();
  VariableTable& v = Variables();
  // The position is copied into the script variables whose indices ruskx and rusky hold, narrowed
  // to int16_t. An index that is negative or not below kMaxVariables is skipped.
  if (v.ruskx >= 0 && v.ruskx < kMaxVariables) v.var[static_cast<size_t>(v.ruskx)].value = static_cast<int16_t>(x);
  if (v.rusky >= 0 && v.rusky < kMaxVariables) v.var[static_cast<size_t>(v.rusky)].value = static_cast<int16_t>(y);
}
// INITFIRST only calls NotBuiltYet.
void CmdInitFirst(LineContext& c) { NotBuiltYet(c); }
// Walking and perspective data of figure par4: step delay par1, step length
// par3, factor parf1 (3.0 no perspective, 2.0 the fixed scale 1.0).
void CmdSetPersonData(LineContext& c) {
  // The figure is par4 here. A person gets only its step delay and step length.
  const MacroLine& l = c.line;
  if (!actors_internal::PersonOk(c, l.par[4])) return;
  if (l.par[4] != kHeroPerson) {
    PersonState& p = PersonAt(l.par[4]);
    p.step_delay = l.par[1];
    p.step_length = static_cast<uint16_t>(l.par[3]);
    return;
  }
  HeroState& h = Hero();
  h.step_delay = l.par[1];
  h.step_length = static_cast<uint16_t>(l.par[3]);
  // parf1 is compared exactly. 3.0 turns perspective off; 2.0 turns it off and fixes the scale at
  // 1.0. Any other value, e.g. 1.5, leaves perspective on and rescales from the current spot.
  h.perspective_off = l.parf1 == 3.0f || l.parf1 == 2.0f;
  h.fixed_scale = l.parf1 == 2.0f;
  if (h.fixed_scale) h.scale = 1.0f;
  else if (!h.perspective_off) h.scale = HeroScaleHere();
}
void CmdWalkTo(LineContext& c) {
  const MacroLine& l = c.line;
  // Only the hero walks here; a person's walk goes to NotBuiltYet.
  if (l.par[3] != kHeroPerson) return NotBuiltYet(c);  // person walks
  if (InInitOfRestoredGame(c)) return;
  int x = ValueOrVariable(c, l.par[1], l.par[5]), y = ValueOrVariable(c, l.par[2], l.par[4]);
  // When StartHeroWalk returns false, OwnWalk only records the owner: the macro is not suspended
  // and goes on.
  OwnWalk(c, StartHeroWalk(x, y, c.macro));
}
// Insertion name2 for figure par2, owned by this macro; facing from par1.
void CmdRunInsertion(LineContext& c) {
  const MacroLine& l = c.line;
  if (l.par[2] != kHeroPerson) return NotBuiltYet(c);  // persons' insertions
  // If the insertion cannot start, neither the facing nor the macro changes.
  if (!StartHeroInsertion(l.name2, c.macro)) return;
  HeroState& h = Hero();
  // par1 0 gives facing +1 and 1 gives -1; any other value keeps the current facing.
  if (l.par[1] == 0) h.facing = 1;
  else if (l.par[1] == 1) h.facing = -1;
  // As in OwnWalk, the insertion is marked counted, the macro suspends on its mark, and pending
  // rises by one.
  HeroInsertionRun().counted = 1;
  SuspendOnMark(c);
  ++c.run.pending;
}
void CmdHide(LineContext& c) {
  // Only the hero figure can be hidden here. SETPOSITION and STAY unhide him again.
  if (c.line.par[1] != kHeroPerson) return NotBuiltYet(c);  // persons
  figures_internal::HeroFig().hidden = 1;
}
void CmdShowFrame(LineContext& c) { NotBuiltYet(c); }
// Shadow of figure par2: par1 0 off, else on.
void CmdSetShadow(LineContext& c) {
  if (c.line.par[2] != kHeroPerson) return NotBuiltYet(c);  // persons
  // Only the first shadow slot of the hero figure is switched; any nonzero par1 turns it on.
  figures_internal::HeroFig().shadow_on[0] = c.line.par[1] != 0;
}
void CmdPUnderP(LineContext& c) { NotBuiltYet(c); }
void CmdPUnderE(LineContext& c) { NotBuiltYet(c); }
// The hero walks straight, ending in the view given by par3.
void CmdWalkToDir(LineContext& c) {
  const MacroLine& l = c.line;
  // Unlike WALKTO, the figure is par4 and Y's variable flag is par6.
  if (l.par[4] != kHeroPerson) return NotBuiltYet(c);  // person walks
  if (InInitOfRestoredGame(c)) return;
  int x = ValueOrVariable(c, l.par[1], l.par[5]), y = ValueOrVariable(c, l.par[2], l.par[6]);
  HeroState& h = Hero();
  // The hero counts as placed, which CmdRotateTo requires. The trace count and path index are
  // reset so the walk starts afresh from here, and view par3 is forced for its end.
  h.placed = 1;
  Trace().count = 0;
  h.path_index = 0;
  h.forced_view = l.par[3];
  h.has_forced_view = 1;
  // counted is cleared first, and OwnWalk sets it again only if WalkRuskTo started a leg. When the
  // target is near enough to be put on at once, the macro is not suspended.
  h.counted = 0;
  OwnWalk(c, WalkRuskTo(x, y));
}
void CmdPOverE(LineContext& c) { NotBuiltYet(c); }
void CmdExtra(LineContext& c) { NotBuiltYet(c); }
void CmdMoveAr(LineContext& c) { NotBuiltYet(c); }
void CmdSetFrame(LineContext& c) { NotBuiltYet(c); }
void CmdSetChkPrior(LineContext& c) { NotBuiltYet(c); }
void CmdSetPerspY(LineContext& c) { NotBuiltYet(c); }
void CmdMoveP(LineContext& c) { NotBuiltYet(c); }
void CmdWalkEffect(LineContext& c) { NotBuiltYet(c); }
void CmdStay(LineContext& c) {
  if (InInitOfRestoredGame(c)) return;
  // This stands with name1 for this macro; unlike STAYDEF, it also unhides the hero.
  StayF(c.line.name1, c.macro);
  figures_internal::HeroFig().hidden = 0;
}
void CmdStayDef(LineContext& c) {
  if (InInitOfRestoredGame(c)) return;
  // STAYDEF stands in the hero's current view.
  StayJA(Hero().view);
}
void CmdLookTo(LineContext& c) {
  const MacroLine& l = c.line;
  if (InInitOfRestoredGame(c)) return;
  // exactly is passed as 1, so the look point is used as given, without the 150 × scale raise. He
  // then stands in the view SetDirTo chose.
  SetDirTo(ValueOrVariable(c, l.par[1], l.par[4]), ValueOrVariable(c, l.par[2], l.par[5]), 1);
  StayJA(Hero().view);
}
void CmdGetPersonX(LineContext& c) {
  // The figure's X is truncated to int16_t and written into variable par2. Nothing is written when
  // that variable or figure par1 is invalid.
  int16_t* out = Var(c, c.line.par[2]);
  if (out && actors_internal::PersonOk(c, c.line.par[1]))
    *out = static_cast<int16_t>(c.line.par[1] == kHeroPerson ? Hero().x : PersonAt(c.line.par[1]).x);
}
void CmdGetPersonY(LineContext& c) {
  int16_t* out = Var(c, c.line.par[2]);
  if (out && actors_internal::PersonOk(c, c.line.par[1]))
    *out = static_cast<int16_t>(c.line.par[1] == kHeroPerson ? Hero().y : PersonAt(c.line.par[1]).y);
}
void CmdLockWalk(LineContext&) {
  // This is a plain flag, not a count: one UNLOCKWALK clears any number of LOCKWALKs.
  Hero().walk_locked = 1;
}
void CmdUnlockWalk(LineContext&) {
  Hero().walk_locked = 0;
}
void CmdSetDirWalk(LineContext& c) { NotBuiltYet(c); }
void CmdSlap(LineContext& c) { NotBuiltYet(c); }
void CmdShoot(LineContext& c) { NotBuiltYet(c); }
void CmdRotateTo(LineContext& c) {
  const MacroLine& l = c.line;
  // This works like LOOKTO, but does nothing while Hero().placed is 0; in this file, only
  // WALKTODIR sets it.
  if (InInitOfRestoredGame(c) || !Hero().placed) return;
  SetDirTo(ValueOrVariable(c, l.par[1], l.par[4]), ValueOrVariable(c, l.par[2], l.par[5]), 1);
  StayJA(Hero().view);
}
void CmdPinArea(LineContext& c) { NotBuiltYet(c); }
void CmdRuskTempo(LineContext& c) {
  // Any nonzero par1 turns the tempo on.
  Hero().tempo = c.line.par[1] != 0;
}
void CmdPointInSecArea(LineContext& c) {
  // All three parameters are variable numbers: X from par1, Y from par2, and the 1-or-0 result
  // into par3. If any of the variables is invalid, the line does nothing.
  int16_t *x = Var(c, c.line.par[1]), *y = Var(c, c.line.par[2]), *out = Var(c, c.line.par[3]);
  if (x && y && out) *out = PointInAnySecArea(*x, *y, nullptr) ? 1 : 0;
}
void CmdRelativeMulP(LineContext& c) { NotBuiltYet(c); }
void CmdMinShadow(LineContext& c) { NotBuiltYet(c); }
void CmdMaxShadow(LineContext& c) { NotBuiltYet(c); }
void CmdPutShadow(LineContext& c) { NotBuiltYet(c); }
void CmdAnimaShadow(LineContext& c) { NotBuiltYet(c); }
void CmdShiftShadowP(LineContext& c) { NotBuiltYet(c); }
void CmdPickUp(LineContext& c) { NotBuiltYet(c); }
void CmdGive(LineContext& c) { NotBuiltYet(c); }
void CmdShootF(LineContext& c) { NotBuiltYet(c); }
void CmdSlapF(LineContext& c) { NotBuiltYet(c); }
void CmdChkDistance(LineContext& c) {
  // The person index is checked here rather than through PersonOk, and the hero has no case. The
  // value is narrowed to uint8_t, so 300 becomes 44.
  if (c.line.par[1] >= 0 && c.line.par[1] < kMaxPersons) PersonAt(c.line.par[1]).check_distance = static_cast<uint8_t>(c.line.par[2]);
}
void CmdPointInWalkArea(LineContext& c) {
  int16_t *x = Var(c, c.line.par[1]), *y = Var(c, c.line.par[2]), *out = Var(c, c.line.par[3]);
  // As in CmdPointInSecArea, the variables par1 and par2 give the point, and par3 gets 1 when
  // InWalkArea is nonzero, else 0.
  if (x && y && out) *out = InWalkArea(*x, *y) != 0 ? 1 : 0;
}
void CmdSetSpecShadow(LineContext& c) { NotBuiltYet(c); }
void CmdShowShadow(LineContext& c) { NotBuiltYet(c); }
void CmdShadowStatus(LineContext& c) { NotBuiltYet(c); }
void CmdHideShadow(LineContext& c) { NotBuiltYet(c); }
