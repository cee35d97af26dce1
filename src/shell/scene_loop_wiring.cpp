#include "shell/scene_loop_wiring.h"

#include "actors/interpreter.h"
#include "actors/refresh.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "scene/scene.h"
#include "shell/session_loop.h"
#include "shell/winloop.h"

void InstallEngineSceneLoop() {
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
