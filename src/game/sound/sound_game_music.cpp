// Music on channel 5: start, stop and the ramp the frame loop steps.
#include <algorithm>

#include "platform/options.h"
#include "platform/sound.h"
#include "game/sound/sound_game_local.h"

namespace {

int MusicTarget() {
  const GameSound& g = Game();
  return int(std::clamp<int>(Options().music_volume, 0, kMaxEffectVolume) * g.music_factor);
}

void FadeOutStep(GameSound& g) {
  ++g.fade_out_done;
  // Linear, with integer division: from 40 in 4 steps gives 30, 20, 10, then 0.
  g.music_volume = g.fade_out_from * (g.fade_out_steps - g.fade_out_done) / g.fade_out_steps;
  SndSetVolume2(kMusicChannel, g.music_volume);
  if (g.fade_out_done >= g.fade_out_steps) g.fade_out = MusicFadeOut::Ended;
}

}  // namespace

void PlayMusic(const char* FileName, const char* MusicName, int /*SVol*/, int StepOn) {
  GameSound& g = Game();
  g.music_name = MusicName ? MusicName : "";
  g.fade_out = MusicFadeOut::Idle;
  // The name is set before this check, so MusicName still reports it without a sound device.
  if (!SoundPresent() || FileName == nullptr) return;
  if (SndPlayStream(kMusicChannel, FileName, 0, 0, kMusicFlags, kMusicRate, 0) != 0) return;
  SndSetVolume(kMusicChannel, 0);
  g.music_volume = 0;
  // A step of at least 1 means the ramp always reaches its target.
  g.music_step = std::max(StepOn, 1);
  g.music_target = MusicTarget();
  g.music_fading = true;
  LogSound(kMusicChannel, g.music_name.empty() ? FileName : g.music_name);
}

void StopMusic(int /*StepVol*/) {
  GameSound& g = Game();
  SndFree(kMusicChannel);
  SndSetVolume(kMusicChannel, 0);
  g.music_name.clear();
  g.music_volume = g.music_target = 0;
  g.music_fading = false;
  g.fade_out = MusicFadeOut::Idle;
}

const std::string& MusicName() { return Game().music_name; }

void RememberMusic(const char* name) { Game().music_name = name ? name : ""; }

void SetMusicFactor(double factor) {
  GameSound& g = Game();
  g.music_factor = std::clamp(factor, 0.0, 1.0);
  g.music_target = MusicTarget();
  // A factor change restarts the ramp toward the new target from wherever the volume is now.
  g.music_fading = g.music_volume != g.music_target;
}

void StartMusicFadeOut(int steps) {
  GameSound& g = Game();
  g.fade_out = MusicFadeOut::Fading;
  g.fade_out_from = g.music_volume;
  g.fade_out_steps = std::max(steps, 1);
  g.fade_out_done = 0;
}

MusicFadeOut MusicFadeOutState() { return Game().fade_out; }

void ClearMusicFadeOut() { Game().fade_out = MusicFadeOut::Idle; }

bool MusicFadeStep() {
  GameSound& g = Game();
  if (g.fade_out == MusicFadeOut::Fading) {
    FadeOutStep(g);
    return true;
  }
  if (g.fade_out == MusicFadeOut::Ended || !g.music_fading) return false;
  // Clamped at the target: volume 20, target 24, step 3 gives 23, then 24.
  if (g.music_volume < g.music_target) g.music_volume = std::min(g.music_volume + g.music_step, g.music_target);
  else g.music_volume = std::max(g.music_volume - g.music_step, g.music_target);
  SndSetVolume2(kMusicChannel, g.music_volume);
  g.music_fading = g.music_volume != g.music_target;
  // Reports false on the very step that reaches the target.
  return g.music_fading;
}
