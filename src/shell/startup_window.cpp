// The window part of a run: input, the display and the message loop started
// in order, a picture shown until the run ends; EndProcess stops them.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "graphics/display_layer.h"
#include "graphics/screenshot.h"
#include "graphics/surface.h"
#include "graphics/text.h"
#include "platform/input.h"
#include "platform/journal.h"
#include "platform/limits.h"
#include "platform/timer.h"
#include "shell/crash_setup.h"
#include "shell/startup.h"
#include "shell/winloop.h"
#include "version.h"

namespace {

void LoadStartFont(const std::filesystem::path& folder) {
  std::ifstream in(folder / "FONT0.FNT", std::ios::binary);
  // Without the font file nothing is loaded, and the start picture is still drawn.
  if (!in) return;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  LoadFont(0, bytes);
}

// Until the game session runs: colour bars and the version on the work surface.
void DrawStartPicture(const std::filesystem::path& font_dir) {
  // Without a work surface nothing is drawn.
  if (Surface().pixels == nullptr) return;
  SysClearSurface();
  constexpr uint16_t kBars[] = {0xFFFF, 0xFFE0, 0x07FF, 0x07E0, 0xF81F, 0xF800, 0x001F, 0x0000};
  constexpr int kBarTop = 300, kBarBottom = 420;
  for (int y = kBarTop; y < kBarBottom; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // x * 8 / kScreenWidth splits each row into eight equal bands, giving index 0 at the left
      // edge and 7 at x = kScreenWidth - 1.
      Surface().pixels[y * Surface().pitch + x] = ScreenColor(kBars[x * 8 / kScreenWidth]);
    }
  }
  LoadStartFont(font_dir);
  PrintText(40, 120, 247, 0xFFFF, Surface().pitch, kSurfaceHeight, 0, Surface().pixels, "Rusk Dorvano %s",
            RD_VERSION);
}

bool StartLoop(const CommandLine& line, std::unique_ptr<WindowEvents> events, bool headless,
               bool has_body) {
  WindowLoopOptions options;
  std::string error;
  if (line.replay) {
    std::vector<InputEvent> replay;
    // An unreadable journal ends the run before the loop starts, and RunWindow returns 1.
    if (!ReadJournal(*line.replay, replay, error)) {
      std::fprintf(stderr, "rusk: %s\n", error.c_str());
      return false;
    }
    options.replay = std::move(replay);
  }
  options.record = line.record;
  // A headless start picture with no journal ends after its first present; a
  // session ends by its own frame count or request.
  options.end_after_first_present = headless && !line.replay && !has_body;
  if (!StartWindowLoop(std::move(events), std::move(options), error)) {
    std::fprintf(stderr, "rusk: %s\n", error.c_str());
    return false;
  }
  return true;
}

void RunUntilClosed() {
  while (!CloseRequested()) {
    // While the timers run, TimerDelay calls WinLoop on each tick; without them the loop is polled
    // directly every kTickMs milliseconds.
    if (TimersRunning()) {
      TimerDelay(1000);  // WinLoop runs on every tick of the wait
    } else {
      WinLoop();
      std::this_thread::sleep_for(std::chrono::milliseconds(kTickMs));
    }
  }
}

bool EndRun(const CommandLine& line, bool headless) {
  bool ok = true;
  std::string error;
  // A failed screenshot sets ok to false, but the window loop is still stopped.
  if (line.screenshot && !WriteScreenshot(line.screenshot->string(), error)) {
    std::fprintf(stderr, "rusk: %s\n", error.c_str());
    ok = false;
  }
  if (headless && CurrentDisplay()) {
    // Headless runs print the present count and a hash of the last frame so runs can be compared.
    std::printf("rusk: %llu presents, last frame %016llx\n",
                static_cast<unsigned long long>(CurrentDisplay()->Presents()),
                static_cast<unsigned long long>(HeadlessFrameHash(*CurrentDisplay())));
  }
  if (!StopWindowLoop(error)) {
    std::fprintf(stderr, "rusk: %s\n", error.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace

int RunWindow(const StartupSettings& settings, const CommandLine& line,
              const PlatformBackends& backends, const std::function<int()>& body) {
  // Empty backends make the run headless even without --headless.
  const bool headless = settings.headless || !backends.display;
  SelectDisplay(headless ? MakeHeadlessDisplay(true) : backends.display());
  std::unique_ptr<WindowEvents> events =
      headless ? MakeHeadlessWindowEvents() : backends.events();
  if (!headless && backends.message_boxes) SelectMessageBoxes(backends.message_boxes());
  // The last crash report is shown only when there is a real window.
  if (!headless) ShowLastCrashReport();
  InstallQuitSignals();

  InitInput(WinLoop);
  InitKeyboard();
  InitMouse(0, 0, 0, 0, 0, 0);
  SysInitDraw(InitGraphicFn);
  SysSetPictureScaling(settings.scale, settings.filter);
  const int mode = settings.windowed ? kGrWindowed : kGrFullScreen;
  if (SysInitGraphics2D(mode, kScreenWidth, kScreenHeight, 16, kSurfaceWidth, kSurfaceHeight, 0) !=
      kDisplayOk) {
    std::fprintf(stderr, "rusk: no display is available (%s); --headless runs without a window\n",
                 SysOpenError().c_str());
    // A display failure returns 1 before input is recorded or replayed and before the body runs.
    return 1;
  }
  if (!StartLoop(line, std::move(events), headless, static_cast<bool>(body))) {
    return 1;
  }
  int body_code = 0;
  if (body) {
    body_code = body();
  } else {
    DrawStartPicture(backends.font_dir);
    RunUntilClosed();
  }
  const bool ended_well = EndRun(line, headless);
  SetFinalDraw(nullptr);
  SelectMessageBoxes(nullptr);
  // A failure while ending replaces the body's exit code with 1; otherwise the body's code is
  // returned.
  return ended_well ? body_code : 1;
}
