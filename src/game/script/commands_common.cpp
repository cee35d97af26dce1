// What every handler uses: waiting, block skipping, checked table access and
// reports of a line's problems.
#include <cstdarg>
#include <cstdio>

#include "game/script/commands.h"
#include "game/script/script_trace.h"
#include "graphics/sprite.h"

namespace actors_internal {

// Handlers call this to keep the macro on its current line while they wait. CmdWaitWhile,
// CmdDoNothing, CmdPause and the insertion waits all use it.
void Repeat(LineContext& c) { c.run.CurPos = static_cast<int16_t>(c.run.CurPos - 1); }

// Only a line whose mark is '-' clears the run's ready flag. The return value tells the caller
// whether the macro was suspended.
bool SuspendOnMark(LineContext& c) {
  if (c.line.mark != '-') return false;
  c.run.ready = 0;
  return true;
}

namespace {
// Each of these codes opens a nested block, so SkipBlock must then see one more code 15 before it
// stops.
bool OpensBlock(int16_t code) { return code == 14 || code == 27 || code == 45 || code == 46 || code == 91; }
}  // namespace

// Depth starts at 1 for the block being skipped, so the scan stops on the code 15 that matches it.
// Example: from CurPos the lines read opener, 15, 15. Depth goes 1→2→1→0, and the scan stops on
// the second 15.
void SkipBlock(LineContext& c) {
  const SceneTables& s = Scene();
  const Macro& m = s.macro[static_cast<size_t>(c.macro)];
  // This is the macro's last line index. For example, first_line 10 with line_count 5 gives 14.
  int last = m.first_line + m.line_count - 1;
  int pos = c.run.CurPos;
  int depth = 1;
  while (depth > 0) {
    // Running past the last line means there is no matching close. The position is clamped to the
    // last line and the line is reported.
    if (++pos > last) {
      ReportLine(c, "IF without its ENDIF: skipped to the end of the macro");
      pos = last;
      break;
    }
    int16_t code = s.line[static_cast<size_t>(pos)].code;
    if (OpensBlock(code)) ++depth;
    if (code == 15) --depth;
  }
  // CurPos is left on the closing line itself, not past it.
  c.run.CurPos = static_cast<int16_t>(pos);
}

// Each line index is reported at most once, using the per-line reported flags. Indices outside
// 0..kMaxMacroLines-1 have no flag and are dropped silently. vsnprintf truncates text longer than
// the buffer. The trace starts with the macro name and number, the line index and the keyword, or
// "?" when KeywordOf gives none.
void ReportLine(LineContext& c, const char* format, ...) {
  InterpreterState& in = Interp();
  if (c.line_index < 0 || c.line_index >= kMaxMacroLines || in.reported[static_cast<size_t>(c.line_index)]) return;
  in.reported[static_cast<size_t>(c.line_index)] = true;
  char text[kTraceLineSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const char* keyword = KeywordOf(c.line.code);
  ScriptTrace("%s (%d) line %d %s: %s", Scene().macro[static_cast<size_t>(c.macro)].name, c.macro, c.line_index,
              keyword ? keyword : "?", text);
}

// Reports once per command code rather than once per line. Codes at or beyond the size of
// stub_reported are never reported.
void NotBuiltYet(LineContext& c) {
  InterpreterState& in = Interp();
  size_t code = static_cast<size_t>(c.line.code);
  if (code >= in.stub_reported.size() || in.stub_reported[code]) return;
  in.stub_reported[code] = true;
  const char* keyword = KeywordOf(c.line.code);
  ScriptTrace("%s (%d): not built yet; the line does nothing", keyword ? keyword : "?", c.line.code);
}

// Callers must check for nullptr. A bad index has already been reported here, so the caller just
// skips its work.
int16_t* Var(LineContext& c, int index) {
  if (index >= 0 && index < kMaxVariables) return &Variables().var[static_cast<size_t>(index)].value;
  ReportLine(c, "variable %d is outside the table; the line does nothing", index);
  return nullptr;
}

Element* ElementAt(LineContext& c, int index) {
  // The bound is the scene's element_count, not the table's capacity.
  if (index >= 0 && index < Scene().element_count) return &Scene().element[static_cast<size_t>(index)];
  ReportLine(c, "element %d is not in the scene; the line does nothing", index);
  return nullptr;
}

Anima* AnimaAt(LineContext& c, int index) {
  if (index >= 0 && index < Scene().anima_count) return &Scene().anima[static_cast<size_t>(index)];
  ReportLine(c, "anima %d is not in the scene; the line does nothing", index);
  return nullptr;
}

AnimaRun* AnimaRunAt(LineContext& c, int index) {
  // Reuses AnimaAt's bounds check and report, then returns the entry at the same index in Play()'s
  // anima table.
  return AnimaAt(c, index) ? &Play().anima[static_cast<size_t>(index)] : nullptr;
}

// A zero flag means value is literal. Otherwise value is a variable index, and a bad index is
// reported and yields 0.
int16_t ValueOrVariable(LineContext& c, int16_t value, int16_t flag) {
  if (!flag) return value;
  int16_t* v = Var(c, value);
  return v ? *v : 0;
}

bool PersonOk(LineContext& c, int person) {
  // kHeroPerson is accepted alongside indices 0..person_count-1.
  if (person == kHeroPerson || (person >= 0 && person < Scene().person_count)) return true;
  ReportLine(c, "person %d is not in the scene; the line does nothing", person);
  return false;
}

// The range 0..32767 is split into count equal steps. Example: count 3 gives step 10922. A result
// of 32766 divides to 3, which is clamped to 2. The modulo path runs only when count exceeds
// 32767.
int RandomTalkIndex(LineContext& c, int count) {
  if (count <= 0) {
    ReportLine(c, "the talk group is empty; nothing is said");
    return -1;
  }
  int step = 32767 / count;
  int index = step > 0 ? ScriptRandom() / step : ScriptRandom() % count;
  return index < count ? index : count - 1;
}

// Each pass calls SpriteFront once, until id's list position is beyond other's. It stops at once
// if either sprite is missing or a call leaves id where it was. SpriteCount passes bound the loop.
void RaiseSpriteAbove(int id, int other) {
  for (int moves = SpriteCount(); moves > 0; --moves) {
    int at = FindSprite(id), target = FindSprite(other);
    if (at < 0 || target < 0 || at > target) return;
    SpriteFront(id);
    if (FindSprite(id) == at) return;  // the list would not move it
  }
}

// This mirrors RaiseSpriteAbove, using SpriteBack until id's position is before other's.
void LowerSpriteBelow(int id, int other) {
  for (int moves = SpriteCount(); moves > 0; --moves) {
    int at = FindSprite(id), target = FindSprite(other);
    if (at < 0 || target < 0 || at < target) return;
    SpriteBack(id);
    if (FindSprite(id) == at) return;
  }
}

}  // namespace actors_internal
