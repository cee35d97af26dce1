#pragma once
// The display backend: where the game's picture is shown. A window (or the
// whole desktop) over SDL2, or nothing at all in a headless run. The display
// layer (graphics/display_layer.h) keeps the work surface in the engine's own
// memory and hands each frame's visible 640 x 480 window of it to Present.
#include <cstdint>
#include <memory>
#include <string>

// How the picture is enlarged to the window.
enum class ScaleFilter : uint8_t { Nearest, Linear };

struct DisplaySettings {
  int width = 640, height = 480;  // the picture
  bool windowed = true;           // else full screen on the desktop's own mode
  int scale = 1;                  // the window's first size, in picture sizes (1..8)
  ScaleFilter filter = ScaleFilter::Nearest;
  bool integer_scale = true;      // only whole multiples, centred and letter-boxed
  bool is555 = false;             // the picture's pixels are 5-5-5, else 5-6-5
};

// One frame: `height` rows of `width` 16-bit pixels, `pitch` pixels apart.
struct Frame {
  const uint16_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

enum class PresentResult : uint8_t {
  Shown,     // on the screen
  NotShown,  // nothing could be shown this time (hidden, minimised); try later
  Lost,      // the device lost what it held: Restore, then present again
};

class Display {
 public:
  virtual ~Display() = default;

  // Opens the window or takes the desktop. False with `error` when there is
  // no display (the caller says so and stops).
  virtual bool Open(const DisplaySettings& settings, std::string& error) = 0;
  // Closes everything; the desktop is as it was. Idempotent.
  virtual void Close() = 0;
  // Shows one frame; never allocates.
  virtual PresentResult Present(const Frame& frame) = 0;
  // Rebuilds what a lost device took (texture, renderer); false when it cannot yet.
  virtual bool Restore() = 0;

  // Switches between window and full screen; false when the switch failed
  // (the mode stays as it was).
  virtual bool SetWindowed(bool windowed) = 0;
  virtual bool Windowed() const = 0;
  virtual void SetFilter(ScaleFilter filter) = 0;

  // The display's refresh rate in Hz as it reports it; 0 when unknown.
  virtual int RefreshRate() const = 0;
  // The desktop's size (0, 0 when unknown); a window needs more than the picture.
  virtual void DesktopSize(int& width, int& height) const = 0;
  // A short name of the backend and its renderer, for the driver table.
  virtual std::string Describe() const = 0;

  // Frames shown since Open.
  virtual uint64_t Presents() const = 0;
};

// The headless display: counts presents and, when `hash` is set, keeps an
// FNV-1a hash of the last frame shown. Never fails to open.
std::unique_ptr<Display> MakeHeadlessDisplay(bool hash = false);
// The hash of the last frame a headless display showed (0 before any, or
// when the display was not asked to hash, or is not headless).
uint64_t HeadlessFrameHash(const Display& display);

// 64-bit FNV-1a over a frame's pixels, row by row (little-endian bytes).
uint64_t HashFrame(const Frame& frame);
