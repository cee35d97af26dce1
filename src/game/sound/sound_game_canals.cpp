// Canal choice: sides, reservations, replaceable canals.
#include <array>
#include <utility>

#include "platform/sound.h"
#include "game/sound/sound_game_local.h"
#include "platform/sound_mixer.h"

namespace {

// Chooses which of the four effect canals a sound goes to and keeps per-canal flags (reserved for
// effects, reserved for speech, replaceable) in the GameSound state that Game() shares with the
// play and music files. Canal numbers are logical: RevC maps them to mixer channels when reverse
// stereo is on, and CanalPlays asks the mapped channel. ChkCanal and ChkTalkCanal pick canals
// before a start, FreeCanal clears the flags of stopped canals each frame, and FreeSpeechCanals
// ends a talk's speech. These are the search orders: the requested side first, then the other.
constexpr std::array<int, kCanals> kLeftOrder = {1, 3, 2, 4};
constexpr std::array<int, kCanals> kRightOrder = {2, 4, 1, 3};

const std::array<int, kCanals>& OrderFor(int kanal) {
  return kanal == 1 || kanal == 3 ? kLeftOrder : kRightOrder;
}

bool Reversed() { return (SndStereoMode() & kStereoReverse) != 0; }

}  // namespace

// A function-local static, built on first use; ResetGameSound replaces it wholesale with defaults,
// including the music state and the log.
GameSound& Game() {
  static GameSound state;
  return state;
}

bool IsCanal(int canal) { return canal >= 1 && canal <= kCanals; }

bool CanalPlays(int canal) { return SndIsPlaying(RevC(canal)) != 0; }

void ResetGameSound() { Game() = GameSound{}; }

// For example, with reverse stereo, canal 3 plays on mixer channel 4; any number outside 1..6 maps
// to 0.
int RevC(int kanal) {
  if (!Reversed()) return kanal;
  switch (kanal) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 5: return 6;
    case 6: return 5;
    default: return 0;
  }
}

bool RCisFree() {
  // These are mixer channel numbers, not canals, so the swap is applied here by hand rather than
  // through RevC.
  const int a = Reversed() ? 1 : 2, b = Reversed() ? 3 : 4;
  return SndIsPlaying(a) == 0 || SndIsPlaying(b) == 0;
}

bool LCisFree() {
  const int a = Reversed() ? 2 : 1, b = Reversed() ? 4 : 3;
  return SndIsPlaying(a) == 0 || SndIsPlaying(b) == 0;
}

// Worked case: request 2, canal 2 playing and 4 free, gives 4. When nothing is free or
// replaceable, the result stays the request, and `found` is false. It may lie outside 1..4, and
// the later steps then leave it alone.
int ChkCanal(int kanal, int kind_of, bool* found) {
  GameSound& g = Game();
  const auto& order = OrderFor(kanal);
  int result = kanal;
  bool got = false;
  for (int c : order) {
    const bool free = !CanalPlays(c) && !g.reserved_effect[c] && !g.reserved_speech[c];
    if (free || g.replaceable[c]) {
      result = c, got = true;
      // A normal effect taking a replaceable canal makes it non-replaceable again.
      if (kind_of == 0) g.replaceable[c] = false;
      break;
    }
  }
  // The fallback or a replaceable pick can still be reserved. This moves to the first unreserved
  // canal in the same order, even if it is playing.
  if (IsCanal(result) && g.reserved_effect[result]) {
    for (int c : order)
      if (!g.reserved_effect[c]) {
        result = c, got = true;
        break;
      }
  }
  if (IsCanal(result) && g.reserved_speech[result]) {
    for (int c : order)
      if (!g.reserved_speech[c]) {
        result = c, got = true;
        break;
      }
  }
  if (found != nullptr) *found = got;
  return result;
}

int ChkTalkCanal(int kanal) {
  const GameSound& g = Game();
  // For example, request 4 tries canal 2, then canal 4; any request other than 1 or 3 uses the
  // right pair.
  const int first = kanal == 1 || kanal == 3 ? 1 : 2;
  for (int c : {first, first + 2})
    if (!CanalPlays(c) && !g.reserved_effect[c]) return c;
  return kanal;
}

// Speech reservations survive here. Only FreeSpeechCanals or StopEffectChannels clear them.
void FreeCanal() {
  GameSound& g = Game();
  for (int c = 1; c <= kCanals; ++c) {
    if (CanalPlays(c)) continue;
    g.reserved_effect[c] = false;
    g.replaceable[c] = false;
  }
}

void FreeSpeechCanals() {
  GameSound& g = Game();
  for (int c = 1; c <= kCanals; ++c) {
    if (!g.reserved_speech[c]) continue;
    SndFree(RevC(c));
    g.reserved_speech[c] = false;
  }
}

void UnlockCanal(int kanal) {
  if (IsCanal(kanal)) Game().reserved_effect[kanal] = false;
}

int EffectOnCanal(int kanal) {
  if (!IsCanal(kanal) || !CanalPlays(kanal)) return -1;
  const uint16_t effect = Game().effect_on_canal[kanal];
  // effect_on_canal keeps its value after a sound ends, so the CanalPlays check above is what
  // makes a silent canal report -1.
  return effect == kSpeechOnCanal ? -1 : effect;
}

bool EffectPlays(int idx) {
  for (int c = 1; c <= kCanals; ++c)
    if (idx >= 0 && EffectOnCanal(c) == idx) return true;
  return false;
}

void StopEffectChannels() {
  GameSound& g = Game();
  for (int ch = 1; ch <= kCanals; ++ch) {
    SndFree(ch);
    // Nothing plays on the canal any more: nothing holds it either.
    g.reserved_effect[ch] = g.reserved_speech[ch] = g.replaceable[ch] = false;
  }
}

void SetLoadedGameMusic(std::string_view name) { Game().loaded_music = std::string(name); }

// std::exchange hands back the name and clears it, so a second call returns nullopt.
std::optional<std::string> TakeLoadedGameMusic() { return std::exchange(Game().loaded_music, std::nullopt); }

void PauseGameWave() {
  for (int ch = 1; ch <= kCanals; ++ch) SndPauseChannel(ch, true);
}

void PlayAfterStopWave() {
  for (int ch = 1; ch <= kCanals; ++ch) SndPauseChannel(ch, false);
}
