// Commands: sound effects and music, through the script sound layer.
#include <cstring>

#include "game/script/commands.h"
#include "game/script/script_sound.h"

using namespace actors_internal;

namespace {

bool EffectOk(LineContext& c, int effect) {
  if (effect >= 0 && effect < Scene().sound_count) return true;
  ReportLine(c, "sound effect %d is not in the scene; the line does nothing", effect);
  return false;
}

bool ChannelOk(LineContext& c, int channel, int last) {
  if (channel >= 1 && channel <= last) return true;
  ReportLine(c, "channel %d is outside 1..%d; the line does nothing", channel, last);
  return false;
}

}  // namespace

void PlayCue(int effect, int channel, int volume) {
  ScriptSound& sound = ScriptSoundLayer();
  if (channel == 0) {
    sound.PlayEffect(effect, 1, volume);
    sound.PlayEffect(effect, 2, volume);
  } else {
    sound.PlayEffect(effect, channel, volume);
  }
}

void CmdEffect(LineContext& c) {
  int channel = c.line.par[1];
  if (!EffectOk(c, c.line.par[2]) || (channel != 0 && !ChannelOk(c, channel, kEffectChannels))) return;
  PlayCue(c.line.par[2], channel, c.line.par[3]);
}

void CmdEffectVolume(LineContext& c) {
  if (!EffectOk(c, c.line.par[2])) return;
  ScriptSound& sound = ScriptSoundLayer();
  int channel = sound.ChannelOf(c.line.par[2]);
  if (channel <= 0) return;
  if (c.line.par[1] == 0)
    sound.StopCanal(channel);
  else
    sound.SetCanalVolume(channel, c.line.par[1]);
}

void CmdWaitWhileEffect(LineContext& c) {
  int effect = c.line.par[2];
  if (!EffectOk(c, effect)) return;
  ScriptSound& sound = ScriptSoundLayer();
  int channel = sound.ChannelOf(effect);
  if (sound.SoundOn() && channel > 0 && sound.ChkCanal(channel) && sound.CanalEffect(channel) == effect) Repeat(c);
}

void CmdUnlockCanal(LineContext& c) {
  if (ChannelOk(c, c.line.par[1], kMusicChannel)) ScriptSoundLayer().UnlockCanal(c.line.par[1]);
}

// A different piece: with a fade (par1 nonzero) the line waits until the
// fade has ended, then the new piece starts. The same piece does nothing.
void CmdMusic(LineContext& c) {
  ScriptSound& sound = ScriptSoundLayer();
  const char* name = c.line.name1;
  if (!sound.MusicOn() || !sound.SoundOn()) {
    sound.RememberMusic(name);
    return;
  }
  if (std::strcmp(sound.CurrentMusic(), name) == 0) return;
  if (c.line.par[1] != 0) {
    int state = sound.MusicFadeState();
    if (state == 0) sound.StartMusicFade(c.line.par[1]);
    if (state != 2) {
      Repeat(c);
      return;
    }
    sound.ClearMusicFade();
  }
  char path[kPathSize];
  sound.PlayMusic(MakeMusicPath(path, name), name, c.line.par[1], c.line.par[2]);
}

void CmdMusicVolume(LineContext& c) { ScriptSoundLayer().SetMusicVolume(c.line.parf1); }
