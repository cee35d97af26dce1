#pragma once
// The game's sound layer: which of the four effect canals a sound goes to,
// effects from the scene's table, speech, music and its fade, the options'
// volumes and stereo switches, and a log of every sound started.
//
// Canals 1 and 3 sound on the left, 2 and 4 on the right; with reverse
// stereo on the sides swap (RevC). A canal number outside 1..4 (after the
// 11..14 form is taken off) is refused: nothing plays and no table is
// written. Effects come from the scene's table, speech from the scene's
// archives; without a sound device (SoundPresent) nothing plays.
//
// The scripts' commands, the cues of animas, insertions and films, the
// footsteps and the dialogue call these functions directly.
//
// State: per session (ResetGameSound clears it; StartSession calls it). Main
// thread only.
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The archives speech is read from.
enum class SoundArchive { Scene, Global };

// Clears the canal tables, the music state and the log.
void ResetGameSound();

// The channel of a canal: with reverse stereo on, 1<->2, 3<->4, 5<->6 and
// anything else 0; otherwise the canal itself.
int RevC(int kanal);
// True when one of the right (2, 4) / left (1, 3) canals is not playing; the
// sides swap with reverse stereo.
bool RCisFree();
bool LCisFree();
// Picks an effect canal for a request for canal `kanal` (the left order 1,
// 3, 2, 4 for 1 and 3, else the right order 2, 4, 1, 3): the first free one
// (neither playing nor reserved) or replaceable one, else the request; then
// away from effect and speech reservations. `found` (may be null) says
// whether the first step found one.
int ChkCanal(int kanal, int kind_of, bool* found = nullptr);
// A speech canal for a request: 1 then 3 for 1 or 3, else 2 then 4; the first
// not playing and not reserved for an effect, else the request.
int ChkTalkCanal(int kanal);
// Every frame: a canal that has stopped loses its effect reservation and its
// replaceable mark.
void FreeCanal();
// The end of a talk: every canal reserved for speech is stopped and loses
// its reservation.
void FreeSpeechCanals();
// UNLOCKCANAL: releases a canal's effect reservation.
void UnlockCanal(int kanal);
// The scene effect a playing canal holds, -1 when it is silent or speaks.
int EffectOnCanal(int kanal);
// True while a canal plays effect `idx`.
bool EffectPlays(int idx);
// EFFECTVOLUME: every canal playing effect `idx` stops (`volume` 0) or takes
// `volume` on the scale PlayEffect takes (doubled, at most 64), scaled by the
// options like the start and kept so that their changes apply to it.
void SetEffectVolume(int idx, int volume);

// Plays effect `idx` of the scene's table on a canal: `volume` 0..64,
// `kind_of` 1 marks the canal replaceable (and plays nothing when no canal is
// free); `kanal` 11..14 takes canal kanal - 10 and reserves it for effects.
void PlayEffect(int kanal, int idx, int volume, int kind_of);
// A cue of an anima, an insertion, a film or a script: effect `idx` of the
// scene's table at `volume` on canal `kanal`, canal 0 meaning canals 1 and 2
// (an index outside the table plays nothing).
void PlayCue(int idx, int kanal, int volume);
// Speech: `effectname` from the global archive (`global` set: a sample
// record), or `effectname` + "S22" packed in the scene archive (volume above
// 100: volume - 100, and the global archive after the scene's), which then
// reserves its canal for speech until FreeSpeechCanals. Each speech gets a
// buffer of its own. 1 when it plays.
int PlayEffect(int kanal, const char* effectname, int volume, int global);
// The data length in bytes of the last speech started from a packed block
// (16-bit mono at 22050 Hz: 44100 bytes a second), 0 before any.
uint32_t SpeechBytes();

// Streams `FileName` on the music channel, silent, and starts the fade in to
// the options' music volume × the music factor, `StepOn` per fade step.
void PlayMusic(const char* FileName, const char* MusicName, int SVol, int StepOn);
// Frees the music channel.
void StopMusic(int StepVol);
// The current piece: the name given to the last PlayMusic or RememberMusic
// ("" after StopMusic).
const std::string& MusicName();
// Makes `name` the current piece without playing it (MUSIC with the music
// off: the name is kept for the save game and for when music comes back).
void RememberMusic(const char* name);
// The music factor (0..1: the dialogue lowers the music with it).
void SetMusicFactor(double factor);
// The fade before a new piece (MUSIC): the music goes from its volume now to
// silence in `steps` ramp steps (at least 1), ahead of the fade toward the
// target, and stays silent until the next piece or ClearMusicFadeOut.
enum class MusicFadeOut { Idle = 0, Fading = 1, Ended = 2 };
void StartMusicFadeOut(int steps);
MusicFadeOut MusicFadeOutState();
void ClearMusicFadeOut();
// One step of the music ramp: the fade-out above, else the fade toward the
// options' music volume x the music factor. The game clock asks for one step
// every 14 ms and the frame loop runs them (ApplyClockRequests); nothing else
// steps the ramp. True while it moves.
bool MusicFadeStep();
// Stops the effect channels 1..4 (the scene change) and frees their canals'
// reservations.
void StopEffectChannels();
// The music a saved game remembers, set when the game is loaded (the
// session state a load restores); the next scene start takes it, once.
void SetLoadedGameMusic(std::string_view name);
// That music, once per loaded game: nullopt when no game was loaded since.
std::optional<std::string> TakeLoadedGameMusic();
// Pauses / resumes the effect channels 1..4 (set-style).
void PauseGameWave();
void PlayAfterStopWave();

// Applies the options' stereo switches and volumes to the sound layer and to
// what plays; call at start and whenever the options change.
void ApplySoundOptions();

// One started sound, for the state dump.
struct SoundLogEntry {
  uint32_t ticks = 0;  // the timer's tick counter
  int channel = 0;
  std::string name;
  int volume = 0;      // the channel's volume, 0..127
  int pan = 0;         // 1..255
};
// The last kSoundLogSize sounds started, oldest first.
const std::deque<SoundLogEntry>& SoundLog();
