// The state dump in JSON (nlohmann-json).
#include "shell/state_dump.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "actors/pointing.h"
#include "graphics/sprite.h"
#include "scene/scene.h"
#include "shell/menubar.h"
#include "shell/session_loop.h"

namespace {

using nlohmann::ordered_json;

// Per-process: the sections' providers.
StateDumpHooks dump_hooks;

// Names are bytes of the game's code page: each byte becomes one character.
std::string Text(const char* bytes) {
  std::string out;
  for (const char* p = bytes; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

ordered_json Hero() {
  const HeroDump h = dump_hooks.hero ? dump_hooks.hero() : HeroDump{};
  return {{"x", h.x},         {"y", h.y},           {"view", h.view},          {"facing", h.facing},
          {"scale", h.scale}, {"walking", h.walking}, {"wardrobe", h.wardrobe}};
}

ordered_json Variables_() {
  ordered_json out = ordered_json::object();
  const VariableTable& v = Variables();
  for (int i = 0; i < v.count && i < kMaxVariables; ++i) out[Text(v.var[static_cast<size_t>(i)].name)] = v.var[static_cast<size_t>(i)].value;
  return out;
}

ordered_json Macros() {
  std::vector<MacroDump> macros;
  if (dump_hooks.macros) {
    macros = dump_hooks.macros();
  } else {
    const SceneTables& s = Scene();
    for (int i = 0; i < s.macro_count; ++i) macros.push_back({Text(s.macro[static_cast<size_t>(i)].name)});
  }
  ordered_json out = ordered_json::array();
  for (const MacroDump& m : macros)
    out.push_back({{"name", m.name}, {"active", m.active}, {"ready", m.ready}, {"line", m.line},
                   {"pending", m.pending}, {"blocked", m.blocked}});
  return out;
}

ordered_json Carried() {
  ordered_json out = ordered_json::array();
  const MenubarState& bar = Menubar();
  for (int i = 0; i < kCarriedSlots; ++i)
    if (bar.slot[static_cast<size_t>(i)].carried) out.push_back({{"slot", i}, {"name", Text(bar.slot[static_cast<size_t>(i)].name)}});
  return out;
}

ordered_json Sprites() {
  ordered_json out = ordered_json::array();
  for (int i = 0; i < SpriteCount(); ++i) {
    const SpriteRecord* r = SpriteAt(i);
    out.push_back({{"id", r->id}, {"depth", r->depth}, {"x", r->x}, {"y", r->y}, {"shown", r->visible != 0}});
  }
  return out;
}

ordered_json SoundLog() {
  ordered_json out = ordered_json::array();
  if (!dump_hooks.sound_log) return out;
  for (const SoundDump& s : dump_hooks.sound_log())
    out.push_back({{"time_ms", s.time_ms}, {"channel", s.channel}, {"name", s.name}, {"volume", s.volume}, {"pan", s.pan}});
  return out;
}

}  // namespace

void InstallStateDumpHooks(const StateDumpHooks& hooks) { dump_hooks = hooks; }

std::string StateDumpText(uint64_t frame, uint64_t time_ms) {
  const SceneTables& s = Scene();
  std::string scene = Text(s.scene_name);
  if (const size_t dot = scene.find('.'); dot != std::string::npos) scene.resize(dot);
  ordered_json dump = {{"frame", frame},
                       {"time_ms", time_ms},
                       {"scene", scene},
                       {"scene_number", s.scene_number},
                       {"scroll_x", s.scroll_x},
                       {"cursor_mode", Pointing().cursor_mode},
                       {"hero", Hero()},
                       {"variables", Variables_()},
                       {"macros", Macros()},
                       {"carried", Carried()},
                       {"sprites", Sprites()},
                       {"sound_log", SoundLog()},
                       {"ending", SceneLoop().ended}};
  return dump.dump(2) + "\n";
}

bool WriteStateDump(const std::filesystem::path& file, uint64_t frame, uint64_t time_ms, std::string& error) {
  const std::string text = StateDumpText(frame, time_ms);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      error = file.string() + ": cannot be written";
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}
