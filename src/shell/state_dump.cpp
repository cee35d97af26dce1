// The state dump in JSON (nlohmann-json).
#include "shell/state_dump.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/figures/hero.h"
#include "game/save/save_game.h"
#include "game/screens/menubar.h"
#include "game/screens/pointing.h"
#include "game/script/interpreter.h"
#include "game/session/session_loop.h"
#include "game/sound/sound_game.h"
#include "graphics/sprite.h"
#include "movie/movie_player.h"
#include "platform/file_replace.h"
#include "platform/limits.h"
#include "scene/scene.h"

namespace {

using nlohmann::ordered_json;

// Names are bytes of the game's code page: each byte becomes one character.
std::string Text(const char* bytes) {
  // Each byte is treated as the code point of the same value and encoded as UTF-8: bytes below
  // 0x80 stay as they are, and higher ones become two bytes, for example 0xE9 becomes 0xC3 0xA9.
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

ordered_json HeroJson() {
  const HeroState& h = Hero();
  return {{"x", static_cast<int>(h.x)}, {"y", static_cast<int>(h.y)}, {"view", h.view},
          {"facing", h.facing},         {"scale", static_cast<double>(h.scale)},          {"walking", h.walking != 0},
          {"wardrobe", GetVariable("RUSKISWOJ")}};
}

ordered_json VariablesJson() {
  ordered_json out = ordered_json::object();
  const VariableTable& v = Variables();
  // The loop stops at whichever comes first, count or kMaxVariables; if two variables share a
  // name, the later one overwrites the earlier in the object.
  for (int i = 0; i < v.count && i < kMaxVariables; ++i) out[Text(v.var[static_cast<size_t>(i)].name)] = v.var[static_cast<size_t>(i)].value;
  return out;
}

ordered_json MacrosJson() {
  ordered_json out = ordered_json::array();
  const SceneTables& s = Scene();
  for (int i = 0; i < s.macro_count; ++i) {
    // Interp().run[i] is read as the run state of the scene's macro i, in the same order.
    const MacroRun& r = Interp().run[static_cast<size_t>(i)];
    out.push_back({{"name", Text(s.macro[static_cast<size_t>(i)].name)}, {"active", r.active != 0},
                   {"ready", r.ready != 0}, {"line", r.CurPos}, {"pending", r.pending},
                   {"blocked", r.blocked != 0}});
  }
  return out;
}

// FNV-1a over 16-bit words: a short print of a picture for comparing runs.
uint32_t WordsHash(const uint16_t* words, size_t count, uint32_t h = 2166136261u) {
  // Uses the 32-bit FNV offset basis and prime; passing h in continues one hash across several
  // calls, as StripSlotHash does row by row.
  for (size_t i = 0; i < count; ++i) h = (h ^ words[i]) * 16777619u;
  return h;
}

// The strip's pixels of one slot's column, as the bar shows them.
uint32_t StripSlotHash(const MenubarState& bar, int slot) {
  if (bar.strip.size() < 2) return 0;
  // The strip holds its width and height in the first two words, followed by the pixels row by
  // row. A slot's column starts at slot * kSlotPitch and is hashed only when the whole column fits
  // inside the width; otherwise the hash stays at the basis.
  const size_t w = bar.strip[0], h = bar.strip[1];
  uint32_t hash = 2166136261u;
  const size_t x0 = static_cast<size_t>(slot) * kSlotPitch;
  for (size_t y = 0; y < h && x0 + kSlotPitch <= w; ++y) hash = WordsHash(bar.strip.data() + 2 + y * w + x0, kSlotPitch, hash);
  return hash;
}

ordered_json CarriedJson() {
  ordered_json out = ordered_json::array();
  const MenubarState& bar = Menubar();
  for (int i = 0; i < kCarriedSlots; ++i) {
    const CarriedObject& slot = bar.slot[static_cast<size_t>(i)];
    if (!slot.carried) continue;
    // The word count is two header words plus width * height, capped at the picture's length, so
    // the hash never reads past the stored words.
    const size_t words = std::min<size_t>(slot.picture.size(), 2 + size_t{slot.picture[0]} * slot.picture[1]);
    out.push_back({{"slot", i},
                   {"name", Text(slot.name)},
                   {"width", slot.picture[0]},
                   {"height", slot.picture[1]},
                   {"picture_hash", WordsHash(slot.picture.data(), words)},
                   {"strip_hash", StripSlotHash(bar, i)}});
  }
  return out;
}

ordered_json SpritesJson() {
  ordered_json out = ordered_json::array();
  for (int i = 0; i < SpriteCount(); ++i) {
    const SpriteRecord* r = SpriteAt(i);
    out.push_back({{"id", r->id}, {"depth", r->depth}, {"x", r->x}, {"y", r->y}, {"shown", r->visible != 0}});
  }
  return out;
}

// The last movie played: null before the first.
ordered_json MovieJson() {
  const MovieReport& m = LastMovieReport();
  // Null before the first movie has been played.
  if (!m.played) return nullptr;
  // Only the file name is kept, without its folder.
  return {{"name", std::filesystem::path(m.name).filename().string()},
          {"mode", m.mode},
          {"frames", m.frames},
          {"segments", m.segments},
          {"stalls", m.stalls},
          {"result", m.result}};
}

ordered_json SoundLogJson() {
  ordered_json out = ordered_json::array();
  for (const SoundLogEntry& e : SoundLog())
    out.push_back({{"time_ms", static_cast<uint64_t>(e.ticks) * kTickMs},
                   {"channel", e.channel},
                   {"name", e.name},
                   {"volume", e.volume},
                   {"pan", e.pan}});
  return out;
}

}  // namespace

std::string StateDumpText(uint64_t frame, uint64_t time_ms) {
  const SceneTables& s = Scene();
  std::string scene = Text(s.scene_name);
  // The name is cut at the first dot, so "SC003.CCG" becomes "SC003".
  if (const size_t dot = scene.find('.'); dot != std::string::npos) scene.resize(dot);
  ordered_json dump = {{"frame", frame},
                       {"time_ms", time_ms},
                       {"scene", scene},
                       {"scene_number", s.scene_number},
                       {"scroll_x", s.scroll_x},
                       {"cursor_mode", Cursor().cursor_mode},
                       {"hero", HeroJson()},
                       {"variables", VariablesJson()},
                       {"macros", MacrosJson()},
                       {"carried", CarriedJson()},
                       {"sprites", SpritesJson()},
                       {"sound_log", SoundLogJson()},
                       {"ending", SceneLoop().ended},
                       {"movie", MovieJson()},
                       {"saves", {{"folder", SaveFolder().string()}, {"last", Saves().last_result}}}};
  // Written with a two-space indent and a trailing newline.
  return dump.dump(2) + "\n";
}

bool WriteStateDump(const std::filesystem::path& file, uint64_t frame, uint64_t time_ms, std::string& error) {
  // The whole text is built before WriteFileReplacing is called; the writer lambda reports success
  // only when every byte was written.
  const std::string text = StateDumpText(frame, time_ms);
  return WriteFileReplacing(
      file, [&](std::FILE* out) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); }, error);
}
