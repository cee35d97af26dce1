// The display layer: set-up, the locked work surface and the present.
#include "graphics/display_layer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "graphics/surface.h"
#include "platform/limits.h"
#include "platform/shutdown.h"

DrawDriver DrawDrivers[kMaxDrawDrivers];
int DrawDriverCount = 0;
int GrMode = 0, GrModeW = 0, GrModeH = 0, GrModeD = 0, GrModeLW = 0, GrModeLH = 0;
int GrState = kGrOff;
int Draw2DOn = 0;

namespace {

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
  DrawDriver& d = DrawDrivers[0];
  d = DrawDriver{};
  CopyText(d.name, "display");
  CopyText(d.description, layer.display->Describe());
  CopyText(d.device, layer.display->Describe());
  d.mode_count = 1;
  d.modes[0] = DrawMode{kScreenWidth, kScreenHeight, 16, layer.display->RefreshRate()};
  DrawDriverCount = 1;
}

// The visible window at (ScrOffX, ScrOffY) when it lies inside the work
// surface; otherwise the last one shown stays.
void ChooseWindow() {
  if (ScrOffX >= 0 && ScrOffY >= 0 && ScrOffX + GrModeW <= GrModeLW &&
      ScrOffY + GrModeH <= GrModeLH) {
    layer.rect_x = ScrOffX;
    layer.rect_y = ScrOffY;
  }
}

Frame VisibleFrame() {
  Frame frame;
  frame.pixels = WorkSurfacePixels() + static_cast<size_t>(layer.rect_y) * kSurfaceWidth + layer.rect_x;
  frame.width = GrModeW;
  frame.height = GrModeH;
  frame.pitch = kSurfaceWidth;
  return frame;
}

// A lost device: rebuild it and let the game redraw. False while it cannot.
bool Rebuild() {
  if (!layer.display->Restore()) {
    GrState = kGrLost;
    return false;
  }
  GrState = kGrRebuilt;
  if (layer.restore) layer.restore();
  GrState = kGrRunning;
  return true;
}

int ShowFrame() {
  PresentResult shown = layer.display->Present(VisibleFrame());
  if (shown == PresentResult::Lost) {
    GrState = kGrLost;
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

void SelectDisplay(std::unique_ptr<Display> display) {
  if (GrState != kGrOff) return;
  layer.display = std::move(display);
}

Display* CurrentDisplay() { return layer.display.get(); }

void FinalDrawDUMMY() {}

void SetFinalDraw(DisplayCallback hook) { layer.final_draw = hook ? hook : FinalDrawDUMMY; }

int SysInitDraw(void* /*Main*/, DisplayCallback Address) {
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
  Is555 = 0;
  // A window needs a desktop larger than the picture; any depth will do.
  int desktop_w = 0, desktop_h = 0;
  layer.display->DesktopSize(desktop_w, desktop_h);
  bool windowed = (Mode & kGrWindowed) != 0;
  if (windowed && desktop_w > 0 && (desktop_w <= W || desktop_h <= H)) windowed = false;
  if (GrState == kGrOff) {
    GrModeW = W, GrModeH = H, GrModeD = D, GrModeLW = LW, GrModeLH = LH;
    ScrOffX = ScrOffY = 0;
    layer.rect_x = layer.rect_y = 0;
  } else {
    layer.display->Close();
  }
  DisplaySettings settings;
  settings.width = W, settings.height = H, settings.windowed = windowed;
  settings.scale = layer.scale, settings.filter = layer.filter;
  layer.open_error.clear();
  if (!layer.display->Open(settings, layer.open_error)) {
    GrModeW = GrModeH = GrModeD = GrModeLW = GrModeLH = 0;
    GrMode = 0;
    GrState = kGrOff;
    return kDisplayNoBackend;
  }
  GrMode = windowed ? kGrWindowed : kGrFullScreen;
  GrState = kGrRunning;
  Draw2DOn = 1;
  SetStopRoutine(StopStep::Display, SysStopDraw);
  SysLockScreen();
  SysClearSurface();
  SysUpdateScreen(20);
  SysUpdateScreen(20);
  if (layer.restore) layer.restore();
  return kDisplayOk;
}

void SysStopDraw() {
  if (!Draw2DOn) return;
  SysUnLockScreen();
  layer.display->Close();
  Draw2DOn = 0;
  GrState = kGrOff;
  SetStopRoutine(StopStep::Display, nullptr);
}

int SysLockScreen() {
  if (GrState == kGrOff) {
    UnlockWorkSurface();
    return -1;
  }
  LockWorkSurface();
  return 0;
}

int SysUnLockScreen() {
  if (ScrPtr == nullptr) return -1;
  UnlockWorkSurface();
  return 0;
}

int SysUpdateScreen(int VSYNC) {
  if (layer.updating) return kDisplayNotShown;
  const UpdatingMark mark;
  if (GrState == kGrOff || !layer.display) return kDisplayNotShown;
  ChooseWindow();
  const bool internal = VSYNC >= kInternalPresent;
  if (GrState == kGrLost) {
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
  if (period == 0 || GrState == kGrOff) return;
  const auto since = std::chrono::steady_clock::now() - layer.last_present;
  const auto ns = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
  std::this_thread::sleep_for(std::chrono::nanoseconds(period - ns % period));
}

uint64_t SysGetVRefresh() { return RefreshPeriodNs(); }

int SysSetWindowed(bool windowed) {
  if (GrState == kGrOff || !layer.display) return kDisplaySwitchFailed;
  if (!layer.display->SetWindowed(windowed)) return kDisplaySwitchFailed;
  GrMode = layer.display->Windowed() ? kGrWindowed : kGrFullScreen;
  return kDisplayOk;
}

void SysMarkLost() {
  if (GrState != kGrOff) GrState = kGrLost;
}

void SysSetPictureScaling(int scale, ScaleFilter filter) {
  layer.scale = std::clamp(scale, 1, kMaxPictureScale);
  layer.filter = filter;
}

const std::string& SysOpenError() { return layer.open_error; }
