// Commands of the texts, dialogue, faces and films.
// Not built yet: each reports so once through the script trace and does nothing.
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

void CmdChWindow(LineContext& c) { NotBuiltYet(c); }
void CmdRunFilm(LineContext& c) { NotBuiltYet(c); }
void CmdTalk(LineContext& c) { NotBuiltYet(c); }
void CmdDialog(LineContext& c) { NotBuiltYet(c); }
void CmdHideTalk(LineContext& c) { NotBuiltYet(c); }
void CmdShowFace(LineContext& c) { NotBuiltYet(c); }
void CmdHideFace(LineContext& c) { NotBuiltYet(c); }
void CmdTalkRandom(LineContext& c) { NotBuiltYet(c); }
void CmdRunFilmP(LineContext& c) { NotBuiltYet(c); }
void CmdSetPosXY(LineContext& c) { NotBuiltYet(c); }
void CmdSetDialog(LineContext& c) { NotBuiltYet(c); }
void CmdHideFaceAt(LineContext& c) { NotBuiltYet(c); }
void CmdRunGlobalFilmP(LineContext& c) { NotBuiltYet(c); }
void CmdTalkRandomIndex(LineContext& c) { NotBuiltYet(c); }
