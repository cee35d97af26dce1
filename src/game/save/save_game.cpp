// Saved games in play: gathering and applying the game's state, the save
// folder and the files.
#include "game/save/save_game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "game/figures/hero.h"
#include "game/screens/menubar.h"
#include "game/screens/pointing.h"
#include "game/session/session.h"
#include "game/session/session_loop.h"
#include "game/sound/sound_game.h"
#include "platform/bytes.h"
#include "platform/file_replace.h"
#include "scene/scene.h"

namespace fs = std::filesystem;

namespace {

// Per-session: see SaveSession.
SaveSession saves;
// Per-process: where saves go (empty: the installation's "SAVEGAME").
fs::path folder;

// A playing track of the title's set is saved as the game's first piece.
constexpr char kTitleTrackPrefix[] = "TR02";
constexpr char kFirstGameTrack[] = "TR17-22.PMS";

std::string MusicToSave() {
  const std::string& name = MusicName();
  if (name.rfind(kTitleTrackPrefix, 0) == 0) return kFirstGameTrack;
  return name.substr(0, kSaveMusicSize - 1);
}

void GatherObjects(SavedGame& g) {
  const MenubarState& bar = Menubar();
  for (int i = 0; i < kCarriedSlots; ++i) {
    const CarriedObject& slot = bar.slot[static_cast<size_t>(i)];
    if (!slot.carried) continue;
    SavedObject o;
    o.number = static_cast<uint16_t>(i);
    o.name.assign(slot.name, strnlen(slot.name, kCarriedNameSize - 1));
    for (size_t k = 0; k < slot.picture.size(); ++k) StoreLe16(o.picture.data() + 2 * k, slot.picture[k]);
    g.objects.push_back(std::move(o));
  }
}

void ApplyObjects(const SavedGame& g) {
  MenubarState& bar = Menubar();
  for (CarriedObject& slot : bar.slot) slot.carried = 0;
  for (const SavedObject& o : g.objects) {
    CarriedObject& slot = bar.slot[o.number];
    slot = CarriedObject{};
    slot.carried = 1;
    std::snprintf(slot.name, sizeof slot.name, "%s", o.name.c_str());
    for (size_t k = 0; k < slot.picture.size(); ++k) slot.picture[k] = LoadLe16(o.picture.data() + 2 * k);
  }
  // An object held as the pointer belongs to the game left behind.
  bar.held = HeldObject{};
  if (Cursor().cursor_mode == kModeHold) Cursor().cursor_mode = Cursor().selected_mode = kModePoint;
  RedrawMenubarStrip();
}

void ApplyVariables(const SavedGame& g, const std::string& from) {
  VariableTable& v = Variables();
  // A save of a game whose "VARIABLE.ALL" had another count keeps the
  // running count: taking the file's would drop or invent variables.
  if (g.variable_count != static_cast<uint16_t>(v.count))
    std::fprintf(stderr, "rusk: %s: saved with %d variables, the game has %d; the values are taken by position\n",
                 from.c_str(), g.variable_count, v.count);
  for (int i = 0; i < kMaxVariables; ++i) v.var[static_cast<size_t>(i)].value = g.variables[static_cast<size_t>(i)];
}

void ApplyWardrobeAndPointers() {
  const bool armed_wanted = GetVariable("RUSKISWOJ") != 0;
  const bool armed = CurrentWardrobeIndex() == kWardrobeMilitary;
  if (armed && !armed_wanted) WearPlainClothes();
  if (!armed && armed_wanted) RuskWoj();
  const std::string error = GetVariable("GUN") != 0 ? LoadArmedPointers() : LoadPlainPointers();
  if (!error.empty()) std::fprintf(stderr, "rusk: %s\n", error.c_str());
}

// The scene a save names must exist before anything of the save is taken.
std::string SceneProblem(const std::string& scene) {
  SetSceneName(scene);
  return MissingScene();  // on a missing scene SceneName goes back to the present one
}

}  // namespace

SavedGame CopyOfSceneStart() {
  // The scene-start state under a fresh header of the running game, never
  // the header of a file read before.
  SavedGame copy = saves.has_scene_start ? saves.scene_start : GatherSave(false);
  copy.variant = RunningVariant();
  return copy;
}

SaveSession& Saves() { return saves; }
void ResetSaves() {
  FinishBackgroundSave();
  saves = SaveSession{};
}

fs::path ChooseSaveFolder(const fs::path& install_root, const fs::path& fallback, const std::string& setting) {
  if (!setting.empty()) return setting;
  const fs::path own = install_root / "SAVEGAME";
  std::error_code ec;
  fs::create_directories(own, ec);
  if (!ec && fs::is_directory(own, ec)) {
    TempOutput probe(own / "probe");  // removed again at once
    if (probe.made()) return own;
  }
  return fallback;
}

void SetSaveFolder(const fs::path& f) { folder = f; }
fs::path SaveFolder() { return folder.empty() ? CurrentSetup().install_root / "SAVEGAME" : folder; }
const char* SaveExtension() { return CurrentSetup().easy ? "svl" : "sav"; }
char RunningVariant() { return CurrentSetup().easy ? kSaveVariantEasy : kSaveVariantNormal; }

std::string WriteSaveFile(const fs::path& target, std::span<const uint8_t> bytes) {
  // Never written in place: the old save stays whole until the new one is
  // complete on the disk.
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  std::string error;
  if (!ReplaceFileDurably(target, bytes, error)) return error;
  return {};
}

std::string ReadSaveFile(const fs::path& file, char variant, SavedGame& game) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be opened";
  // Read whole, at most one byte more than the largest save: a longer file is refused by its length.
  std::vector<uint8_t> bytes(kSaveMaxSize + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return "cannot be read";
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > kSaveMaxSize) return "longer than any save (" + std::to_string(kSaveMaxSize) + " bytes)";
  SaveReading reading = DecodeSave(bytes, variant);
  if (!reading.ok()) return DescribeSaveProblem(reading.problems.front());
  game = std::move(reading.game);
  return {};
}

SavedGame GatherSave(bool live) {
  SavedGame g;
  g.variant = RunningVariant();  // a fresh header of the running game, never one read before
  g.music = MusicToSave();
  g.scene = Scene().scene_name;
  const VariableTable& v = Variables();
  g.variable_count = static_cast<uint16_t>(std::clamp<int>(v.count, 0, kMaxVariables));
  for (int i = 0; i < kMaxVariables; ++i) g.variables[static_cast<size_t>(i)] = v.var[static_cast<size_t>(i)].value;
  GatherObjects(g);
  g.timed_reset = saves.timed_reset;
  g.timed_period = saves.timed_period;
  g.timed_person = saves.timed_person;
  g.position = live ? 1 : 0;
  // The recorded place, kept within what a save may hold.
  auto finite_or = [](float v, float d) { return v == v && v - v == 0 ? std::clamp(v, -32767.0f, 32767.0f) : d; };
  g.hero_x = finite_or(saves.hero_x, 320);
  g.hero_y = finite_or(saves.hero_y, 240);
  g.hero_scale = std::clamp(finite_or(saves.hero_scale, 1.0f), 0.1f, 1.0f);
  g.hero_view = static_cast<int16_t>(std::clamp<int>(saves.hero_view, 0, 4));
  g.hero_side = saves.hero_side < 0 ? -1 : 1;
  return g;
}

void ApplySavedGame(const SavedGame& g) {
  ApplyVariables(g, g.scene);
  ApplyObjects(g);
  ApplyWardrobeAndPointers();
  SetLoadedGameMusic(g.music);  // only now, once the whole file passed: a refused load never touches the music
  saves.timed_reset = g.timed_reset;
  saves.timed_period = g.timed_period;
  saves.timed_person = g.timed_person;
  saves.restored_game = true;
  // A scene-start save (position flag 0) lets the scene place the hero.
  saves.restore_hero = g.position == 1;
  saves.restore_x = g.hero_x;
  saves.restore_y = g.hero_y;
  saves.restore_scale = g.hero_scale;
  saves.restore_view = g.hero_view;
  saves.restore_side = g.hero_side;
  Hero().walking = Hero().turning = 0;  // no pending action survives the load
}

std::string LoadGameInPlay(const fs::path& file) {
  FinishBackgroundSave();
  SavedGame game;
  std::string reason = ReadSaveFile(file, RunningVariant(), game);
  if (reason.empty()) reason = SceneProblem(game.scene);
  if (!reason.empty()) {
    saves.last_result = "load refused: " + file.filename().string() + ": " + reason;
    return reason;
  }
  ApplySavedGame(game);
  SceneLoop().scene_change = true;
  saves.last_result = "loaded " + file.filename().string();
  return {};
}

std::string SaveGameAs(const std::string& name) {
  if (std::string problem = SaveNameProblem(name); !problem.empty()) return problem;
  FinishBackgroundSave();
  std::string file = name;
  if (file.find('.') == std::string::npos) file += std::string(".") + SaveExtension();
  const bool live = saves.live_allowed && saves.hero_settled;
  // Not live: the copy of the scene-start state, with the running game's header.
  const SavedGame game = live ? GatherSave(true) : CopyOfSceneStart();
  const std::string error = WriteSaveFile(SaveFolder() / file, EncodeSave(game));
  saves.last_result = error.empty() ? "saved " + file : "save failed: " + error;
  return error;
}
