// The saves of the scene loop and the frame loop: the scene-start save, the
// hero's place recorded, the restore after a load, the autosave and the
// save keys F2, F3, F5 and F6.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "game/figures/hero.h"
#include "game/save/save_game.h"
#include "game/screens/screens.h"
#include "game/session/game_clock.h"
#include "game/session/session.h"
#include "platform/input.h"
#include "platform/timer.h"
#include "scene/scene.h"

namespace fs = std::filesystem;

namespace {

// Keyboard scan codes of the save keys.
constexpr int kKeyF2 = 60, kKeyF3 = 61, kKeyF5 = 63, kKeyF6 = 64;
constexpr uint32_t kMessageTicks = 460;  // how long the quick-save label shows
// The name scheme of F2 and F3 until the save selector exists: the quick
// saves' shape under this label.
constexpr char kNamedSaveLabel[] = "Saved game";

QuickSaveTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

void ShowMessage(const std::string& text) {
  SaveSession& s = Saves();
  s.message = text;
  s.message_until = TimerTicks() + kMessageTicks;
}

// Scenes where the present state is never saved: a save there holds the
// scene's start.
bool LiveSaveAllowedHere() {
  const char* scene = Scene().scene_name;
  if (std::strcmp(scene, "SC000C.CCG") == 0 || std::strcmp(scene, "SC002.CCG") == 0) return false;
  if (std::strcmp(scene, "SC005B.CCG") == 0) return GetVariable("LAST") != 0;
  return true;
}

// Writes the present state (or the scene's start) to `name` in the save
// folder. A failure shows the write-error label; the game goes on.
void SaveUnder(const std::string& name, const char* shown) {
  FinishBackgroundSave();
  const SaveSession& s = Saves();
  const bool live = s.live_allowed && s.hero_settled;
  const SavedGame game = live ? GatherSave(true) : CopyOfSceneStart();
  const std::vector<uint8_t> bytes = EncodeSave(game);
  const std::string error = WriteSaveFile(SaveFolder() / name, bytes);
  if (!error.empty()) {
    // A failed save is never shown as done, nor does it stop the game.
    std::fprintf(stderr, "rusk: %s\n", error.c_str());
    Saves().last_result = "save failed: " + error;
    ShowMessage(Labels().write_error);
    return;
  }
  Saves().last_result = "saved " + name;
  ShowMessage(shown);
  const QuickSaveTime t = LocalTimeNow();
  char when[32];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  if (const std::string thumb = WriteSaveThumbnail(SaveFolder() / name, bytes, game.scene, when); !thumb.empty())
    std::fprintf(stderr, "rusk: %s\n", thumb.c_str());
}

// Loads the newest save of `label`'s shape, if any; true when a scene change follows.
bool LoadNewest(const char* label) {
  FinishBackgroundSave();
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(SaveFolder(), ec))
    if (e.is_regular_file(ec)) names.push_back(e.path().filename().string());
  const std::optional<std::string> newest = NewestQuickSave(names, label, SaveExtension());
  if (!newest) return false;  // nothing to load: play goes on
  const fs::path file = SaveFolder() / *newest;
  if (const std::string reason = LoadGameInPlay(file); !reason.empty()) {
    std::fprintf(stderr, "rusk: %s: %s\n", file.string().c_str(), reason.c_str());
    ShowMessage(Labels().read_error);
    return false;
  }
  return true;
}

}  // namespace

void SaveAtSceneStart() {
  FinishBackgroundSave();
  SaveSession& s = Saves();
  s.autosave_done = false;
  s.hero_settled = false;
  s.scene_start = GatherSave(false);
  s.has_scene_start = true;
  const std::string error = WriteSaveFile(SaveFolder() / std::string(kSceneStartSaveName), EncodeSave(s.scene_start));
  if (!error.empty()) {
    // Kept in memory all the same: every copy of it is made from there.
    std::fprintf(stderr, "rusk: %s\n", error.c_str());
    s.last_result = "scene-start save failed: " + error;
  }
}

void RestoreAfterScenePre() {
  SaveSession& s = Saves();
  s.live_allowed = LiveSaveAllowedHere();
  if (!s.restored_game) return;
  s.restored_game = false;
  if (!s.restore_hero) return;  // a scene-start save: the scene placed the hero
  s.restore_hero = false;
  HeroState& h = Hero();
  h.x = s.restore_x;
  h.y = s.restore_y;
  h.scale = s.restore_scale;
  h.facing = s.restore_side;
  StandInView(s.restore_view);
  StandInView(s.restore_view);
  FollowHero(static_cast<int>(h.x));
}

void RecordHeroForSave(bool script_runs) {
  if (script_runs) return;  // a save never catches the hero in a scripted move
  const HeroState& h = Hero();
  SaveSession& s = Saves();
  s.hero_x = h.x;
  s.hero_y = h.y;
  s.hero_scale = h.scale;
  s.hero_view = h.view;
  s.hero_side = h.facing < 0 ? -1 : 1;
  if (h.placed && !h.walking && !h.turning) s.hero_settled = true;
}

bool RunSaveKeys() {
  const LanguageLabels& labels = Labels();
  // "Load" chosen in the title menu: the first frame loads, as F3 does (no
  // save to load leaves the player in the first scene).
  if (Session().load_at_start) {
    Session().load_at_start = false;
    if (LoadNewest(kNamedSaveLabel)) return true;
  }
  if (DwScanKey(kKeyF5)) SaveUnder(QuickSaveName(labels.quick_save_name, LocalTimeNow(), SaveExtension()), labels.quick_save_name);
  if (DwScanKey(kKeyF6) && LoadNewest(labels.quick_save_name)) return true;
  const bool f2 = DwScanKey(kKeyF2) != 0, f3 = DwScanKey(kKeyF3) != 0;
  if (!SaveKeysAllowed()) return false;
  if (f2) SaveUnder(QuickSaveName(kNamedSaveLabel, LocalTimeNow(), SaveExtension()), labels.save);
  return f3 && LoadNewest(kNamedSaveLabel);
}

void AutosaveFrame() {
  SaveSession& s = Saves();
  if (s.autosave_done) return;
  s.autosave_done = true;
  const std::string name = std::string(Labels().autosave_name) + "." + SaveExtension();
  WriteSaveInBackground(SaveFolder() / name, EncodeSave(CopyOfSceneStart()));
}

std::string SaveMessageText() {
  const SaveSession& s = Saves();
  if (s.message.empty() || static_cast<int32_t>(TimerTicks() - s.message_until) >= 0) return {};
  return s.message;
}
