// Commands: sound effects and music, played by the game's sound layer.
#include "game/script/commands.h"
#include "game/session/session.h"
#include "game/sound/sound_game.h"
#include "platform/sound.h"

using namespace actors_internal;

namespace {

constexpr int kFixedCanalBase = 10;  // channel 11 is canal 1 itself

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

// Channel 0 plays on canals 1 and 2, 1 to 4 on the first free canal of that
// side, 11 to 14 on canal 1 to 4 itself (reserving it for effects).
void CmdEffect(LineContext& c) {
  int channel = c.line.par[1];
  const bool fixed = channel > kFixedCanalBase && channel <= kFixedCanalBase + kEffectChannels;
  if (!EffectOk(c, c.line.par[2]) || (channel != 0 && !fixed && !ChannelOk(c, channel, kEffectChannels))) return;
  PlayCue(c.line.par[2], channel, c.line.par[3]);
}

void CmdEffectVolume(LineContext& c) {
  if (EffectOk(c, c.line.par[2])) SetEffectVolume(c.line.par[2], c.line.par[1]);
}

void CmdWaitWhileEffect(LineContext& c) {
  if (EffectOk(c, c.line.par[2]) && SoundPresent() && EffectPlays(c.line.par[2])) Repeat(c);
}

void CmdUnlockCanal(LineContext& c) {
  if (ChannelOk(c, c.line.par[1], kMusicChannel)) UnlockCanal(c.line.par[1]);
}

// A different piece: with a fade (par1 nonzero) the line waits until the
// fade has ended, then the new piece starts. The same piece does nothing.
void CmdMusic(LineContext& c) {
  const char* name = c.line.name1;
  if (!SoundPresent() || !CurrentSetup().music) {
    RememberMusic(name);
    return;
  }
  if (MusicName() == name) return;
  if (c.line.par[1] != 0) {
    const MusicFadeOut state = MusicFadeOutState();
    if (state == MusicFadeOut::Idle) StartMusicFadeOut(c.line.par[1]);
    if (state != MusicFadeOut::Ended) {
      Repeat(c);
      return;
    }
    ClearMusicFadeOut();
  }
  char path[kPathSize];
  PlayMusic(MakeMusicPath(path, name), name, c.line.par[1], c.line.par[2]);
}

void CmdMusicVolume(LineContext& c) { SetMusicFactor(c.line.parf1); }
