// Commands: macro control, conditional blocks and waiting.
#include <cstring>

#include "game/script/commands.h"
#include "scene/lexer.h"
#include "platform/input.h"
#include "game/talk/talk.h"
#include "game/session/session_loop.h"
#include "game/limits.h"

using namespace actors_internal;

namespace {

// Returns the macro that owns the current line.
Macro& OwnMacro(LineContext& c) { return Scene().macro[static_cast<size_t>(c.macro)]; }

// Runs `change` on the first macro named `name` (every macro for "ALL" when
// `all_allowed`); reports a name that matches none.
template <typename Change>
void ForNamedMacro(LineContext& c, const char* name, bool all_allowed, Change change) {
  // "ALL" is honoured only when all_allowed, and then applies to run entries 0..macro_count-1. A
  // negative MacroIndex result means no macro has that name.
  if (all_allowed && std::strcmp(name, "ALL") == 0) {
    for (int i = 0; i < Scene().macro_count; ++i) change(Interp().run[static_cast<size_t>(i)]);
    return;
  }
  int16_t index = MacroIndex(name);
  if (index < 0) {
    ReportLine(c, "no macro named \"%s\"", name);
    return;
  }
  change(Interp().run[static_cast<size_t>(index)]);
}

// A true condition falls through into the block. A false one moves CurPos to the block's closing
// line.
void IfHolds(LineContext& c, bool holds) {
  if (!holds) SkipBlock(c);
}

}  // namespace

void CmdActiveMacro(LineContext& c) { ActiveMacro(c.line.name1); }

// This only stores the name, count and a zeroed clock and raises the scheduled flag. It does not
// start the macro itself.
void CmdActiveMacroAt(LineContext& c) {
  PlayState& p = Play();
  CopyText(p.scheduled_macro, c.line.name1);
  p.scheduled_count = c.line.par[1];
  p.scheduled_clock = 0;
  p.scheduled = 1;
}

void CmdActiveMacroAnima(LineContext& c) {
  PlayState& p = Play();
  int anima = c.line.par[2], frame = c.line.par[1];
  if (!AnimaAt(c, anima)) return;
  // The anima is par2 and the frame is par1, which must be 0..kRegistrationFrames-1.
  if (frame < 0 || frame >= kRegistrationFrames) {
    ReportLine(c, "frame %d is outside 0..%d", frame, kRegistrationFrames - 1);
    return;
  }
  if (p.registration_count >= kMaxRegistrations) {
    ReportLine(c, "more than %d registrations; this one is dropped", kMaxRegistrations);
    return;
  }
  AnimaRegistration& r = p.registration[static_cast<size_t>(p.registration_count)];
  CopyText(r.macro, c.line.name1);
  r.value = c.line.par[3];
  // registered[anima][frame] holds the registration's index. Registering the same anima and frame
  // again repoints the slot but still uses up a new entry.
  p.registered[static_cast<size_t>(anima)][static_cast<size_t>(frame)] = static_cast<uint8_t>(p.registration_count++);
}

void CmdDeactiveSelf(LineContext& c) { c.run.active = 0; }

void CmdReactiveSelf(LineContext& c) {
  // CurPos is set one before the first line, matching how SkipBlock leaves CurPos on the line last
  // handled. Pending work is forgotten.
  c.run.CurPos = static_cast<int16_t>(OwnMacro(c).first_line - 1);
  c.run.pending = 0;
}

void CmdDeactiveMacro(LineContext& c) {
  ForNamedMacro(c, c.line.name1, false, [](MacroRun& run) { run.active = 0; });
}

void CmdBlockMacro(LineContext& c) {
  ForNamedMacro(c, c.line.name1, true, [](MacroRun& run) { run.blocked = 1; });
}

void CmdUnblockMacro(LineContext& c) {
  ForNamedMacro(c, c.line.name1, true, [](MacroRun& run) { run.blocked = 0; });
}

void CmdMacroDestructor(LineContext& c) {
  CopyText(c.run.destructor, c.line.name1);
  c.run.has_destructor = 1;
}

// OUT also unlocks the macro, and NORMAL clears both flags.
void CmdOutMacro(LineContext& c) { OwnMacro(c).out = 1, OwnMacro(c).unlocked = 1; }
void CmdNormalMacro(LineContext& c) { OwnMacro(c).out = 0, OwnMacro(c).unlocked = 0; }
void CmdUnlock(LineContext& c) { OwnMacro(c).unlocked = 1; }
void CmdLock(LineContext& c) { OwnMacro(c).unlocked = 0; }

void CmdIf(LineContext& c) {
  // The condition holds when variable par3 equals par1. A bad index fails and skips the block.
  int16_t* v = Var(c, c.line.par[3]);
  IfHolds(c, v && *v == c.line.par[1]);
}

// An IFF whose operator was none of "<", "=", ">" skips its block.
void CmdIff(LineContext& c) {
  int16_t* v = Var(c, c.line.par[3]);
  bool holds = false;
  // The operator is read only when slot 4 was written; otherwise it is -1. Example: op 0 with a
  // variable of 5 and par1 3 holds, because 5 > 3.
  int16_t op = (c.line.written & SlotPar(4)) ? c.line.par[4] : -1;
  if (v && op == 0) holds = *v > c.line.par[1];
  if (v && op == 1) holds = *v == c.line.par[1];
  if (v && op == 2) holds = *v < c.line.par[1];
  if (op < 0 || op > 2) ReportLine(c, "no comparison operator (<, = or >); the block is skipped");
  IfHolds(c, holds);
}

void CmdIfAnswer(LineContext& c) { IfHolds(c, LastAnswer(c.line.par[3]) == c.line.par[1]); }
// MOUSEXM holds when the pointer is at or left of par1, and MOUSEXW when it is at or right of
// par1.
void CmdIfMouseXM(LineContext& c) { IfHolds(c, SceneLoop().pointer_x <= c.line.par[1]); }
void CmdIfMouseXW(LineContext& c) { IfHolds(c, SceneLoop().pointer_x >= c.line.par[1]); }
void CmdEndIf(LineContext&) {}

void CmdWaitWhile(LineContext& c) {
  int16_t* v = Var(c, c.line.par[2]);
  // The line waits while the variable equals par1. A bad index lets the macro pass on.
  if (v && *v == c.line.par[1]) Repeat(c);
}

// -1 means no wait is in progress, and the first visit loads par1. Example: par1 3 holds for 3→2,
// 2→1 and 1→0, then the fourth visit resets to -1 and passes. A par1 of 0 or less passes at once.
void CmdDoNothing(LineContext& c) {
  if (c.run.countdown == -1) c.run.countdown = c.line.par[1];
  if (c.run.countdown >= 1) {
    --c.run.countdown;
    Repeat(c);
    return;
  }
  c.run.countdown = -1;
}

void CmdPause(LineContext& c) {
  // Every other macro is switched off on each pass. None of them is switched back on here when
  // Enter arrives.
  for (int i = 0; i < Scene().macro_count; ++i)
    if (i != c.macro) Interp().run[static_cast<size_t>(i)].active = 0;
  if (DwInKey() != kEnterCharacter) Repeat(c);
}

// These commands are accepted and do nothing.
void CmdMessage(LineContext&) {}
void CmdShowFrameDir(LineContext&) {}
void CmdClearMenubar(LineContext&) {}
