#pragma once
// The sound device: where the mixer's frames go. 16-bit signed stereo,
// interleaved left then right, at the rate given to Open (the sound layer
// passes 44100).
//
// SDL: an audio device that calls `render` from its own thread whenever it
// needs frames.
// Headless: no device. The frames are pulled by time: CatchUp renders every
// 5 ms tick of the clock (platform/timer.h) that has passed since the last
// call, each tick exactly rate × 5 / 1000 frames with the remainder carried
// (220 or 221 at 44100), so no frame is gained or lost over a long run. The
// sound layer catches the device up before each change and each question,
// so in headless runs every sound starts and ends on the tick it is asked.
#include <cstdint>
#include <memory>
#include <string>

// Fills `frames` stereo frames at `out`. Must not allocate or block for long.
using SoundRender = void (*)(int16_t* out, int frames, void* user);

// Time in nanoseconds (the headless device's pull); the timer service's
// ReadSysCounter by default.
using SoundTimeSource = uint64_t (*)();

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // Starts pulling frames through `render`. False, with Error() saying why,
  // when there is no device.
  virtual bool Open(int rate, SoundRender render, void* user) = 0;
  // Stops pulling; once it returns, `render` is not running and will not run
  // again. Idempotent.
  virtual void Close() = 0;
  // Headless: renders the ticks that have passed. SDL: nothing.
  virtual void CatchUp() = 0;
  // Frames the device asks for at a time (the latency of a change).
  virtual int BufferFrames() const = 0;
  virtual const std::string& Error() const = 0;
  // True when `render` runs on the threads that call CatchUp (headless), so
  // it may take its time (the capture writes its file there).
  virtual bool RendersInLine() const = 0;
};

// The device pulled by the clock; `now` null takes ReadSysCounter.
std::unique_ptr<SoundDevice> MakeHeadlessSoundDevice(SoundTimeSource now = nullptr);
// The SDL2 audio device (in rd_platform_sdl).
std::unique_ptr<SoundDevice> MakeSdlSoundDevice();
