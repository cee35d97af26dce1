#pragma once
// What the game sound layer's files share; only platform/sound_game*.cpp include it.
#include <array>
#include <optional>
#include <string>

#include "platform/limits.h"
#include "game/sound/sound_game.h"

// The canal tables and the music state (per session; ResetGameSound).
struct GameSound {
  // Indexed by canal 1..4 (0 unused).
  std::array<bool, kCanals + 1> reserved_effect{};
  std::array<bool, kCanals + 1> reserved_speech{};
  std::array<bool, kCanals + 1> replaceable{};
  std::array<uint16_t, kCanals + 1> effect_on_canal{};  // kSpeechOnCanal for speech
  std::array<int, kCanals + 1> canal_volume{};          // requested, 0..64
  std::array<int, kCanals + 1> canal_base{};            // its options' scale: SFX or talk
  std::vector<int8_t> effect_canal;                     // per effect: its last canal
  uint32_t speech_bytes = 0;                            // the last packed speech's data length
  // Music.
  std::string music_name;
  int music_step = 1;
  int music_volume = 0;  // the channel's volume now, 0..64 scale
  int music_target = 0;
  bool music_fading = false;
  double music_factor = 1.0;
  std::optional<std::string> loaded_music;  // of a saved game just loaded (SetLoadedGameMusic)
  // MUSIC's fade-out: from fade_out_from to silence in fade_out_steps steps.
  MusicFadeOut fade_out = MusicFadeOut::Idle;
  int fade_out_from = 0;
  int fade_out_steps = 1;
  int fade_out_done = 0;
  std::deque<SoundLogEntry> log;
};

GameSound& Game();

bool IsCanal(int canal);
// True while the canal's channel plays.
bool CanalPlays(int canal);
// Adds a started sound to the log.
void LogSound(int channel, std::string name);
