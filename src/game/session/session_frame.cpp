// One frame of the frame loop: the pointer, the idle animation, the keys,
// the ring, the player's click, the timed macros and the scripts, the
// dialogue, the figures, the animas and the screens, then the message loop
// and the frame wait.
#include <cstring>
#include <string>

#include "game/anima/anima_player.h"
#include "game/host.h"
#include "game/figures/figures.h"
#include "game/save/save_game.h"
#include "game/script/interpreter.h"
#include "game/limits.h"
#include "game/script/play_state.h"
#include "game/screens/pointing.h"
#include "game/talk/talk.h"
#include "graphics/sprite.h"
#include "platform/input.h"
#include "platform/options.h"
#include "game/sound/sound_game.h"
#include "platform/timer.h"
#include "scene/scene.h"
#include "game/session/game_clock.h"
#include "game/screens/menubar.h"
#include "game/screens/screens.h"
#include "game/session/session.h"
#include "game/session/session_loop_local.h"

using session_loop_internal::Activate;

namespace {

constexpr int kFrameMs = 5;
constexpr int16_t kGeneralRestart = 3000;
constexpr int kPointerMargin = 9;         // the pointer keeps this far from the view's left edge
constexpr int kModePointerLeft = 15;      // ... and in the other modes between these
constexpr int kModePointerRight = 630;
constexpr int kPointerShiftX = 24;        // the pointer sprite's corner from the pointer
constexpr int kPointerShiftY = 20;
constexpr uint32_t kIdleLimit = 1500;     // frames of stillness before an idle animation
constexpr uint32_t kIdleAfter = 700;      // the counter after one: the next comes 800 frames later

// Per-scene: what the frame loop keeps from frame to frame.
struct FrameState {
  uint32_t ticks_seen = 0;   // the game clock's ticks already passed on
  bool mouse_blocked = false;
  int last_x = 0, last_y = 0;
  long counted = 0;          // frames of this scene counted
};
FrameState frame;

bool ScriptRuns() {
  const InterpreterState& in = Interp();
  for (int i = 0; i < Scene().macro_count; ++i)
    if (in.run[static_cast<size_t>(i)].active) return true;
  return false;
}

// The game ticks the clock counted since the last frame go to the anima
// countdowns, the talk clock and the scripts' automatic counter.
void PassGameTicks(int auto_steps) {
  const uint32_t now = GameClock().game_ticks.load();
  const int ticks = static_cast<int>(now - frame.ticks_seen);
  frame.ticks_seen = now;
  if (ticks > 0) {
    CountDownAnimas(ticks);
    AdvanceTalkClock(ticks);
  }
  if (Play().autoinc_variable >= 0)
    for (int i = 0; i < auto_steps; ++i) AdvanceAutoCounter();
}

void ReadPointer() {
  SceneLoopState& loop = SceneLoop();
  loop.pointer_x = MouseXPos() + Scene().scroll_x;
  loop.pointer_y = MouseYPos();
  const int scroll = Scene().scroll_x;
  if (loop.pointer_x < scroll + kPointerMargin) loop.pointer_x = scroll + kPointerMargin;
  if (Cursor().cursor_mode != kModePoint) {
    if (loop.pointer_x < scroll + kModePointerLeft) loop.pointer_x = scroll + kModePointerLeft;
    if (loop.pointer_x > scroll + kModePointerRight) loop.pointer_x = scroll + kModePointerRight;
  }
}

// The picture the pointer shows in its present mode (nullptr: the sprite's own).
const uint16_t* PointerPictureOfMode(int mode) {
  switch (mode) {
    case kModeLook:
      return MagnifierPicture(SceneLoop().pointer_x, SceneLoop().pointer_y);
    case kModeHit:
    case kModeShoot:
      return PointerSetPicture(PointerPicture::Fist);
    case kModeTake:
      return PointerSetPicture(PointerPicture::Hand);
    case kModeHold: {
      const HeldObject& held = Menubar().held;
      return held.held && !held.picture.empty() ? held.picture.data() : nullptr;
    }
    default:
      return nullptr;
  }
}

// The player has the pointer: no script blocking, no dialogue, text or ring.
bool PlayerHasPointer() {
  return !frame.mouse_blocked && !TalkState().menu_open && !TextShown() && !RingIsOpen();
}

// The information line names the carried object under the pointer in the
// open menubar, or what the hot spot is on in the scene while the player
// has the pointer; otherwise it fades out.
void InfoLineFrame() {
  std::string text = SaveMessageText();
  if (!text.empty()) {
  } else if (!MenubarClosed()) text = session_loop_internal::InfoTextOfSlot(Menubar().slot_under_pointer);
  else if (PlayerHasPointer() && !Session().interface_hidden)
    text = session_loop_internal::InfoTextAt(Pointing().hot_x, Pointing().hot_y);
  WantInfoLine(kInfoLineY, text);
}

// The pointer sprite shows while the player has the pointer and no exit
// form is on.
void ShowPointer() {
  const int sprite = Session().pointer_sprite;
  if (sprite < 0) return;
  const SceneLoopState& loop = SceneLoop();
  const int mode = Cursor().cursor_mode;
  if (!PlayerHasPointer()) {
    MoveSprite(sprite, 0, kPointerHiddenY);
    return;
  }
  if (const uint16_t* picture = PointerPictureOfMode(mode)) {
    ShowMouse(sprite, loop.pointer_x, loop.pointer_y, mode, false, picture);
    return;
  }
  // The plain pointer picture goes back in: the picture of a form or of an
  // object held before may be gone (an object is freed when filed away).
  const Bytes* plain = SessionResourceBytes("WSK.BM");
  if (!plain) {
    MoveSprite(sprite, 0, kPointerHiddenY);
    return;
  }
  const int x = loop.pointer_x - kPointerShiftX, y = loop.pointer_y - kPointerShiftY;
  if (!SpriteAlreadyShows(sprite, x, y, plain->data())) PutSpriteHit(sprite, x, y, plain->data(), kUnscaledMark);
}

// What the bar sees of the pointer and the buttons this frame.
BarInput BarOf(const SceneLoopState& loop) {
  BarInput in;
  in.x = loop.pointer_x - Scene().scroll_x;
  in.y = loop.pointer_y;
  const int buttons = MouseButtons();
  in.left = (buttons & kMouseLeft) != 0;
  in.right = (buttons & kMouseRight) != 0;
  in.left_click = !MenubarClosed() && DwGetMouseKey(kMouseLeft) != 0;
  return in;
}

void IdleStep() {
  SceneLoopState& loop = SceneLoop();
  const bool moved = loop.pointer_x != frame.last_x || loop.pointer_y != frame.last_y;
  frame.last_x = loop.pointer_x;
  frame.last_y = loop.pointer_y;
  if (!Session().paused) ++loop.idle_counter;
  if (moved || MouseButtons() != 0 || ScriptRuns()) loop.idle_counter = 0;
  if (loop.idle_counter <= kIdleLimit || Session().interface_hidden || TextShown() || RingIsOpen()) return;
  if (StartIdleAnimation()) loop.idle_counter = kIdleAfter;
}

void PointArrows() {
  if (RingIsOpen() || TextShown()) return;
  const int arrow = ArrowModeOfArea(MouseOverSpecArea());
  CursorState& p = Cursor();
  if (arrow >= 0) p.cursor_mode = static_cast<int16_t>(arrow);
  else if (ArrowMode(p.cursor_mode)) p.cursor_mode = p.selected_mode;
}

// The player's left click in the scene: the area or sprite under the hot
// spot answers with its macro; otherwise (or on "WALKAREA") the hero walks
// there in the pointing and arrow modes. While the scripts hold the mouse and
// a talk the player may cut short runs, the click is left to the talk: taken
// here it would never end the talk a script waits for.
void SceneClick() {
  if (frame.mouse_blocked && TalkState().talking && Options().talk_interruption != 0) return;
  if (DwGetMouseKey(kMouseLeft) == 0 || frame.mouse_blocked || TalkState().menu_open) return;
  PointingState& p = Pointing();
  p.found = p.no_answer = p.walk_area = false;
  const int x = p.hot_x, y = p.hot_y;
  bool answered = InAnySpecArea(x, y);
  if (!answered && !p.walk_area) answered = OnSomething() && p.found;
  const int mode = Cursor().cursor_mode;
  const bool walk_mode = mode == kModePoint || ArrowMode(mode);
  if (!answered && walk_mode) {
    DeActiveOutMacros(-1);
    WalkHeroToClick(x, y);
  }
  if (p.no_answer) {
    SayStockRemark();
  } else if (!answered && mode == kModeHold) {
    MouseToToolF();  // a held object that found no use goes back
  }
}

// The macro ACTIVEMACROAT scheduled: its counter counts frames, here only
// (the interpreter's frame leaves it alone). A count of 0 or less is due at
// the next frame: waiting for the counter to equal it would take a wrap of
// the 16-bit counter.
void RunScheduledMacro() {
  PlayState& p = Play();
  if (!p.scheduled) return;
  ++p.scheduled_clock;
  if (p.scheduled_clock < p.scheduled_count) return;
  p.scheduled = 0;
  Activate(p.scheduled_macro);
}

// The scripts of the frame, then the mouse block of the scripts that hold
// the player's control.
void RunScripts() {
  if (!Session().paused) RunScriptsFrame();
  const bool blocks = ScriptsBlockInterface();
  if (blocks && !frame.mouse_blocked) {
    frame.mouse_blocked = true;
    HidePointerSprite();
    ResetScreens();  // the ring closes
  } else if (!blocks && frame.mouse_blocked) {
    frame.mouse_blocked = false;
    UnBlockMouse();
  }
}

// What the scripts asked of the session this frame; true when the frame
// loop ends.
bool TakeScriptRequests() {
  SceneLoopState& loop = SceneLoop();
  ScriptRequests& r = ScriptSession().requests;
  if (r.exit_game) {
    // The player's or a script's quit: the session ends, the process with 0.
    if (r.stop_music_first) StopMusic(0);
    r = ScriptRequests{};
    loop.quit = true;
    return true;
  }
  if (r.game_over_menu) {
    r.game_over_menu = 0;
    // No game-over menu yet: the player gets the present scene again.
    ApplyGameOverChoice(1);
  }
  if (r.ending) loop.ending = true;
  if (r.scene_change) {
    r.scene_change = 0;
    SetSceneName(r.next_scene);
    loop.scene_change = true;
  }
  return loop.scene_change || loop.quit || loop.ending;
}

void CountFrame(SceneLoopState& loop) {
  ++loop.frame_counter;
  ++frame.counted;
  if (loop.frame_limit >= 0 && static_cast<long>(loop.frame_counter) >= loop.frame_limit) loop.quit = true;
}

// A frame that changes the scene is not counted, unless the scene has counted
// none: a scene that ends itself on its first frame again and again (a game
// over in "INIT") still reaches the frame limit instead of looping for ever.
bool SceneEndingFrame(SceneLoopState& loop) {
  if (loop.scene_change && !loop.quit && frame.counted == 0) CountFrame(loop);
  return false;
}

}  // namespace

void session_loop_internal::StartSceneFrames() {
  frame = FrameState{};
  frame.ticks_seen = GameClock().game_ticks.load();
  frame.last_x = SceneLoop().pointer_x;
  frame.last_y = SceneLoop().pointer_y;
}

void RunTimedMacros() {
  std::atomic<int16_t>& countdown = GameClock().general_countdown;
  if (countdown.load() < 0) {
    Activate("CO60");
    countdown.store(kGeneralRestart);
  }
  const int16_t value = countdown.load();
  if (value % 1000 == 0) Activate("CO30");
  if (value % 300 == 0) Activate("CO10");
}

bool RunFrame() {
  SceneLoopState& loop = SceneLoop();
  FrameMark();
  PassGameTicks(ApplyClockRequests());
  ReadPointer();
  PrepMouse(loop.pointer_x, loop.pointer_y);
  FormOfMouse(1, TalkState().menu_open || TextShown(), Cursor().cursor_mode == kModePoint, loop.pointer_x);
  UpdateScrollDirection(loop.pointer_x - Scene().scroll_x);
  RecordHeroForSave(ScriptRuns());
  FreeCanal();
  InfoLineFrame();
  ShowPointer();
  IdleStep();
  RunFrameKeys();
  if (RunSaveKeys()) return false;  // a loaded game: the scene changes before any script runs again
  PointArrows();
  MenubarFrame(BarOf(loop), PlayerHasPointer());
  // While the bar is out the clicks are the bar's.
  if (MenubarClosed() && (frame.mouse_blocked || !RunRingFrame(loop.pointer_x, loop.pointer_y))) SceneClick();
  RunTimedMacros();
  RunScheduledMacro();
  RunScripts();
  if (TakeScriptRequests()) return SceneEndingFrame(loop);
  DialogueFrame();
  RunFiguresFrame(Options().walk_speed, false);
  RunAnimaPlayer();
  RunScreenKeys();
  AutosaveFrame();
  if (loop.scene_change) return SceneEndingFrame(loop);
  CountFrame(loop);
  if (loop.quit || Host().Pump()) return false;
  FrameWait(kFrameMs);
  return true;
}

bool ScriptsBlockInterface() {
  const SceneTables& s = Scene();
  const InterpreterState& in = Interp();
  for (int i = 0; i < s.macro_count; ++i)
    if (in.run[static_cast<size_t>(i)].active && !s.macro[static_cast<size_t>(i)].unlocked) return true;
  return false;
}
