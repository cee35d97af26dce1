#pragma once
// The state dump: what a run ends in, as JSON, for players reporting bugs,
// game makers and the replay tests. Each part of the game that has state to
// show fills its section through a hook; a section without one is written
// with its empty value.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The hero as the dump shows him.
struct HeroDump {
  int x = 0, y = 0, view = 0, facing = 0;
  double scale = 1.0;
  bool walking = false;
  int wardrobe = 0;
};

// One macro's state.
struct MacroDump {
  std::string name;
  bool active = false, ready = false;
  int line = 0, pending = 0;
  bool blocked = false;
};

// One sound started.
struct SoundDump {
  uint64_t time_ms = 0;
  int channel = 0;
  std::string name;
  int volume = 0, pan = 0;
};

// Where the figures, the interpreter and the sound layer give their state.
struct StateDumpHooks {
  HeroDump (*hero)() = nullptr;
  std::vector<MacroDump> (*macros)() = nullptr;  // default: every macro of the scene, idle
  std::vector<SoundDump> (*sound_log)() = nullptr;
};
void InstallStateDumpHooks(const StateDumpHooks& hooks);

// The dump as JSON text: frame, time_ms, scene, scene_number, scroll_x,
// cursor_mode, hero, variables, macros, carried, sprites, sound_log and
// ending (the ending's movie once the session ended in it, else empty).
std::string StateDumpText(uint64_t frame, uint64_t time_ms);

// Writes the dump to `file` through a temporary file and a rename; false with
// `error` naming the file when it cannot be written.
bool WriteStateDump(const std::filesystem::path& file, uint64_t frame, uint64_t time_ms, std::string& error);
