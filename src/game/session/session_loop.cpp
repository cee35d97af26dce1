// PlayScenes: the scene loop. Each scene starts from a clean per-scene state,
// runs "PRE", is redrawn, activates "INIT" and plays frame after frame
// (session_frame.cpp) until a scene change, the ending or a quit.
#include "game/session/session_loop.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/figures/figures.h"
#include "game/figures/hero.h"
#include "game/save/save_game.h"
#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "game/script/refresh.h"
#include "game/screens/pointing.h"
#include "game/talk/talk.h"
#include "game/walk/walk.h"
#include "graphics/sprite.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/shutdown.h"
#include "scene/scene.h"
#include "game/session/game_clock.h"
#include "game/screens/menubar.h"
#include "game/screens/screens.h"
#include "game/session/session.h"
#include "game/session/session_loop_local.h"
#include "game/session/session_movie.h"
#include "movie/movie_player.h"

namespace {

// Per-session: the loop's flags.
SceneLoopState loop;

constexpr int16_t kGeneralStart = 2999;
constexpr int kStartX = 330, kStartY = 340;  // the pointer at every scene start
constexpr int kOchrHigh = 60;                 // map location 3's counter runs 0..60

// Cut-scene scenes: no ring, no idle animation, no Backspace exit.
bool HidesInterface(const char* scene) {
  return std::strcmp(scene, "SC000D.CCG") == 0 || std::strcmp(scene, "SC008B.CCG") == 0;
}

// Everything a scene keeps for itself starts empty before "PRE" runs: the
// one reset of the per-scene state of the game's parts (the scene's tables
// were emptied at the last scene's end and filled by InitScene).
void ResetSceneState() {
  ResetAreaSwitches();
  ResetInterpreter();
  ResetPlayState();
  ResetTalk();
  ResetWalk();
  ResetFigures();
  ResetScreens();
  ResetPointing();
  ResetInfoLine();
  Menubar().bar_y = kBarClosed;
  GameClock().general_countdown = kGeneralStart;
  HidePointerSprite();
}

// Every element of the scene stands at its place, shown, before "PRE" runs
// (the scripts hide what must not be seen yet).
void PlaceElementSprites() {
  SceneTables& s = Scene();
  for (int i = 0; i < s.element_count; ++i) {
    const Element& e = s.element[static_cast<size_t>(i)];
    if (e.main_sprite < 0 || e.picture == nullptr) continue;
    PutSprite(e.main_sprite, e.x, e.y, e.picture, e.type == 16 ? kUnscaledMark : e.scale);
    ShowSprite(e.main_sprite);
  }
}

void StartScene() {
  SetVariable("LIGHTVER", CurrentSetup().easy ? 1 : 0);
  Session().hero_menu = GetVariable("RUSKISMENU") != 0;
  if (Session().map_location == 3) SetAutoCounter("OCHR", 0, kOchrHigh);
  SaveAtSceneStart();
  ResetSceneState();
  loop.scene_change = loop.ending = false;
  // The sprite list composes over the scene's background until the scene ends.
  SetSpriteBackground(Scene().background.empty() ? nullptr : Scene().background.data());
  PlaceElementSprites();
  Figures().pointer = Session().pointer_sprite;  // the pointer is never what it points at
  CreateFigureSprites();
  PrepareWalkTable();
  RunPreMacro();
  RefreshScr();
  loop.pointer_x = kStartX;
  loop.pointer_y = kStartY;
  PlaceDevicePointer(kStartX - Scene().scroll_x, kStartY);
  CursorState& p = Cursor();
  Session().interface_hidden = HidesInterface(Scene().scene_name);
  if (Session().interface_hidden) p.selected_mode = p.cursor_mode = kModePoint;
  SetCursorName(p.selected_mode);
  RestoreAfterScenePre();
  session_loop_internal::StartSceneFrames();
  session_loop_internal::Activate("INIT");
}

// The scene's end: the figures and the pointer hidden, texts, dialogue and
// the scene's scripts gone (its sprites and films go with its tables).
void EndSceneLoop() {
  FinishBackgroundSave();  // the scene's autosave is on the disk before the scene goes
  HidePointerSprite();
  HideFigures();
  ResetInfoLine();
  ResetTalk();
  ResetInterpreter();
  ResetPlayState();
}

// The ending request: its movie plays (session_movie.cpp); true when the
// session goes on at its first scene, false when it ends with the movie.
bool ShowEnding() {
  ScriptRequests& r = ScriptSession().requests;
  const std::string movie = r.movie;
  r.ending = 0;
  const bool goes_on = PlayEndingMovie(movie.c_str());
  if (LastMovieReport().closing) loop.quit = true;  // the program was closed during the movie
  if (goes_on && !loop.quit) return loop.scene_change = true;
  loop.ended = movie;
  return false;
}

}  // namespace

void session_loop_internal::Activate(const char* name) {
  if (IsMacro(name)) ActiveMacro(name);
}

SceneLoopState& SceneLoop() { return loop; }
void ResetSceneLoop() { loop = SceneLoopState{}; }

void PlaceDevicePointer(int view_x, int view_y) {
  SetMouseData(static_cast<float>(view_x), static_cast<float>(view_y), static_cast<float>(MouseZPos()),
               MouseButtons());
}

// The session stops: its last frame is reported and stays on the screen.
// The sprites leave the list without a redraw, so the scene's teardown
// (figures dropped, elements deleted once the background is gone) does
// not paint over the last picture.
void KeepLastFrame() {
  if (loop.on_stop) loop.on_stop();
  ClearSprites();
}

void PlayScenes() {
  SetVariable("LANVER", CurrentSetup().language == 'P' ? 1 : 0);
  SetVariable("ISSOUND", SoundPresent() ? 1 : 0);
  if (CurrentSetup().easy && LoadArmedPointers().empty()) SetVariable("GUN", 1);
  CreateMenubarSprites();
  StartScene();
  if (loop.frame_limit == 0) {
    KeepLastFrame();
    return;
  }
  for (;;) {
    while (RunFrame()) {
    }
    if (loop.scene_change && !loop.quit && !loop.ending) {
      if (std::string error = MissingScene(); !error.empty()) {
        // A scene missing from the installation: say so and play on where we are.
        std::fprintf(stderr, "rusk: %s\n", error.c_str());
        loop.scene_change = false;
        continue;
      }
    }
    if (!loop.ending && (!loop.scene_change || loop.quit)) KeepLastFrame();
    EndSceneLoop();
    if (loop.ending && !ShowEnding()) return;
    if (!loop.scene_change || loop.quit) return;
    if (std::string error = ChangeScene(); !error.empty()) EndProcessForError("rusk: " + error);
    StartScene();
  }
}
