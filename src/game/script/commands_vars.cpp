// Commands: script variables and arithmetic. Values wrap at 16 bits.
#include "game/script/commands.h"
#include "platform/input.h"

using namespace actors_internal;

namespace {
// Keeps the low 16 bits, so 32767 + 1 gives -32768.
int16_t Wrap(int value) { return static_cast<int16_t>(value); }
}  // namespace

void CmdLet(LineContext& c) {
  int16_t* v = Var(c, c.line.par[2]);
  if (v) *v = ValueOrVariable(c, c.line.par[1], c.line.par[5]);
}

void CmdInc(LineContext& c) {
  if (int16_t* v = Var(c, c.line.par[2])) *v = Wrap(*v + 1);
}

void CmdIncC(LineContext& c) {
  if (int16_t* v = Var(c, c.line.par[2])) *v = Wrap(*v + c.line.par[1]);
}

// An empty or reversed range gives its lower end.
void CmdRandom(LineContext& c) {
  int16_t* v = Var(c, c.line.par[1]);
  if (!v) return;
  // The span is computed in int. For 3..7 the range is 5, so the result is 3 plus a random value
  // mod 5, which lies in 3..7.
  int low = c.line.par[2], range = c.line.par[3] - low + 1;
  if (range <= 0) {
    ReportLine(c, "empty range %d..%d; the variable takes %d", low, c.line.par[3], low);
    *v = Wrap(low);
    return;
  }
  *v = Wrap(low + ScriptRandom() % range);
}

void CmdAutoIncRange(LineContext& c) {
  int16_t* v = Var(c, c.line.par[3]);
  if (!v) return;
  *v = c.line.par[1];
  PlayState& p = Play();
  p.autoinc_variable = c.line.par[3];
  p.autoinc_low = c.line.par[1];
  p.autoinc_high = c.line.par[2];
}

void CmdAnyKey(LineContext& c) {
  if (int16_t* v = Var(c, c.line.par[1])) *v = DwInKey() != 0 || MouseButtons() != 0 ? 1 : 0;
}

void AdvanceAutoCounter() {
  PlayState& p = Play();
  int index = p.autoinc_variable;
  if (index < 0 || index >= kMaxVariables) return;
  int16_t& v = Variables().var[static_cast<size_t>(index)].value;
  // Counts low..high inclusive and then starts again at low. A value at or above high, or below
  // low, returns to low. With 1..3 the sequence is 1, 2, 3, 1.
  v = v >= p.autoinc_high || v < p.autoinc_low ? p.autoinc_low : Wrap(v + 1);
}
