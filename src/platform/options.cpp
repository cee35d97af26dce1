#include "platform/options.h"

#include <cstring>

#include "platform/config.h"

namespace {

// One numeric option: its key in the file, its field, range and default.
struct NumberOption {
  const char* key;
  int16_t OptionsBlock::*field;
  int16_t min, max, fallback;
};

// In block order; the control names of the option dialogs where they exist.
constexpr NumberOption kNumberOptions[] = {
    {"SoundPresent", &OptionsBlock::sound_present, 0, 1, 1},
    {"TalkOnOff", &OptionsBlock::talk_interruption, 0, 1, 1},
    {"DialogOnOff", &OptionsBlock::dialogue_subtitles, 0, 1, 1},
    {"WalkSpeed", &OptionsBlock::walk_speed, 0, 6, 1},
    {"BulletOnOff", &OptionsBlock::show_bullet, 0, 1, 1},
    {"MusicVol", &OptionsBlock::music_volume, 0, 64, 35},
    {"SFXVol", &OptionsBlock::effects_volume, 0, 64, 32},
    {"TalkVol", &OptionsBlock::talk_volume, 0, 64, 64},
    {"RevStereoOnOff", &OptionsBlock::reverse_stereo, 0, 1, 0},
    {"FirstRun", &OptionsBlock::first_run, 0, 1, 1},
    {"SurroundOnOff", &OptionsBlock::pseudo_surround, 0, 1, 1},
    {"MusDownOnOff", &OptionsBlock::music_down, 0, 1, 1},
};
constexpr char kSecondaryRootKey[] = "SecondaryRoot";
constexpr char kSecondaryRootDefault[] = "C:\\";

// Per-process: loaded at start-up, changed by the option dialogs.
OptionsBlock options = DefaultOptions();

void SetSecondaryRoot(OptionsBlock& block, const std::string& root) {
  std::memset(block.secondary_root, 0, sizeof block.secondary_root);
  std::memcpy(block.secondary_root, root.data(), root.size());
}

void Warn(std::vector<std::string>& warnings, const std::string& what) {
  warnings.push_back(what);
  ConfigWarning(what);
}

void LoadNumber(const NumberOption& option, std::vector<std::string>& warnings) {
  int16_t& field = options.*option.field;
  field = option.fallback;
  const std::string fallback = std::to_string(option.fallback);
  const std::optional<std::string> text = ReadConfigValue(kOptionsSection, option.key);
  if (!text) {
    Warn(warnings, std::string(option.key) + " is missing; using " + fallback);
    return;
  }
  const std::optional<long> value = ParseConfigNumber(*text);
  if (!value) {
    Warn(warnings, std::string(option.key) + " = \"" + *text + "\" is not a number; using " + fallback);
  } else if (*value < option.min || *value > option.max) {
    Warn(warnings, std::string(option.key) + " = " + *text + " is outside " +
                       std::to_string(option.min) + ".." + std::to_string(option.max) + "; using " +
                       fallback);
  } else {
    field = static_cast<int16_t>(*value);
  }
}

void LoadSecondaryRoot(std::vector<std::string>& warnings) {
  SetSecondaryRoot(options, kSecondaryRootDefault);
  const std::optional<std::string> root = ReadConfigValue(kOptionsSection, kSecondaryRootKey);
  const std::string fallback = std::string("; using ") + kSecondaryRootDefault;
  if (!root) {
    Warn(warnings, std::string(kSecondaryRootKey) + " is missing" + fallback);
  } else if (root->size() >= sizeof options.secondary_root || root->find('\0') != std::string::npos) {
    Warn(warnings, std::string(kSecondaryRootKey) + " = \"" + *root + "\" is longer than " +
                       std::to_string(kSecondaryRootSize - 1) + " characters" + fallback);
  } else {
    SetSecondaryRoot(options, *root);
  }
}

}  // namespace

OptionsBlock& Options() { return options; }

OptionsBlock DefaultOptions() {
  OptionsBlock block{};
  for (const NumberOption& option : kNumberOptions) block.*option.field = option.fallback;
  SetSecondaryRoot(block, kSecondaryRootDefault);
  return block;
}

std::array<uint8_t, kOptionsBlockSize> OptionsBytes(const OptionsBlock& block) {
  std::array<uint8_t, kOptionsBlockSize> bytes{};
  std::memcpy(bytes.data(), &block, bytes.size());
  return bytes;
}

std::vector<std::string> LoadOptions() {
  std::vector<std::string> warnings;
  if (!HasConfigSection(kOptionsSection)) {
    options = DefaultOptions();
    if (!SaveConfig()) Warn(warnings, "cannot write the default options");
    return warnings;
  }
  for (const NumberOption& option : kNumberOptions) LoadNumber(option, warnings);
  LoadSecondaryRoot(warnings);
  return warnings;
}

bool SaveConfig() {
  std::vector<ConfigEntry> entries;
  for (const NumberOption& option : kNumberOptions)
    entries.push_back({option.key, std::to_string(options.*option.field)});
  entries.push_back({kSecondaryRootKey, std::string(options.secondary_root,
                                                    strnlen(options.secondary_root,
                                                            sizeof options.secondary_root))});
  return WriteConfigValues(kOptionsSection, entries);
}
