/*
 * Installs one process-wide game host over the window loop. Its Pump first hands the frame counter
 * and loop time to the crash test, then asks the game to stop when the window loop returns nonzero
 * or a close is requested. Present updates the frame.
 */
#include "shell/scene_loop_wiring.h"

#include "game/host.h"
#include "game/script/interpreter.h"
#include "game/script/refresh.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "scene/scene.h"
#include "game/session/session_loop.h"
#include "shell/crash_test.h"
#include "shell/winloop.h"

namespace {

// The game's host over the window loop.
class WindowLoopHost final : public GameHost {
 public:
  bool Pump() override {
    CrashTestPass(SceneLoop().frame_counter, LoopTimeMs());
    return WinLoop() != 0 || CloseRequested();
  }
  void Present() override { UpdateFrame(); }
};

WindowLoopHost window_loop_host;  // per process

}  // namespace

void InstallEngineSceneLoop() {
  InstallHost(&window_loop_host);
}
