#pragma once
// The sound operations script commands and anima cues use, named after the
// sound layer's calls. The session installs an adapter over the sound layer;
// until then the silent default plays nothing and reports no channel busy.
// Channels are 1 to 4 for effects, 5 for music. Effects are scene sound
// indices (Scene().sound).
#include <cstdint>

class ScriptSound {
 public:
  virtual ~ScriptSound() = default;
  // True when the device is present and sound is on.
  virtual bool SoundOn() { return false; }
  virtual bool MusicOn() { return false; }
  // Plays effect `effect` on `channel` at `volume` (0..64); true when it plays.
  virtual bool PlayEffect(int effect, int channel, int volume);
  // The channel playing `effect`, 0 when none.
  virtual int ChannelOf(int effect);
  virtual void StopCanal(int channel);
  virtual void SetCanalVolume(int channel, int volume);
  // True while `channel` plays.
  virtual bool ChkCanal(int channel);
  // The effect `channel` holds, -1 when none.
  virtual int CanalEffect(int channel);
  virtual void UnlockCanal(int channel);
  // Music: the piece playing or remembered, a fade over `steps` ramp steps
  // (FadeState: 0 idle, 1 fading, 2 ended), and a new piece.
  virtual const char* CurrentMusic();
  virtual void RememberMusic(const char* name);
  virtual void StartMusicFade(int steps);
  virtual int MusicFadeState();
  virtual void ClearMusicFade();
  virtual void PlayMusic(const char* path, const char* name, int fade, int option);
  virtual void StopMusic(int fade);
  virtual void SetMusicVolume(float volume);

 private:
  char music_[64] = {};
};

// The installed sound operations (never null: the silent default).
ScriptSound& ScriptSoundLayer();
// Installs `sound` (not owned; nullptr restores the silent default).
void InstallScriptSound(ScriptSound* sound);

// Plays a cue: channel 0 means channels 1 and 2.
void PlayCue(int effect, int channel, int volume);
