// The sound device over SDL2 audio: 16-bit stereo at the asked rate, the
// mixer called from SDL's audio thread. SDL converts when the hardware
// wants another format.
#include <SDL.h>

#include "platform/crash.h"
#include "platform/limits.h"
#include "platform/sound_device.h"

namespace {

class SdlSoundDevice final : public SoundDevice {
 public:
  ~SdlSoundDevice() override { Close(); }

  bool Open(int rate, SoundRender render, void* user) override {
    Close();
    if (render == nullptr) return Fail("no mixer");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(SDL_GetError());
    render_ = render, user_ = user;
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kSdlDeviceFrames;
    want.callback = Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
      const std::string why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return Fail(why);
    }
    buffer_frames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Close() override {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void CatchUp() override {}
  int BufferFrames() const override { return buffer_frames_; }
  const std::string& Error() const override { return error_; }
  bool RendersInLine() const override { return false; }

 private:
  static void SDLCALL Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlSoundDevice*>(user);
    PrepareThreadForCrashes();  // SDL's thread: once, on its first call
    self->render_(reinterpret_cast<int16_t*>(stream), bytes / 4, self->user_);
  }

  bool Fail(std::string why) {
    error_ = "SDL audio: " + why;
    return false;
  }

  SDL_AudioDeviceID device_ = 0;
  SoundRender render_ = nullptr;
  void* user_ = nullptr;
  int buffer_frames_ = kSdlDeviceFrames;
  std::string error_;
};

}  // namespace

std::unique_ptr<SoundDevice> MakeSdlSoundDevice() { return std::make_unique<SdlSoundDevice>(); }
