// The line cycle, activation by name and the interpreter's own routines.
#include "game/script/interpreter.h"

#include <cstdio>
#include <cstring>

#include "game/script/commands.h"
#include "game/figures/hero.h"
#include "game/limits.h"
#include "game/script/play_state.h"
#include "game/script/script_trace.h"
#include "platform/input.h"
#include "game/screens/pointing.h"

using namespace actors_internal;

namespace {

bool IsInit(const Macro& m) { return std::strcmp(m.name, "INIT") == 0; }

// Step 3 of a line: the macro has run out of lines.
void EndMacro(uint16_t NrM, MacroRun& run) {
  InterpreterState& in = Interp();
  const SceneTables& s = Scene();
  run.active = 0;
  // When the macro that executed TAKE ends, its tool action ends with it.
  if (in.tool_macro == static_cast<int16_t>(NrM)) in.tool_action = 0;
  // If the macro's last recorded command had code 7 on a line naming "RUSK", the hero is stood in
  // his current view when the macro ends.
  if (run.last_command == 7 && run.last_line >= 0 && run.last_line < s.line_count &&
      std::strcmp(s.line[static_cast<size_t>(run.last_line)].name1, "RUSK") == 0)
    StandInView(Hero().view);
}

void ReportUnknown(LineContext& c) {
  ReportLine(c, "Nierozpoznana komenda : %d w %d", c.line.code, c.macro);
}

}  // namespace

InterpreterState& Interp() {
  // There is a single instance; its per-scene lifetime comes only from calls to ResetInterpreter.
  static InterpreterState state;  // per scene: ResetInterpreter
  return state;
}

void ResetInterpreter() {
  InterpreterState& in = Interp();
  in.run.fill(MacroRun{});
  in.current = nullptr;
  in.last_activated = -1;
  in.tool_macro = -1;
  in.tool_action = 0;
  in.mouse_unblocked = 0;
  in.reported.reset();
  in.stub_reported.reset();
  // The per-macro after_take flags are cleared together with the run state.
  Scene().after_take.fill(0);
}

void RunMacroLine(uint16_t NrM) {
  SceneTables& s = Scene();
  if (NrM >= s.macro_count) return;
  MacroRun& run = Interp().run[NrM];
  const Macro& m = s.macro[NrM];
  // This macro's after_take flag is cleared at each line it runs.
  s.after_take[NrM] = 0;
  int16_t index = run.CurPos;
  // A cursor outside the macro's own lines or outside the line table ends the macro instead of
  // running a line. This is how a macro finishes after its last line.
  if (index - m.first_line >= m.line_count || index < m.first_line || index >= s.line_count) {
    EndMacro(NrM, run);
    return;
  }
  const MacroLine& line = s.line[static_cast<size_t>(index)];
  Interp().current = &line;
  // Codes 15 and 27 (IF and ENDIF, per MacroRun) are not recorded, so EndMacro sees the last other
  // command.
  if (line.code != 15 && line.code != 27) run.last_command = line.code, run.last_line = index;
  // A line is traced when tracing is on or when the trace key is held.
  if (LineTraceOn() || InKey() == kTraceKey) TraceMacroLine(NrM, index, line);
  LineContext c{static_cast<int16_t>(NrM), run, line, index};
  CommandHandler handler =
      line.code >= kFirstCode && line.code <= kLastCode ? DispatchTable()[line.code].handler : nullptr;
  if (handler)
    handler(c);
  else
    ReportUnknown(c);
  // The cursor advances after every line, even an unknown one. Any handler that moves CurPos gets
  // this extra 1 added afterwards.
  run.CurPos = static_cast<int16_t>(run.CurPos + 1);
}

int16_t MacroIndex(const char* name) {
  const SceneTables& s = Scene();
  for (int i = 0; i < s.macro_count; ++i)
    if (std::strcmp(s.macro[static_cast<size_t>(i)].name, name) == 0) return static_cast<int16_t>(i);
  return -1;
}

bool FindMacro(const char* name) {
  SceneTables& s = Scene();
  InterpreterState& in = Interp();
  for (int i = 0; i < s.macro_count; ++i) {
    const Macro& m = s.macro[static_cast<size_t>(i)];
    MacroRun& run = in.run[static_cast<size_t>(i)];
    // Blocked macros are skipped, and the search goes on to a later macro with the same name.
    if (run.blocked || std::strcmp(m.name, name) != 0) continue;
    run.active = 1;
    run.CurPos = m.first_line;
    run.pending = 0;
    run.countdown = -1;
    s.after_take[static_cast<size_t>(i)] = 0;
    // The hit is recorded for ActiveMacro and RunPreMacro, which read it right after this call.
    in.last_activated = static_cast<int16_t>(i);
    return true;
  }
  // It is reset on failure so that no caller acts on an earlier index.
  in.last_activated = -1;
  return false;
}

bool ActiveMacro(const char* name) {
  if (!FindMacro(name)) return false;
  // FindMacro leaves ready unchanged. Setting it here lets RunScriptsFrame run the macro.
  Interp().run[static_cast<size_t>(Interp().last_activated)].ready = 1;
  return true;
}

void DeActiveOutMacros(int except) {
  // The pointer rotation goes back to the saved value even when no macro is stopped.
  Play().point_rotate = Play().point_rotate_saved;
  SceneTables& s = Scene();
  for (int i = 0; i < s.macro_count; ++i) {
    Macro& m = s.macro[static_cast<size_t>(i)];
    MacroRun& run = Interp().run[static_cast<size_t>(i)];
    // Only active macros marked out are stopped, and never `except`. Their out mark is cleared as
    // well.
    if (i == except || !run.active || !m.out) continue;
    Hero().step_delay = kOutMacroStepDelay;
    run.active = 0;
    m.out = 0;
    char destructor[kMacroNameSize + 1];
    // The destructor is the MACRODESTRUCTOR name, or "~" plus the macro name, so "DOOR" gives
    // "~DOOR". The extra byte in the buffer holds the tilde. If no macro has that name,
    // ActiveMacro simply returns false.
    if (run.has_destructor)
      std::snprintf(destructor, sizeof destructor, "%s", run.destructor);
    else
      std::snprintf(destructor, sizeof destructor, "~%s", m.name);
    ActiveMacro(destructor);
  }
}

void RunPreMacro() {
  if (!ActiveMacro("PRE")) return;
  int16_t pre = Interp().last_activated;
  MacroRun& run = Interp().run[static_cast<size_t>(pre)];
  int calls = 0;
  while (run.active && calls < kPreCallBound) RunMacroLine(static_cast<uint16_t>(pre)), ++calls;
  if (!run.active) return;
  run.active = 0;
  ScriptTrace("PRE (%d): still running after %d lines (it must not wait); stopped", pre, kPreCallBound);
}

void WakeOwner(int16_t owner) {
  if (owner < 0 || owner >= Scene().macro_count) return;
  MacroRun& run = Interp().run[static_cast<size_t>(owner)];
  // pending never goes below 0, and the macro becomes ready once it reaches 0. With 2 pending, the
  // first end leaves 1 and the second end makes the macro ready.
  if (run.pending > 0) --run.pending;
  if (run.pending <= 0) run.ready = 1;
}

void ReadyOwner(int16_t owner) {
  if (owner < 0 || owner >= Scene().macro_count) return;
  Interp().run[static_cast<size_t>(owner)].ready = 1;
}

void RunScriptsFrame() {
  const SceneTables& s = Scene();
  const InterpreterState& in = Interp();
  for (int i = 0; i < s.macro_count; ++i) {
    const MacroRun& run = in.run[static_cast<size_t>(i)];
    // Macros run in index order, one line each. A macro with a higher index that an earlier macro
    // activated in this loop can run in the same frame.
    if (run.active && run.ready) RunMacroLine(static_cast<uint16_t>(i));
  }
}

void UnBlockMouse() {
  CursorState& p = Cursor();
  // The pointer state is reset only in point mode. The unblock flag below is set in every mode.
  if (p.cursor_mode == kModePoint) {  // the pointer's mode, form, picture and name back to plain
    p.tool_held = false;
    SetCursorName(kModePoint);
  }
  Interp().mouse_unblocked = 1;
}

bool actors_internal::InInitOfRestoredGame(const LineContext& c) {
  // True only when the scene was entered by loading a saved game and the line belongs to the macro
  // named INIT.
  return ScriptSession().restored_game && IsInit(Scene().macro[static_cast<size_t>(c.macro)]);
}
