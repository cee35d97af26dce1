// The scripts' per-session state: requests to the session and the random generator.
#include <ctime>

#include "game/script/interpreter.h"

namespace {
// Per process: the `--seed` option.
struct FixedSeed {
  bool given = false;
  uint32_t seed = 0;
};
FixedSeed& Seed() {
  static FixedSeed seed;
  return seed;
}
}  // namespace

ScriptSessionState& ScriptSession() {
  static ScriptSessionState state;  // per session: ResetScriptSession
  return state;
}

void ResetScriptSession(uint32_t clock_seed) {
  ScriptSessionState& s = ScriptSession();
  s = ScriptSessionState{};
  s.random_state = Seed().given ? Seed().seed : clock_seed;
  s.seeded = 1;
}

void SetScriptSeed(uint32_t seed) { Seed() = {true, seed}; }
void ClearScriptSeed() { Seed() = {}; }

int ScriptRandom() {
  ScriptSessionState& s = ScriptSession();
  if (!s.seeded) ResetScriptSession(static_cast<uint32_t>(std::time(nullptr)));
  s.random_state = s.random_state * 214013u + 2531011u;
  return static_cast<int>((s.random_state >> 16) & 0x7FFF);
}
