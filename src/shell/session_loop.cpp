// maintest: the scene loop and the frame loop.
#include "shell/session_loop.h"

#include <cstdio>
#include <string>

#include "actors/pointing.h"
#include "graphics/sprite.h"
#include "platform/timer.h"
#include "scene/scene.h"
#include "shell/game_clock.h"
#include "shell/menubar.h"
#include "shell/session.h"

namespace {

// Per-session: the loop's flags.
SceneLoopState loop;
// Per-process: the later layers' calls.
SceneLoopHooks loop_hooks;

constexpr int kFrameMs = 5;
// Not a multiple of 300 or 1000, so RunTimedMacros fires neither CO10 nor CO30 on a scene's first
// frame.
constexpr int16_t kGeneralStart = 2999;
constexpr int16_t kGeneralRestart = 3000;
constexpr int kPointerMargin = 9;

// Skips when no activate hook is installed or the scene has no such macro, so scenes without INIT
// or the CO timers run unchanged.
void Activate(const char* name) {
  if (loop_hooks.activate_macro && IsMacro(name)) loop_hooks.activate_macro(name);
}

void StartScene() {
  SetVariable("LIGHTVER", CurrentSetup().easy ? 1 : 0);
  if (Session().map_location == 3) SetAutoCounter("OCHR", 0, 60);
  ResetPointing();
  Menubar().bar_y = kBarClosed;
  GameClock().general_countdown = kGeneralStart;
  loop.scene_change = false;
  // The sprite list composes over the scene's background until the scene ends.
  SetSpriteBackground(Scene().background.empty() ? nullptr : Scene().background.data());
  // PRE runs to its end after the sprite background is set and before the refresh hook.
  if (loop_hooks.run_macro_to_end) loop_hooks.run_macro_to_end("PRE");
  if (loop_hooks.refresh) loop_hooks.refresh();
  loop.pointer_x = 330;
  loop.pointer_y = 340;
  Activate("INIT");
}

void PointArrows() {
  const std::string area = MouseOverSpecArea();
  const int arrow = ArrowModeOfArea(area);
  PointingState& p = Pointing();
  if (arrow >= 0) p.cursor_mode = static_cast<int16_t>(arrow);
  else if (ArrowMode(p.cursor_mode)) p.cursor_mode = p.selected_mode;
}

void ReadPointer() {
  const int old_x = loop.pointer_x, old_y = loop.pointer_y;
  if (loop_hooks.read_pointer) loop_hooks.read_pointer(loop.pointer_x, loop.pointer_y);
  // Only the left edge is clamped: x never goes below the scroll position plus 9. Movement is
  // judged after the clamp, so a pointer held at the edge counts as idle.
  const int left = Scene().scroll_x + kPointerMargin;
  if (loop.pointer_x < left) loop.pointer_x = left;
  const bool moved = old_x != loop.pointer_x || old_y != loop.pointer_y;
  if (moved) loop.idle_counter = 0;
  else if (!Session().paused) ++loop.idle_counter;
}

}  // namespace

SceneLoopState& SceneLoop() { return loop; }
void ResetSceneLoop() { loop = SceneLoopState{}; }
void InstallSceneLoopHooks(const SceneLoopHooks& hooks) { loop_hooks = hooks; }

void RunTimedMacros() {
  std::atomic<int16_t>& countdown = GameClock().general_countdown;
  // Below zero, CO60 runs and the count restarts at 3000. Because 3000 divides by both 1000 and
  // 300, the same call also fires CO30 and CO10. Otherwise CO30 fires at 2000, 1000 and 0, and
  // CO10 at each multiple of 300.
  if (countdown.load() < 0) {
    Activate("CO60");
    countdown.store(kGeneralRestart);
  }
  const int16_t value = countdown.load();
  if (value % 1000 == 0) Activate("CO30");
  if (value % 300 == 0) Activate("CO10");
}

bool RunFrame() {
  FrameMark();
  ApplyClockRequests();
  ReadPointer();
  PrepMouse(loop.pointer_x, loop.pointer_y);
  FormOfMouse(1, false, Pointing().cursor_mode == kModePoint, loop.pointer_x);
  UpdateScrollDirection(loop.pointer_x - Scene().scroll_x);
  PointArrows();
  RunTimedMacros();
  if (!Session().paused && loop_hooks.run_macro_lines) loop_hooks.run_macro_lines();
  // A scene change asked for by the macro lines ends the frame before it is counted or waited for,
  // and leaves maintest to change the scene.
  if (loop.scene_change) return false;
  ++loop.frame_counter;
  // A negative frame_limit means no limit. With a limit of 5, the fifth counted frame sets quit.
  if (loop.frame_limit >= 0 && static_cast<long>(loop.frame_counter) >= loop.frame_limit) loop.quit = true;
  // A pump that returns true ends the loop just as quit does.
  if (loop.quit || (loop_hooks.pump && loop_hooks.pump())) return false;
  FrameWait(kFrameMs);
  return true;
}

void maintest() {
  SetVariable("LANVER", CurrentSetup().language == 'P' ? 1 : 0);
  if (CurrentSetup().easy && LoadPocisk2().empty()) SetVariable("GUN", 1);
  StartScene();
  // With a frame limit of 0, the scene starts (PRE and INIT included) and the function returns
  // without running a frame.
  if (loop.frame_limit == 0) return;
  for (;;) {
    while (RunFrame()) {
    }
    // The loop ends when the frames stopped for anything but a scene change, or when quit was also
    // set.
    if (!loop.scene_change || loop.quit) return;
    if (std::string error = ChangeScene(); !error.empty()) {
      // A scene missing from the installation: say so and play on where we are.
      std::fprintf(stderr, "rusk: %s\n", error.c_str());
      loop.scene_change = false;
      continue;
    }
    StartScene();
  }
}
