// The per-scene play state and its reset.
#include "game/script/play_state.h"

PlayState& Play() {
  static PlayState state;  // per scene: ResetPlayState
  return state;
}

void ResetPlayState() {
  PlayState& p = Play();
  p = PlayState{};
  for (auto& frames : p.registered) frames.fill(kNoRegistration);
}
