// Commands: sound (stubs until built).
#include "actors/commands.h"

using actors_internal::NotBuiltYet;

// EFFECT, MUSIC, both volume commands and WAITWHILEEFFECT only call NotBuiltYet, so no sound is
// played or waited for in this code.
void CmdEffect(LineContext& c) { NotBuiltYet(c); }
void CmdEffectVolume(LineContext& c) { NotBuiltYet(c); }
void CmdMusic(LineContext& c) { NotBuiltYet(c); }
void CmdWaitWhileEffect(LineContext& c) { NotBuiltYet(c); }
void CmdUnlockCanal(LineContext& c) { NotBuiltYet(c); }
void CmdMusicVolume(LineContext& c) { NotBuiltYet(c); }
