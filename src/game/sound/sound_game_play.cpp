// Effects and speech on the canals, the options' volumes, the sound log.
#include <algorithm>
#include <cstdio>

#include "platform/bytes.h"
#include "platform/options.h"
#include "platform/packsound.h"
#include "platform/sound.h"
#include "game/sound/sound_game_local.h"
#include "platform/timer.h"
#include "scene/scene.h"
#include "scene/scene_files.h"

namespace {

// The effect volume at the options' scale (`base` 0..64).
int Scaled(int volume, int base) { return volume * std::clamp(base, 0, kMaxEffectVolume) / kMaxEffectVolume; }

// Speech and named sounds come from the scene's or the global archive.
std::optional<std::vector<uint8_t>> Load(SoundArchive archive, const std::string& name) {
  return ChosenSceneFiles().Load(archive == SoundArchive::Global ? Archive::Global : Archive::Scene, name);
}

// The sample record of effect `idx` of the scene's table (empty: none).
std::span<const uint8_t> SceneEffect(int idx) {
  if (idx < 0 || idx >= Scene().sound_count) return {};
  return Scene().sound[static_cast<size_t>(idx)].sample;
}

// Records what a canal now plays.
void Record(int canal, uint16_t effect, int volume, int base, std::string name) {
  GameSound& g = Game();
  g.effect_on_canal[canal] = effect;
  g.canal_volume[canal] = volume;
  g.canal_base[canal] = base;
  LogSound(RevC(canal), std::move(name));
}

// Unpacks a packed speech block into a buffer of its own: the sample record.
std::optional<std::vector<uint8_t>> UnpackSpeech(const std::vector<uint8_t>& packed, const std::string& name) {
  const int64_t need = PackedSoundOutputSize(packed.data(), packed.size());
  std::vector<uint8_t> out(need > 0 ? size_t(need) : 0);
  const int status = need < 0 ? int(need) : UnPackSFX(packed.data(), packed.size(), out.data(), out.size());
  if (status != kSoundOk) {
    std::fprintf(stderr, "rusk: speech %s: %s\n", name.c_str(), PackedSoundStatusText(status));
    return std::nullopt;
  }
  return out;
}

// The speech entry of `effectname`: its sample record, or nullopt.
std::optional<std::vector<uint8_t>> FindSpeech(const char* effectname, int& volume, int global) {
  if (global != 0) return Load(SoundArchive::Global, effectname);
  const std::string name = std::string(effectname) + "S22";
  std::optional<std::vector<uint8_t>> packed;
  if (volume <= 100) {
    packed = Load(SoundArchive::Scene, name);
  } else {
    volume -= 100;
    packed = Load(SoundArchive::Scene, name);
    if (!packed) packed = Load(SoundArchive::Global, name);
  }
  if (!packed) return std::nullopt;
  return UnpackSpeech(*packed, name);
}

}  // namespace


void LogSound(int channel, std::string name) {
  GameSound& g = Game();
  if (g.log.size() >= size_t(kSoundLogSize)) g.log.pop_front();
  g.log.push_back({TimerTicks(), channel, std::move(name), SndChannelVolume(channel), SndChannelPan(channel)});
}

const std::deque<SoundLogEntry>& SoundLog() { return Game().log; }

void PlayEffect(int kanal, int idx, int volume, int kind_of) {
  GameSound& g = Game();
  if (idx < 0 || !SoundPresent() || volume >= 65) return;
  volume = std::min(volume * 2, kMaxEffectVolume);
  int canal = kanal;
  if (kanal < 11) {
    bool found = false;
    canal = ChkCanal(kanal, kind_of, &found);
    if (kind_of == 1) {
      if (!found) return;
      if (IsCanal(canal)) g.replaceable[canal] = true;
    }
  } else if (kanal <= 14) {
    canal = kanal - 10;
    g.reserved_effect[canal] = true;
  }
  if (!IsCanal(canal)) return;
  const std::span<const uint8_t> sample = SceneEffect(idx);
  if (sample.empty()) return;
  const int base = Options().effects_volume;
  if (SndPlayEffect(RevC(canal), sample, Scaled(volume, base)) != 0) return;
  if (size_t(idx) >= g.effect_canal.size()) g.effect_canal.resize(size_t(idx) + 1, 0);
  g.effect_canal[size_t(idx)] = int8_t(canal);
  Record(canal, uint16_t(idx), volume, base, Scene().sound[static_cast<size_t>(idx)].name);
}

void PlayCue(int idx, int kanal, int volume) {
  if (idx < 0 || idx >= Scene().sound_count) return;
  if (kanal != 0) return PlayEffect(kanal, idx, volume, 0);
  PlayEffect(1, idx, volume, 0);
  PlayEffect(2, idx, volume, 0);
}

// An effect EFFECT played on canals 1 and 2 is changed on both: changing
// only the canal it went to last would leave the other half sounding (a
// looping one for good).
void SetEffectVolume(int idx, int volume) {
  GameSound& g = Game();
  for (int c = 1; c <= kCanals; ++c) {
    if (idx < 0 || EffectOnCanal(c) != idx) continue;
    if (volume == 0) {
      SndFree(RevC(c));
      continue;
    }
    // The options scale it as they scaled the start: a raw channel volume
    // would sound at full loudness whatever the player set.
    g.canal_volume[c] = std::clamp(volume * 2, 0, kMaxEffectVolume);
    SndSetVolume(RevC(c), 2 * Scaled(g.canal_volume[c], g.canal_base[c]));
  }
}

int PlayEffect(int kanal, const char* effectname, int volume, int global) {
  GameSound& g = Game();
  if (!SoundPresent() || effectname == nullptr) return 0;
  if (std::char_traits<char>::length(effectname) + 4 > size_t(kMaxSoundName)) {
    std::fprintf(stderr, "rusk: speech name too long: %.40s...\n", effectname);
    return 0;
  }
  const int canal = ChkTalkCanal(kanal);
  if (!IsCanal(canal)) return 0;
  const std::optional<std::vector<uint8_t>> sample = FindSpeech(effectname, volume, global);
  if (!sample || sample->size() < kSampleHeaderSize) return 0;
  const int base = global != 0 ? Options().effects_volume : Options().talk_volume;
  if (SndPlayEffect(RevC(canal), *sample, Scaled(volume, base)) != 0) return 0;
  // Reserved only once it plays: a speech that is missing would otherwise
  // hold the canal, and the talk's end would stop whatever plays there then.
  if (global == 0) g.reserved_speech[canal] = true, g.speech_bytes = LoadLe32(sample->data());
  Record(canal, kSpeechOnCanal, volume, base, effectname);
  return 1;
}

uint32_t SpeechBytes() { return Game().speech_bytes; }

void ApplySoundOptions() {
  const OptionsBlock& o = Options();
  SndReverseStereo(o.reverse_stereo != 0);
  SndSetSurround(o.pseudo_surround != 0);
  GameSound& g = Game();
  for (int c = 1; c <= kCanals; ++c) {
    if (!CanalPlays(c)) continue;
    const int base = g.effect_on_canal[c] == kSpeechOnCanal ? o.talk_volume : o.effects_volume;
    g.canal_base[c] = base;
    SndSetVolume(RevC(c), 2 * Scaled(g.canal_volume[c], base));
  }
  g.music_target = int(std::clamp<int>(o.music_volume, 0, kMaxEffectVolume) * g.music_factor);
  if (!g.music_fading && g.fade_out == MusicFadeOut::Idle && SndIsPlaying(kMusicChannel)) {
    g.music_volume = g.music_target;
    SndSetVolume2(kMusicChannel, g.music_volume);
  }
}
