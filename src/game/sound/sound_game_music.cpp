// Music on channel 5: start, stop and the fade the frame loop steps.
#include <algorithm>

#include "platform/options.h"
#include "platform/sound.h"
#include "game/sound/sound_game_local.h"

namespace {

int MusicTarget() {
  const GameSound& g = Game();
  return int(std::clamp<int>(Options().music_volume, 0, kMaxEffectVolume) * g.music_factor);
}

}  // namespace

void PlayMusic(const char* FileName, const char* MusicName, int /*SVol*/, int StepOn) {
  GameSound& g = Game();
  g.music_name = MusicName ? MusicName : "";
  if (!SoundPresent() || FileName == nullptr) return;
  if (SndPlayStream(kMusicChannel, FileName, 0, 0, kMusicFlags, kMusicRate, 0) != 0) return;
  SndSetVolume(kMusicChannel, 0);
  g.music_volume = 0;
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
}

const std::string& MusicName() { return Game().music_name; }

void SetMusicFactor(double factor) {
  GameSound& g = Game();
  g.music_factor = std::clamp(factor, 0.0, 1.0);
  g.music_target = MusicTarget();
  g.music_fading = g.music_volume != g.music_target;
}

bool MusicFadeStep() {
  GameSound& g = Game();
  if (!g.music_fading) return false;
  if (g.music_volume < g.music_target) g.music_volume = std::min(g.music_volume + g.music_step, g.music_target);
  else g.music_volume = std::max(g.music_volume - g.music_step, g.music_target);
  SndSetVolume2(kMusicChannel, g.music_volume);
  g.music_fading = g.music_volume != g.music_target;
  return g.music_fading;
}
