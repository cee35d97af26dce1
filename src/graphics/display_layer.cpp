// The display layer: set-up, the locked work surface and the present.
#include "graphics/display_layer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "graphics/surface.h"
#include "platform/limits.h"
#include "platform/shutdown.h"

namespace {

// Per-process: what the layer has set up (CurrentDisplayState).
DisplayState gr;

// Per-process: the backend and what the layer remembers between presents.
struct DisplayLayer {
  std::unique_ptr<Display> display;
  DisplayCallback restore = nullptr;           // ResChangeFn
  DisplayCallback final_draw = FinalDrawDUMMY;
  bool updating = false;
  std::string open_error;                     // why the backend did not open
  int scale = 1;
  ScaleFilter filter = ScaleFilter::Nearest;
  int rect_x = 0, rect_y = 0;                  // the last window shown
  std::chrono::steady_clock::time_point last_present{};
};

DisplayLayer layer;

// Clears the updating flag on every way out of a present.
struct UpdatingMark {
  UpdatingMark() { layer.updating = true; }
  ~UpdatingMark() { layer.updating = false; }
};

void CopyText(char* out, const std::string& text) {
  std::strncpy(out, text.c_str(), kDriverTextSize - 1);
  out[kDriverTextSize - 1] = '\0';
}

void DescribeBackend() {
  DrawDriver& d = gr.drivers[0];
  d = DrawDriver{};
  CopyText(d.name, "display");
  CopyText(d.description, layer.display->Describe());
  CopyText(d.device, layer.display->Describe());
  d.mode_count = 1;
  d.modes[0] = DrawMode{kScreenWidth, kScreenHeight, 16, layer.display->RefreshRate()};
  gr.driver_count = 1;
}

// The visible window at (Surface().view_x, Surface().view_y) when it lies inside the work
// surface; otherwise the last one shown stays.
void ChooseWindow() {
  if (Surface().view_x >= 0 && Surface().view_y >= 0 && Surface().view_x + gr.width <= gr.surface_width &&
      Surface().view_y + gr.height <= gr.surface_height) {
    layer.rect_x = Surface().view_x;
    layer.rect_y = Surface().view_y;
  }
}

Frame VisibleFrame() {
  Frame frame;
  frame.pixels = WorkSurfacePixels() + static_cast<size_t>(layer.rect_y) * kSurfaceWidth + layer.rect_x;
  frame.width = gr.width;
  frame.height = gr.height;
  frame.pitch = kSurfaceWidth;
  return frame;
}

// A lost device: rebuild it and let the game redraw. False while it cannot.
bool Rebuild() {
  if (!layer.display->Restore()) {
    gr.state = kGrLost;
    return false;
  }
  gr.state = kGrRebuilt;
  if (layer.restore) layer.restore();
  gr.state = kGrRunning;
  return true;
}

int ShowFrame() {
  PresentResult shown = layer.display->Present(VisibleFrame());
  if (shown == PresentResult::Lost) {
    gr.state = kGrLost;
    if (!Rebuild()) return kDisplayNotShown;
    shown = layer.display->Present(VisibleFrame());
  }
  if (shown != PresentResult::Shown) return kDisplayNotShown;
  layer.last_present = std::chrono::steady_clock::now();
  return kDisplayOk;
}

uint64_t RefreshPeriodNs() {
  const int rate = layer.display ? layer.display->RefreshRate() : 0;
  return rate > 0 ? kCounterFrequency / static_cast<uint64_t>(rate) : 0;
}

}  // namespace

const DisplayState& CurrentDisplayState() { return gr; }

void SelectDisplay(std::unique_ptr<Display> display) {
  if (gr.state != kGrOff) return;
  layer.display = std::move(display);
}

Display* CurrentDisplay() { return layer.display.get(); }

void FinalDrawDUMMY() {}

void SetFinalDraw(DisplayCallback hook) { layer.final_draw = hook ? hook : FinalDrawDUMMY; }

int SysInitDraw(DisplayCallback Address) {
  layer.restore = Address;
  if (!layer.display) layer.display = MakeHeadlessDisplay();
  DescribeBackend();
  layer.final_draw = FinalDrawDUMMY;
  return 0;
}

int SysInitGraphics2D(int Mode, int W, int H, int D, int LW, int LH, int /*Drv*/) {
  if (!layer.display) return kDisplayNoBackend;
  if ((Mode & (kGrWindowed | kGrFullScreen)) == 0 || D != 16) return kDisplayModeRefused;
  if (LW != kSurfaceWidth || LH != kSurfaceHeight || W <= 0 || H <= 0 || W > LW || H > LH) {
    return kDisplayModeRefused;
  }
  Surface().is555 = 0;
  // A window needs a desktop larger than the picture; any depth will do.
  int desktop_w = 0, desktop_h = 0;
  layer.display->DesktopSize(desktop_w, desktop_h);
  bool windowed = (Mode & kGrWindowed) != 0;
  if (windowed && desktop_w > 0 && (desktop_w <= W || desktop_h <= H)) windowed = false;
  if (gr.state == kGrOff) {
    gr.width = W, gr.height = H, gr.depth = D, gr.surface_width = LW, gr.surface_height = LH;
    Surface().view_x = Surface().view_y = 0;
    layer.rect_x = layer.rect_y = 0;
  } else {
    layer.display->Close();
  }
  DisplaySettings settings;
  settings.width = W, settings.height = H, settings.windowed = windowed;
  settings.scale = layer.scale, settings.filter = layer.filter;
  layer.open_error.clear();
  if (!layer.display->Open(settings, layer.open_error)) {
    gr.width = gr.height = gr.depth = gr.surface_width = gr.surface_height = 0;
    gr.mode = 0;
    gr.state = kGrOff;
    return kDisplayNoBackend;
  }
  gr.mode = windowed ? kGrWindowed : kGrFullScreen;
  gr.state = kGrRunning;
  gr.picture_on = true;
  SetStopRoutine(StopStep::Display, SysStopDraw);
  SysLockScreen();
  SysClearSurface();
  SysUpdateScreen(20);
  SysUpdateScreen(20);
  if (layer.restore) layer.restore();
  return kDisplayOk;
}

void SysStopDraw() {
  if (!gr.picture_on) return;
  SysUnLockScreen();
  layer.display->Close();
  gr.picture_on = false;
  gr.state = kGrOff;
  SetStopRoutine(StopStep::Display, nullptr);
}

int SysLockScreen() {
  if (gr.state == kGrOff) {
    UnlockWorkSurface();
    return -1;
  }
  LockWorkSurface();
  return 0;
}

int SysUnLockScreen() {
  if (Surface().pixels == nullptr) return -1;
  UnlockWorkSurface();
  return 0;
}

int SysUpdateScreen(int VSYNC) {
  if (layer.updating) return kDisplayNotShown;
  const UpdatingMark mark;
  if (gr.state == kGrOff || !layer.display) return kDisplayNotShown;
  ChooseWindow();
  const bool internal = VSYNC >= kInternalPresent;
  if (gr.state == kGrLost) {
    if (internal || !Rebuild()) return kDisplayNotShown;
  }
  if (VSYNC != 0 && !internal) SysWaitForVSync();
  const int result = ShowFrame();
  if (result == kDisplayOk && !internal) layer.final_draw();
  return result;
}

bool SysUpdating() { return layer.updating; }

void SysClearSurface() {
  std::fill_n(WorkSurfacePixels(), static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight, uint16_t{0});
}

void SysWaitForVSync() {
  const uint64_t period = RefreshPeriodNs();
  if (period == 0 || gr.state == kGrOff) return;
  const auto since = std::chrono::steady_clock::now() - layer.last_present;
  const auto ns = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
  std::this_thread::sleep_for(std::chrono::nanoseconds(period - ns % period));
}

uint64_t SysGetVRefresh() { return RefreshPeriodNs(); }

int SysSetWindowed(bool windowed) {
  if (gr.state == kGrOff || !layer.display) return kDisplaySwitchFailed;
  if (!layer.display->SetWindowed(windowed)) return kDisplaySwitchFailed;
  gr.mode = layer.display->Windowed() ? kGrWindowed : kGrFullScreen;
  return kDisplayOk;
}

void SysMarkLost() {
  if (gr.state != kGrOff) gr.state = kGrLost;
}

void SysSetPictureScaling(int scale, ScaleFilter filter) {
  layer.scale = std::clamp(scale, 1, kMaxPictureScale);
  layer.filter = filter;
}

const std::string& SysOpenError() { return layer.open_error; }
