// Commands of the hero, persons, walking, figure shadows and hero actions.
// Not built yet: each reports so once through the script trace and does nothing.
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

void CmdSetPosition(LineContext& c) { NotBuiltYet(c); }
void CmdInitFirst(LineContext& c) { NotBuiltYet(c); }
void CmdSetPersonData(LineContext& c) { NotBuiltYet(c); }
void CmdWalkTo(LineContext& c) { NotBuiltYet(c); }
void CmdRunInsertion(LineContext& c) { NotBuiltYet(c); }
void CmdHide(LineContext& c) { NotBuiltYet(c); }
void CmdShowFrame(LineContext& c) { NotBuiltYet(c); }
void CmdSetShadow(LineContext& c) { NotBuiltYet(c); }
void CmdPUnderP(LineContext& c) { NotBuiltYet(c); }
void CmdPUnderE(LineContext& c) { NotBuiltYet(c); }
void CmdWalkToDir(LineContext& c) { NotBuiltYet(c); }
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
void CmdPointInSecArea(LineContext& c) { NotBuiltYet(c); }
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
void CmdPointInWalkArea(LineContext& c) { NotBuiltYet(c); }
void CmdSetSpecShadow(LineContext& c) { NotBuiltYet(c); }
void CmdShowShadow(LineContext& c) { NotBuiltYet(c); }
void CmdShadowStatus(LineContext& c) { NotBuiltYet(c); }
void CmdHideShadow(LineContext& c) { NotBuiltYet(c); }
