// Commands: scene change, the ending movie, game over, leaving and saving.
// They only set the session's requests; the session carries them out after
// the frame's scripts.
#include <cstring>

#include "game/script/commands.h"
#include "scene/lexer.h"

using namespace actors_internal;

namespace {

// The variable that GAMEOVER's later choices set (progress through the game).
constexpr char kProgressVariable[] = "LAST";

// Ends the scene toward `scene` (already a ".CCG" name).
void RequestScene(const char* scene) {
  ScriptRequests& r = ScriptSession().requests;
  CopyText(r.next_scene, scene);
  ScriptSession().restored_game = 0;
  r.hide_pointer = 1;
  r.del_main_sprites = 1;
  r.scene_change = 1;
}

}  // namespace

bool SceneFileName(const char* name, char (&out)[kSceneNameSize]) {
  size_t length = std::strlen(name);
  const char* dot = length > 1 ? std::strchr(name + 1, '.') : nullptr;
  size_t base = dot ? static_cast<size_t>(dot - name) : length;
  constexpr size_t kExtension = 4;  // ".CCG"
  bool fits = base + kExtension < sizeof out;
  if (!fits) base = sizeof out - kExtension - 1;
  std::memcpy(out, name, base);
  std::memcpy(out + base, ".CCG", kExtension + 1);
  return fits;
}

void CmdGotoScene(LineContext& c) {
  char scene[kSceneNameSize];
  if (!SceneFileName(c.line.name1, scene)) ReportLine(c, "scene name \"%s\" is too long; cut to %s", c.line.name1, scene);
  RequestScene(scene);
}

void CmdRunAvx(LineContext& c) {
  ScriptRequests& r = ScriptSession().requests;
  CopyText(r.movie, c.line.name1);
  CopyText(r.movie_second, c.line.name2);
  r.ending = 1;
}

void CmdGameOver(LineContext&) { ScriptSession().requests.game_over_menu = 1; }

void ApplyGameOverChoice(int choice) {
  struct Target {
    const char* scene;
    int16_t progress;  // -1: left alone
  };
  static const Target kTargets[] = {{"SC001.CCG", -1}, {"SC032.CCG", 6}, {"SC075.CCG", 71}, {"SC100.CCG", 87}};
  ScriptSession().requests.game_over_menu = 0;
  if (choice == 1) {
    RequestScene(Scene().scene_name);
    return;
  }
  if (choice < 2 || choice > 5) return;
  const Target& t = kTargets[choice - 2];
  int16_t index = -1;
  for (int i = 0; i < Variables().count; ++i)
    if (index < 0 && std::strcmp(Variables().var[static_cast<size_t>(i)].name, kProgressVariable) == 0)
      index = static_cast<int16_t>(i);
  if (t.progress >= 0 && index >= 0) Variables().var[static_cast<size_t>(index)].value = t.progress;
  RequestScene(t.scene);
}

void CmdSaveable(LineContext& c) { ScriptSession().saveable = c.line.par[1] ? 1 : 0; }

void CmdExitGame(LineContext&) {
  ScriptSession().requests.exit_game = 1;
  ScriptSession().requests.scene_change = 1;
}

void CmdExitToDos(LineContext& c) {
  ScriptSession().requests.stop_music_first = 1;
  CmdExitGame(c);
}
