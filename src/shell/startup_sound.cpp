// Sound at start-up: the device the command line asks for, the capture and
// the options' switches.
#include "platform/options.h"
#include "platform/sound.h"
#include "game/sound/sound_game.h"
#include "shell/startup.h"

namespace {

// Per process: set once by main before the start-up.
std::unique_ptr<SoundDevice> (*g_make_real_device)() = nullptr;

}  // namespace

void SetRealSoundDevice(std::unique_ptr<SoundDevice> (*make)()) { g_make_real_device = make; }

void StartSound(const CommandLine& line) {
  std::unique_ptr<SoundDevice> device;
  if (!line.no_sound) {
    if (line.headless) device = MakeHeadlessSoundDevice();
    else if (g_make_real_device != nullptr) device = g_make_real_device();
  }
  Options().sound_present = SndInit(std::move(device), kDeviceRate) == 0 ? 1 : 0;
  if (!SoundPresent()) return;
  ApplySoundOptions();
  if (line.capture_audio) SndStartCapture(line.capture_audio->string());
}
