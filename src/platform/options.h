#pragma once
// The options block: 38 bytes of little-endian fields that the menus, the
// dialogue layer, the sound layer and the title sequence read. It is kept in
// memory exactly as it is laid out, and stored in the configuration file's
// "Config" section as one named key per option so a person can change one.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/limits.h"

struct OptionsBlock {
  int16_t sound_present;       // rewritten at every start from the sound device
  int16_t talk_interruption;   // "TalkOnOff"
  int16_t dialogue_subtitles;  // "DialogOnOff"
  int16_t walk_speed;          // "WalkSpeed", 0..6
  int16_t show_bullet;         // "BulletOnOff": 1 action ring, 0 text list
  int16_t music_volume;        // "MusicVol", 0..64
  int16_t effects_volume;      // "SFXVol", 0..64
  int16_t talk_volume;         // "TalkVol", 0..64
  int16_t reverse_stereo;      // "RevStereoOnOff"
  int16_t first_run;           // while 1 the title sequence plays the intro by itself
  int16_t pseudo_surround;     // "SurroundOnOff"
  int16_t music_down;          // "MusDownOnOff": lower the music while someone speaks
  char secondary_root[kSecondaryRootSize];  // zero-terminated directory path
};

static_assert(std::endian::native == std::endian::little, "the block is little-endian in memory");
static_assert(sizeof(OptionsBlock) == kOptionsBlockSize);
static_assert(offsetof(OptionsBlock, talk_interruption) == 2);
static_assert(offsetof(OptionsBlock, walk_speed) == 6);
static_assert(offsetof(OptionsBlock, music_volume) == 10);
static_assert(offsetof(OptionsBlock, reverse_stereo) == 16);
static_assert(offsetof(OptionsBlock, first_run) == 18);
static_assert(offsetof(OptionsBlock, music_down) == 22);
static_assert(offsetof(OptionsBlock, secondary_root) == 24);

// The section of the configuration file that holds the block.
inline constexpr char kOptionsSection[] = "Config";

// The process's block; the menus and the title sequence change it.
OptionsBlock& Options();

// The block of a fresh installation.
OptionsBlock DefaultOptions();

// The block's 38 bytes as stored.
std::array<uint8_t, kOptionsBlockSize> OptionsBytes(const OptionsBlock& block);

// Fills Options() from the configuration store. When the "Config" section is
// missing, the defaults are taken and written back at once; a missing,
// malformed or out-of-range key takes its default with a warning naming the
// key. Returns the warnings (also printed).
std::vector<std::string> LoadOptions();

// Writes every option of Options() to the configuration store; false when
// the file could not be written (the options stay in effect).
bool SaveConfig();
