// The scripts' and the dialogue's sound, as the game's sound layer plays it:
// the two adapters the interpreter and the dialogue are still given once per
// run (their tests record the calls instead).
#include <cstdint>

#include "game/script/script_sound.h"
#include "game/session/session.h"
#include "game/sound/sound_game.h"
#include "game/talk/talk.h"
#include "platform/sound.h"
#include "scene/scene.h"
#include "shell/scene_loop_wiring.h"

namespace {

// The scripts' sound operations over the game's sound layer.
class GameScriptSound : public ScriptSound {
 public:
  bool SoundOn() override { return SoundPresent(); }
  bool MusicOn() override { return SoundPresent() && CurrentSetup().music; }
  bool PlayEffect(int effect, int channel, int volume) override {
    if (!SoundPresent() || effect < 0 || effect >= Scene().sound_count) return false;
    ::PlayEffect(channel, effect, volume, 0);
    return true;
  }
  int ChannelOf(int effect) override {
    for (int c = 1; c <= 4; ++c)
      if (EffectOnCanal(c) == effect) return c;
    return 0;
  }
  void StopCanal(int channel) override { SndFree(RevC(channel)); }
  void SetCanalVolume(int channel, int volume) override { SndSetVolume(RevC(channel), volume); }
  bool ChkCanal(int channel) override { return SndIsPlaying(RevC(channel)) != 0; }
  int CanalEffect(int channel) override { return EffectOnCanal(channel); }
  void UnlockCanal(int channel) override { ::UnlockCanal(channel); }
  const char* CurrentMusic() override {
    return MusicName().empty() ? ScriptSound::CurrentMusic() : MusicName().c_str();
  }
  // The fade before a new piece: the sound layer's fade-out, stepped by the
  // frame loop; the line only reads where it is.
  void StartMusicFade(int steps) override { StartMusicFadeOut(steps); }
  int MusicFadeState() override { return static_cast<int>(MusicFadeOutState()); }
  void ClearMusicFade() override { ClearMusicFadeOut(); }
  void PlayMusic(const char* path, const char* name, int fade, int option) override {
    RememberMusic(name);
    ::PlayMusic(path, name, fade, option);
  }
  void StopMusic(int fade) override { ::StopMusic(fade); }
  void SetMusicVolume(float volume) override { SetMusicFactor(volume); }
};

// Speech for the dialogue.
class GameTalkSound : public TalkSound {
 public:
  bool PlaySpeech(const char* file, int channel, int volume, uint32_t& bytes) override {
    if (::PlayEffect(channel, file, volume, 0) != 1) return false;
    bytes = SpeechDurationMs() * kSpeechBytesPerMs;
    return true;
  }
  void FreeSpeech(int channel) override {
    SndFree(RevC(channel));
    FreeTalkCanal(channel);
  }
  void PlayNamed(const char* name, int channel, int volume) override {
    const int16_t effect = FindEffect(name);
    if (effect >= 0) ::PlayEffect(channel == 0 ? 1 : channel, effect, volume, 0);
  }

 private:
  static constexpr uint32_t kSpeechBytesPerMs = 2 * 22050 / 1000;  // 16-bit mono, 22050 Hz
};

GameScriptSound script_sound;  // per process
GameTalkSound talk_sound;      // per process

}  // namespace

void InstallGameLayers() {
  InstallTalkSound(&talk_sound);
  InstallScriptSound(&script_sound);
}
