#include "shell/scene_loop_wiring.h"

#include "game/host.h"
#include "game/script/interpreter.h"
#include "game/script/refresh.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "scene/scene.h"
#include "game/session/session_loop.h"
#include "shell/winloop.h"

namespace {

// The game's host over the window loop.
class WindowLoopHost final : public GameHost {
 public:
  bool Pump() override { return WinLoop() != 0 || CloseRequested(); }
  void Present() override { UpdateFrame(); }
};

WindowLoopHost window_loop_host;  // per process

}  // namespace

void InstallEngineSceneLoop() {
  InstallHost(&window_loop_host);
  SceneLoopHooks hooks;
  hooks.activate_macro = [](const char* name) { ActiveMacro(name); };
  hooks.run_macro_to_end = [](const char* /*name: always "PRE"*/) { RunPreMacro(); };
  hooks.run_macro_lines = RunScriptsFrame;
  hooks.refresh = RefreshScr;
  hooks.pump = [] { return WinLoop() != 0; };
  hooks.read_pointer = [](int& x, int& y) {
    x = MouseXPos() + Scene().scroll_x;
    y = MouseYPos();
  };
  hooks.sound_present = [] { return SoundPresent(); };
  InstallSceneLoopHooks(hooks);
  InstallGameLayers();
}
