#pragma once
// The configuration store: named values in sections of an INI file a person
// can read and edit ("[section]" lines, "key = value" lines, comments after
// ";" or "#"). It behaves like a registry key: a value is read, a value is
// written, a missing value reads as nothing. Section and key names match
// without regard to case; rewriting the file keeps the person's own lines.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Section of "Directory", "InWindow" and "EasyVer"; the options block has
// its own section (platform/options.h).
inline constexpr std::string_view kMainSection = "Rusk Dorvano";

// $XDG_CONFIG_HOME/rusk-dorvano/rusk.ini, or ~/.config/rusk-dorvano/rusk.ini
// when the variable is unset or empty.
std::filesystem::path DefaultConfigFile();

// Loads `file` into the store; later writes go to it. A missing file is an
// empty store. False (and an empty store) when the file exists but cannot be
// read.
bool OpenConfig(const std::filesystem::path& file);
// The file the store reads and writes.
const std::filesystem::path& ConfigFile();

std::optional<std::string> ReadConfigValue(std::string_view section, std::string_view key);
bool HasConfigSection(std::string_view section);

struct ConfigEntry {
  std::string_view key;
  std::string value;
};

// Sets the values in the store and rewrites the file (through a temporary
// file and a rename, creating its folder). False when the file cannot be
// written or a name or value does not fit on one line; the store keeps the
// new values either way, so they stay in effect until the program ends.
bool WriteConfigValues(std::string_view section, std::span<const ConfigEntry> entries);
bool WriteConfigValue(std::string_view section, std::string_view key, std::string value);

// A whole decimal number in 32-bit range, as a 32-bit registry value holds;
// nothing for anything else.
std::optional<long> ParseConfigNumber(std::string_view text);

// Prints "<program>: <config file>: <what>" to standard error.
void ConfigWarning(std::string_view what);

// The installation root that every game file path starts from: `directory`
// ("Directory") when set and not empty; else the sample adventure the build
// makes, when `sample_game` exists; else the working directory. The result
// ends with a separator.
std::filesystem::path ChooseInstallRoot(const std::optional<std::string>& directory,
                                        const std::filesystem::path& sample_game);
