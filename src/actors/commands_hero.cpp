// Commands of the hero, persons, walking, figure shadows and hero actions.
// Those not built yet report so once through the script trace and do nothing.
#include "actors/commands.h"
#include "actors/hero.h"
#include "actors/walk.h"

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

}  // namespace

void CmdSetPosition(LineContext& c) { NotBuiltYet(c); }
void CmdInitFirst(LineContext& c) { NotBuiltYet(c); }
void CmdSetPersonData(LineContext& c) { NotBuiltYet(c); }
void CmdWalkTo(LineContext& c) {
  const MacroLine& l = c.line;
  if (l.par[3] != kHeroPerson) return NotBuiltYet(c);  // person walks
  if (InInitOfRestoredGame(c)) return;
  int x = ValueOrVariable(c, l.par[1], l.par[5]), y = ValueOrVariable(c, l.par[2], l.par[4]);
  OwnWalk(c, StartHeroWalk(x, y, c.macro));
}
void CmdRunInsertion(LineContext& c) { NotBuiltYet(c); }
void CmdHide(LineContext& c) { NotBuiltYet(c); }
void CmdShowFrame(LineContext& c) { NotBuiltYet(c); }
void CmdSetShadow(LineContext& c) { NotBuiltYet(c); }
void CmdPUnderP(LineContext& c) { NotBuiltYet(c); }
void CmdPUnderE(LineContext& c) { NotBuiltYet(c); }
// The hero walks straight, ending in the view given by par3.
void CmdWalkToDir(LineContext& c) {
  const MacroLine& l = c.line;
  if (l.par[4] != kHeroPerson) return NotBuiltYet(c);  // person walks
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
void CmdPOverE(LineContext& c) { NotBuiltYet(c); }
void CmdExtra(LineContext& c) { NotBuiltYet(c); }
void CmdMoveAr(LineContext& c) { NotBuiltYet(c); }
void CmdSetFrame(LineContext& c) { NotBuiltYet(c); }
void CmdSetChkPrior(LineContext& c) { NotBuiltYet(c); }
void CmdSetPerspY(LineContext& c) { NotBuiltYet(c); }
void CmdMoveP(LineContext& c) { NotBuiltYet(c); }
void CmdWalkEffect(LineContext& c) { NotBuiltYet(c); }
void CmdStay(LineContext& c) { NotBuiltYet(c); }
void CmdStayDef(LineContext& c) { NotBuiltYet(c); }
void CmdLookTo(LineContext& c) { NotBuiltYet(c); }
void CmdGetPersonX(LineContext& c) { NotBuiltYet(c); }
void CmdGetPersonY(LineContext& c) { NotBuiltYet(c); }
void CmdLockWalk(LineContext& c) { NotBuiltYet(c); }
void CmdUnlockWalk(LineContext& c) { NotBuiltYet(c); }
void CmdSetDirWalk(LineContext& c) { NotBuiltYet(c); }
void CmdSlap(LineContext& c) { NotBuiltYet(c); }
void CmdShoot(LineContext& c) { NotBuiltYet(c); }
void CmdRotateTo(LineContext& c) { NotBuiltYet(c); }
void CmdPinArea(LineContext& c) { NotBuiltYet(c); }
void CmdRuskTempo(LineContext& c) { NotBuiltYet(c); }
void CmdPointInSecArea(LineContext& c) {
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
void CmdChkDistance(LineContext& c) { NotBuiltYet(c); }
void CmdPointInWalkArea(LineContext& c) {
  int16_t *x = Var(c, c.line.par[1]), *y = Var(c, c.line.par[2]), *out = Var(c, c.line.par[3]);
  if (x && y && out) *out = InWalkArea(*x, *y) != 0 ? 1 : 0;
}
void CmdSetSpecShadow(LineContext& c) { NotBuiltYet(c); }
void CmdShowShadow(LineContext& c) { NotBuiltYet(c); }
void CmdShadowStatus(LineContext& c) { NotBuiltYet(c); }
void CmdHideShadow(LineContext& c) { NotBuiltYet(c); }
