#include "platform/config.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/ascii.h"
#include "platform/file_replace.h"
#include "platform/program_name.h"

namespace {

// The configuration file and its lines as read or last written.
struct ConfigStore {
  std::filesystem::path file;
  std::vector<std::string> lines;
};

// Per-process: read by OpenConfig at start-up.
ConfigStore store;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A "[name]" line gives the section name; anything else nothing.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return Trim(line.substr(1, line.size() - 2));
}

struct KeyValue {
  std::string_view key, value;
};

// A "key = value" line outside comments.
std::optional<KeyValue> KeyValueOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return std::nullopt;
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  return KeyValue{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// Where a section's lines are: its header line, the line after its last
// key (the place for a new key), and the line of `key` when present.
struct SectionPlace {
  std::optional<size_t> header, key;
  size_t insert = 0;
};

SectionPlace FindInSection(std::string_view section, std::string_view key) {
  SectionPlace place;
  bool inside = false;
  for (size_t i = 0; i < store.lines.size(); ++i) {
    if (auto name = SectionOf(store.lines[i])) {
      inside = AsciiEqualNoCase(*name, section);
      if (inside && !place.header) place.header = place.insert = i;
      if (inside) place.insert = i + 1;
      continue;
    }
    if (!inside) continue;
    if (auto kv = KeyValueOf(store.lines[i])) {
      place.insert = i + 1;
      if (!place.key && AsciiEqualNoCase(kv->key, key)) place.key = i;
    }
  }
  return place;
}

bool FitsOnALine(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

void SetInStore(std::string_view section, std::string_view key, const std::string& value) {
  std::string line = std::string(key) + " = " + value;
  const SectionPlace place = FindInSection(section, key);
  if (place.key) {
    store.lines[*place.key] = std::move(line);
  } else if (place.header) {
    store.lines.insert(store.lines.begin() + static_cast<std::ptrdiff_t>(place.insert), std::move(line));
  } else {
    if (!store.lines.empty() && !Trim(store.lines.back()).empty()) store.lines.emplace_back();
    store.lines.push_back("[" + std::string(section) + "]");
    store.lines.push_back(std::move(line));
  }
}

bool SaveStore() {
  std::error_code error;
  const std::filesystem::path& file = store.file;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::string why;
  const auto write_lines = [](std::FILE* out) {
    for (const std::string& line : store.lines) {
      if (std::fputs(line.c_str(), out) < 0 || std::fputc('\n', out) == EOF) return false;
    }
    return true;
  };
  return WriteFileReplacing(file, write_lines, why);
}

}  // namespace

std::filesystem::path DefaultConfigFile() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = ".config";
  }
  return base / "rusk-dorvano" / "rusk.ini";
}

bool OpenConfig(const std::filesystem::path& file) {
  store = ConfigStore{file, {}};
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return !error;
  std::ifstream in(file, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(file, error)) return false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    store.lines.push_back(std::move(line));
  }
  if (in.bad()) {
    store.lines.clear();
    return false;
  }
  return true;
}

const std::filesystem::path& ConfigFile() { return store.file; }

std::optional<std::string> ReadConfigValue(std::string_view section, std::string_view key) {
  const SectionPlace place = FindInSection(section, key);
  if (!place.key) return std::nullopt;
  return std::string(KeyValueOf(store.lines[*place.key])->value);
}

bool HasConfigSection(std::string_view section) {
  return FindInSection(section, {}).header.has_value();
}

bool WriteConfigValues(std::string_view section, std::span<const ConfigEntry> entries) {
  bool fits = FitsOnALine(section) && section.find(']') == std::string_view::npos;
  for (const ConfigEntry& entry : entries) {
    if (!FitsOnALine(entry.key) || !FitsOnALine(entry.value) || entry.key.empty() ||
        entry.key.find('=') != std::string_view::npos) {
      fits = false;
      continue;
    }
    if (fits) SetInStore(section, entry.key, entry.value);
  }
  return fits && SaveStore();
}

bool WriteConfigValue(std::string_view section, std::string_view key, std::string value) {
  const ConfigEntry entry{key, std::move(value)};
  return WriteConfigValues(section, std::span(&entry, 1));
}

std::optional<long> ParseConfigNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return value;
}

void ConfigWarning(std::string_view what) {
  std::fprintf(stderr, "%s: %s: %.*s\n", ProgramName(), store.file.string().c_str(),
               static_cast<int>(what.size()), what.data());
}

std::filesystem::path ChooseInstallRoot(const std::optional<std::string>& directory,
                                        const std::filesystem::path& sample_game) {
  std::filesystem::path root;
  std::error_code error;
  if (directory && !directory->empty()) {
    root = *directory;
  } else if (!sample_game.empty() && std::filesystem::is_directory(sample_game, error)) {
    root = sample_game;
  } else {
    root = std::filesystem::current_path(error);
    if (error) root = ".";
  }
  if (!root.empty() && !root.filename().empty()) root += std::filesystem::path::preferred_separator;
  return root;
}
