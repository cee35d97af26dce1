// The display over SDL2: a window (or the desktop), a renderer and one
// streaming texture in the picture's own 16-bit format.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>
#include <string>

#include "platform/sdl/sdl_backends.h"
#include "platform/sdl/sdl_local.h"

namespace {

constexpr const char* kTitle = "Rusk Dorvano";

// SDL falls back to drivers that show nothing when no window system answers;
// only a run that names one (SDL_VIDEODRIVER) wants them.
bool OnlyInvisibleDriver() {
  // A driver named in the environment is honoured even if it shows nothing.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

class SdlDisplay final : public Display {
 public:
  // Only starts SDL video; Open makes the window.
  SdlDisplay() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the engine takes SIGINT/SIGTERM itself
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_) {
      init_error_ = SDL_GetError();
    } else if (OnlyInvisibleDriver()) {
      // Shut again so that Open reports the reason instead of making a window nobody sees.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      video_ = false;
      init_error_ = "no window system (DISPLAY or WAYLAND_DISPLAY is not set)";
    }
    // Done once video is up, so the current driver is known.
    if (video_) EndOnX11ConnectionLoss();
  }
  ~SdlDisplay() override {
    Close();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const DisplaySettings& settings, std::string& error) override {
    if (!video_) {
      error = "SDL cannot start video: " + init_error_;
      return false;
    }
    // Opening an open display first releases its old window, renderer and texture.
    Close();
    settings_ = settings;
    // A scale of 0 becomes 1 and 12 becomes 8; scale 3 at 640×480 makes a 1920×1440 window.
    const int scale = std::clamp(settings.scale, 1, 8);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width * scale, settings.height * scale, flags);
    // The renderer is only tried when the window exists. Either failure takes the same error path,
    // and Close releases whatever was made.
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr || !MakeTexture()) {
      error = std::string("SDL cannot open the window: ") + SDL_GetError();
      Close();
      return false;
    }
    // The window cannot shrink below one screen pixel per picture pixel.
    SDL_SetWindowMinimumSize(window_, settings.width, settings.height);
    // With a logical size, SDL scales and letterboxes the picture to the window and maps mouse
    // coordinates back to picture pixels.
    SDL_RenderSetLogicalSize(renderer_, settings.width, settings.height);
    SDL_RenderSetIntegerScale(renderer_, settings.integer_scale ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    SDL_StartTextInput();
    // From here on, device resets and window events set the flags below.
    SDL_AddEventWatch(WatchResets, this);
    presents_ = 0;
    lost_ = false;
    // Forces the first Present to paint even if the frame matches the zeroed copy.
    stale_ = true;
    shown_.assign(static_cast<size_t>(settings.width) * settings.height, 0);
    return true;
  }

  void Close() override {
    if (window_ != nullptr) SDL_DelEventWatch(WatchResets, this);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr, renderer_ = nullptr, window_ = nullptr;
    // Close also runs from the destructor, so the pointer comes back whenever the display goes.
    SDL_ShowCursor(SDL_ENABLE);
  }

  // Checks run in order. Without a renderer the result is NotShown; a lost device or texture gives
  // Lost, the cue for Restore; a minimised or hidden window draws nothing. presents_ counts only
  // calls that reach the comparison.
  PresentResult Present(const Frame& frame) override {
    if (renderer_ == nullptr) return PresentResult::NotShown;
    if (lost_ || texture_ == nullptr) return PresentResult::Lost;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
      return PresentResult::NotShown;
    }
    ++presents_;
    // A picture that did not change is on the screen already (until the
    // window needs painting again): an idle game costs next to nothing.
    const bool same = SameAsShown(frame);
    if (same && !stale_) return PresentResult::Shown;
    stale_ = false;
    // Pitch is in pixels; a pitch of 640 gives 1280 bytes per row.
    const int bytes_per_row = frame.pitch * static_cast<int>(sizeof(uint16_t));
    if (SDL_UpdateTexture(texture_, nullptr, frame.pixels, bytes_per_row) != 0) {
      return PresentResult::Lost;
    }
    // Clearing to black fills the letterbox bars around the logical area.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return PresentResult::Shown;
  }

  // Used after Lost: it remakes the texture with the current format and filter. stale_ makes the
  // next Present upload in full. False without a renderer or when the texture cannot be made.
  bool Restore() override {
    if (renderer_ == nullptr) return false;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (!MakeTexture()) return false;
    lost_ = false;
    stale_ = true;
    return true;
  }

  bool SetWindowed(bool windowed) override {
    if (window_ == nullptr) return false;
    // A mode change needs a repaint even when the frame stays the same.
    stale_ = true;
    return SDL_SetWindowFullscreen(window_, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }

  bool Windowed() const override {
    // SDL sets the FULLSCREEN bit for desktop full screen too, so both count as not windowed; no
    // window counts as windowed.
    return window_ == nullptr || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0;
  }

  // Kept in settings_ so a texture remade by Restore gets the same filter.
  void SetFilter(ScaleFilter filter) override {
    settings_.filter = filter;
    stale_ = true;
    if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, ScaleMode());
  }

  int RefreshRate() const override {
    SDL_DisplayMode mode;
    // Without a window, display 0 is asked, and a negative (failed) index also becomes 0. 0 means
    // the rate is unknown.
    const int index = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (!video_ || SDL_GetCurrentDisplayMode(std::max(index, 0), &mode) != 0) return 0;
    return mode.refresh_rate;
  }

  void DesktopSize(int& width, int& height) const override {
    SDL_DisplayMode mode;
    width = height = 0;
    // Always the first display; 0×0 when unknown.
    if (video_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) width = mode.w, height = mode.h;
  }

  std::string Describe() const override {
    std::string text = "SDL2";
    if (const char* driver = SDL_GetCurrentVideoDriver()) text += std::string(" ") + driver;
    SDL_RendererInfo info;
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0) {
      text += std::string(", ") + info.name;
    }
    return text;
  }

  uint64_t Presents() const override { return presents_; }

 private:
  SDL_ScaleMode ScaleMode() const {
    return settings_.filter == ScaleFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  }

  bool MakeTexture() {
    // is555 picks the 15-bit layout; otherwise 5-6-5.
    const Uint32 format = settings_.is555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, settings_.width,
                                 settings_.height);
    if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, ScaleMode());
    return texture_ != nullptr;
  }

  // Compares the frame with the copy of the last one shown, and keeps it.
  bool SameAsShown(const Frame& frame) {
    // A frame larger than the kept copy is never called the same and is not kept, so it is
    // uploaded on every Present.
    if (static_cast<size_t>(frame.width) * frame.height > shown_.size()) return false;
    bool same = true;
    const size_t row_bytes = static_cast<size_t>(frame.width) * sizeof(uint16_t);
    for (int y = 0; y < frame.height; ++y) {
      const uint16_t* row = frame.pixels + static_cast<size_t>(y) * frame.pitch;
      // The copy's rows are packed at frame.width, while the frame's rows step by frame.pitch.
      // Changed rows are copied as they are found, so after the call the copy matches the frame.
      uint16_t* kept = shown_.data() + static_cast<size_t>(y) * frame.width;
      if (std::memcmp(row, kept, row_bytes) != 0) {
        std::memcpy(kept, row, row_bytes);
        same = false;
      }
    }
    return same;
  }

  // Runs on whichever thread posts the event: only atomic flags are set.
  static int WatchResets(void* self, SDL_Event* event) {
    auto* display = static_cast<SdlDisplay*>(self);
    // A lost target or device makes Present report Lost until Restore; any window event forces a
    // repaint.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
      display->lost_ = true;
    } else if (event->type == SDL_WINDOWEVENT) {
      display->stale_ = true;  // exposed, resized, moved: paint again
    }
    return 0;
  }

  // True while the video subsystem is up; Open refuses without it.
  bool video_ = false;
  std::string init_error_;
  DisplaySettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Atomic because WatchResets may set it from the thread that posts the event.
  std::atomic<bool> lost_{false};
  std::atomic<bool> stale_{true};  // the screen must be painted even if the frame is the same
  std::vector<uint16_t> shown_;    // the last frame shown, allocated at Open
  // Counts Present calls on a visible window, unchanged frames included.
  uint64_t presents_ = 0;
};

}  // namespace

std::unique_ptr<Display> MakeSdlDisplay() { return std::make_unique<SdlDisplay>(); }
