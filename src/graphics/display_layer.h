#pragma once
// The display layer: sets up the picture (a 640 x 480 view of the 1024 x 480
// work surface) on the chosen display backend, keeps the work surface locked
// between frames so that drawing writes straight into its memory, and shows
// the visible window of it once per frame. It notices a lost device and
// rebuilds it, calling the restore function so the game can redraw.
//
// The work surface is the engine's own memory (graphics/surface.h); the
// backend (platform/display.h) only receives each frame. Pixels are 5-6-5.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "graphics/limits.h"
#include "graphics/text.h"
#include "platform/display.h"

// Called when the picture's contents were lost and rebuilt (ResChangeFn), and
// after every successful ordinary present (the final-draw hook).
using DisplayCallback = void (*)();

// GrMode flags.
inline constexpr int kGrWindowed = 1;
inline constexpr int kGrFullScreen = 2;

// GrState values.
inline constexpr int kGrOff = 0;
inline constexpr int kGrRunning = 1;
inline constexpr int kGrLost = 100;      // rebuild at the next present
inline constexpr int kGrRebuilt = 101;   // rebuilt a moment ago

// The display layer's own results (SysUpdateScreen, SysInitGraphics2D, ...);
// GetDXError gives their texts.
enum DisplayError : int {
  kDisplayOk = 0,
  kDisplayNotShown = 1,        // nothing could be shown this time
  kDisplayNoBackend = -1,      // no display backend, or it could not open
  kDisplayModeRefused = -2,    // a mode this layer does not offer
  kDisplayNotLocked = -3,      // the work surface is not locked
  kDisplayLostDevice = -4,     // the device was lost and could not be rebuilt yet
  kDisplaySwitchFailed = -5,   // window / full screen switch refused
};

// One mode of a driver record.
struct DrawMode {
  int width = 0, height = 0, bits = 0, refresh = 0;
};

// A display driver as the layer found it: the backend in use.
struct DrawDriver {
  char name[kDriverTextSize] = {};
  char description[kDriverTextSize] = {};
  char device[kDriverTextSize] = {};
  int mode_count = 0;
  DrawMode modes[kMaxDrawModes] = {};
};

// Per-process display state, written only by this layer (main thread).
struct DisplayState {
  // The driver table, filled by SysInitDraw.
  DrawDriver drivers[kMaxDrawDrivers];
  int driver_count = 0;
  int mode = 0;  // GrMode: kGrWindowed or kGrFullScreen, 0 while off
  // The visible picture (GrModeW, GrModeH, GrModeD) and the work surface
  // (GrModeLW, GrModeLH).
  int width = 0, height = 0, depth = 0;
  int surface_width = 0, surface_height = 0;
  int state = kGrOff;        // GrState: kGrOff, kGrRunning, kGrLost, kGrRebuilt
  bool picture_on = false;   // Draw2DOn: set once the picture exists, cleared by SysStopDraw
};
const DisplayState& CurrentDisplayState();

// Chooses the backend for the next SysInitDraw (only while the layer is off).
// Without a call a headless display is used.
void SelectDisplay(std::unique_ptr<Display> display);
// The backend in use (null before SelectDisplay or SysInitDraw).
Display* CurrentDisplay();

// Remembers the restore function and describes the backend in the driver
// table; 0, or -1 when there is no backend.
int SysInitDraw(DisplayCallback Address);
// Sets up the picture: Mode 1 windowed or 2 full screen, W x H visible,
// D bits per pixel (16), LW x LH the work surface. A window that the desktop
// cannot hold with room to spare becomes full screen. 0; -1 when the backend
// cannot open (nothing is left half-built); -2 for a mode this layer does not
// offer.
int SysInitGraphics2D(int Mode, int W, int H, int D, int LW, int LH, int Drv);
// Why the backend refused to open at the last SysInitGraphics2D (empty otherwise).
const std::string& SysOpenError();
// Releases everything and gives the desktop back.
void SysStopDraw();
// Publishes Surface().pixels / Surface().pitch over the work surface: 0, or -1 when not set up.
int SysLockScreen();
// Withdraws them: 0, or -1 when not locked.
int SysUnLockScreen();
// Shows the visible window at (Surface().view_x, Surface().view_y); an offset that would read
// outside the work surface shows the previous window again. VSYNC 10 or more:
// an internal present (no rebuild, no final-draw hook). 0 shown; 1 nothing
// could be shown; a negative DisplayError.
int SysUpdateScreen(int VSYNC);
// True while SysUpdateScreen runs (a present never starts inside another).
bool SysUpdating();
// Fills the work surface with colour 0.
void SysClearSurface();
// Waits (sleeping, never spinning) until the display's next refresh begins.
void SysWaitForVSync();
// One display refresh in counter units (kCounterFrequency per second); 0 when
// the display does not report its rate.
uint64_t SysGetVRefresh();
// Debug text in yellow at (X, Y) of the visible window, in the game's small
// font (large when X is above 10000, which is then subtracted); clipped to the
// work surface. ClrSysText first clears 10 pixels per character by 15 rows.
void SysText(int X, int Y, int mask, const char* format, std::initializer_list<TextArg> args = {});
void ClrSysText(int X, int Y, int mask, const char* format,
                std::initializer_list<TextArg> args = {});
// The raw pixel of a colour given as 0x00BBGGRR on the picture.
uint32_t ConvertGDIColor(int Driver, uint32_t dwGDIColor);
// The text of a display layer result ("Unknown Error." for any other value);
// with ShowWindow non-zero also shows it in a box.
const char* GetDXError(int hr, int ShowWindow);

// The final-draw hook (FinalDrawDUMMY, doing nothing, by default).
void SetFinalDraw(DisplayCallback hook);
void FinalDrawDUMMY();

// Switches between window and full screen while running: 0, or -5 when the
// backend refused (the mode stays).
int SysSetWindowed(bool windowed);
// How the next SysInitGraphics2D enlarges the picture: the window's first
// size in picture sizes (1..8) and the filter.
void SysSetPictureScaling(int scale, ScaleFilter filter);
// Marks the device lost (the backend reported a reset); the next present rebuilds.
void SysMarkLost();
