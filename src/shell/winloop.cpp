// The message loop, the window procedure and the time-gated present.
#include "shell/winloop.h"

#include <cstdio>

#include "graphics/display_layer.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "platform/config.h"
#include "platform/crash.h"
#include "platform/input.h"
#include "platform/journal.h"
#include "platform/limits.h"
#include "platform/modal_pause.h"
#include "platform/timer.h"

namespace {

constexpr int kFallbackRate = 120;   // Hz when the display does not say
constexpr int kMaxRate = 400;
constexpr int kUsageF12 = 69;
constexpr int kUsageReturn = 40;
constexpr int kUsageLeftAlt = 226;
constexpr int kUsageRightAlt = 230;
constexpr int kUsageKeypadEnter = 88;

// Per-process: from StartWindowLoop to StopWindowLoop.
struct WindowLoop {
  std::unique_ptr<WindowEvents> events;
  WindowLoopOptions options;
  JournalWriter journal;
  std::unique_ptr<JournalReplay> replay;
  uint64_t start_ns = 0;
  bool close = false, in_loop = false;
  bool active = true, reactivation_pending = false, mode_changed = false;
  bool alt_down = false;
  int refresh_rate = kFallbackRate;
  uint64_t period = 0, last_flip = 0;  // counter units
  int flip_counter = 0;
  uint64_t presents_at_start = 0;      // the display's count when the loop started
  bool picture_changed = true;         // composed or scrolled since the last present
  int shown_offset = -1;               // the view offset of the last present
  std::vector<InputEvent> pumped;      // reused every pass
};

WindowLoop loop;

// A replay ends the run a little after its last event, so the input update
// has taken it.
constexpr uint32_t kReplayTailMs = 2 * kInputPollMs;

// Alt+Enter: window <-> full screen, remembered in "InWindow".
void ToggleWindowed() {
  Display* display = CurrentDisplay();
  if (display == nullptr) return;
  const bool windowed = !display->Windowed();
  if (SysSetWindowed(windowed) != kDisplayOk) {
    std::fprintf(stderr, "rusk: %s\n", GetDXError(kDisplaySwitchFailed, 0));
    return;
  }
  WriteConfigValue(kMainSection, "InWindow", windowed ? "1" : "0");
  loop.mode_changed = true;
}

void SaveScreenshotKey() {
  std::string error;
  const std::filesystem::path folder = loop.options.screenshot_folder.empty()
                                           ? DefaultScreenshotFolder()
                                           : loop.options.screenshot_folder;
  const std::filesystem::path saved = SavePlayerScreenshot(folder, error);
  if (saved.empty()) {
    std::fprintf(stderr, "rusk: %s\n", error.c_str());
  } else {
    std::printf("rusk: screenshot saved to %s\n", saved.c_str());
  }
}

// The keys the window itself takes; true when the game must not see it.
bool WindowKey(const InputEvent& e) {
  if (e.a == kUsageLeftAlt || e.a == kUsageRightAlt) {
    loop.alt_down = e.kind == InputEventKind::KeyDown;
    return false;
  }
  if (e.kind != InputEventKind::KeyDown) return false;
  if (e.a == kUsageF12) {
    SaveScreenshotKey();
    return true;
  }
  if ((e.a == kUsageReturn || e.a == kUsageKeypadEnter) && loop.alt_down) {
    ToggleWindowed();
    return true;
  }
  return false;
}

void TakeEvents(uint32_t now) {
  loop.pumped.clear();
  if (loop.events) loop.events->Pump(now, loop.pumped);
  if (loop.replay) {
    // The devices are replaced; only a request to close the window stays.
    std::erase_if(loop.pumped, [](const InputEvent& e) { return e.kind != InputEventKind::Quit; });
    loop.replay->TakeDue(now, loop.pumped);
  }
}

void ResumeIfReactivated() {
  if (!loop.reactivation_pending || !loop.active) return;
  loop.reactivation_pending = false;
  if (CurrentDisplayState().state == kGrLost) SysUpdateScreen(0);  // rebuilds and redraws first
  ResumeFrom(PauseReason::Focus);
  loop.mode_changed = true;
}

// Something was composed or the view moved since the last present, or the
// window must be painted again.
bool PictureChanged() {
  if (TakeScreenChanged() || Surface().view_x != loop.shown_offset) loop.picture_changed = true;
  return loop.picture_changed || loop.mode_changed;
}

// The message loop's present: a picture that did not change since the last
// one shown is not sent again (a standing game costs next to nothing).
void Present() {
  if (loop.active) {
    if (!PictureChanged()) return;
    const uint64_t flipped = loop.last_flip;
    UpdateFrame();
    if (loop.last_flip != flipped) {
      loop.picture_changed = false;
      loop.shown_offset = Surface().view_x;
    }
  } else if (loop.mode_changed && CurrentDisplayState().mode == kGrWindowed) {
    // An inactive window still shows its picture when it must be painted.
    if (SysUpdateScreen(0) == kDisplayOk) loop.mode_changed = false;
  }
}

}  // namespace

int RoundRefreshRate(int hz) {
  if (hz > kMaxRate) return kFallbackRate;
  const int rounded = hz - hz % 5;
  return rounded < 5 ? kFallbackRate : rounded;
}

bool StartWindowLoop(std::unique_ptr<WindowEvents> events, WindowLoopOptions options,
                     std::string& error) {
  loop.events = std::move(events);
  loop.close = loop.in_loop = loop.reactivation_pending = loop.mode_changed = loop.alt_down = false;
  loop.active = true;
  loop.replay.reset();
  if (options.replay) loop.replay = std::make_unique<JournalReplay>(std::move(*options.replay));
  options.replay.reset();
  loop.options = std::move(options);
  loop.start_ns = ReadSysCounter();
  loop.presents_at_start = CurrentDisplay() ? CurrentDisplay()->Presents() : 0;
  loop.picture_changed = true;
  loop.shown_offset = -1;
  if (loop.options.record) {
    if (!loop.journal.Open(*loop.options.record, error)) return false;
    NoteCrashRecording(loop.journal.WritingTo());  // a crash's bundle takes it as it stands
  }
  InitFrame();
  return true;
}

bool StopWindowLoop(std::string& error) {
  const bool written = loop.journal.Finish(error);
  NoteCrashRecording({});
  if (PausedFor(PauseReason::Focus)) ResumeFrom(PauseReason::Focus);
  loop.events.reset();
  loop.replay.reset();
  return written;
}

uint32_t LoopTimeMs() {
  return static_cast<uint32_t>((ReadSysCounter() - loop.start_ns) / (kCounterFrequency / 1000));
}

int WinLoop() {
  if (loop.close || loop.in_loop) return loop.close ? 1 : 0;
  loop.in_loop = true;
  const uint32_t now = LoopTimeMs();
  TakeEvents(now);
  for (const InputEvent& e : loop.pumped) {
    loop.journal.Add(e);
    if (const std::string line = FormatJournalEvent(e); !line.empty()) NoteCrashJournalLine(line);
    HandleWindowEvent(e);
  }
  if (loop.replay && loop.replay->Finished() && now >= loop.replay->LastTime() + kReplayTailMs) {
    loop.close = true;
  }
  Present();
  ResumeIfReactivated();
  if (loop.options.end_after_first_present && CurrentDisplay() &&
      CurrentDisplay()->Presents() > loop.presents_at_start) {
    loop.close = true;
  }
  loop.in_loop = false;
  return loop.close ? 1 : 0;
}

void HandleWindowEvent(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::Quit:
      loop.close = true;
      break;
    case InputEventKind::FocusLost:
      if (!loop.active) break;
      loop.active = false;
      loop.alt_down = false;
      PauseFor(PauseReason::Focus);
      break;
    case InputEventKind::FocusGained:
      if (loop.active) break;
      loop.active = true;
      loop.reactivation_pending = true;  // resumed by WinLoop, after the display
      break;
    case InputEventKind::Exposed:
      loop.mode_changed = true;
      break;
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      if (!WindowKey(e)) PostInputEvent(e);
      break;
    default:
      PostInputEvent(e);
      break;
  }
}

void InitFrame() {
  const uint64_t counts = SysGetVRefresh();
  const int reported = counts > 0 ? static_cast<int>((kCounterFrequency + counts / 2) / counts) : 0;
  loop.refresh_rate = RoundRefreshRate(reported);
  loop.period = kCounterFrequency / static_cast<uint64_t>(loop.refresh_rate);
  loop.last_flip = ReadCpuCounter();
}

void InitGraphicFn() {
  InitFrame();
  loop.mode_changed = true;
}

int UpdateFrame() {
  if (SysUpdating()) return 1;
  const uint64_t now = ReadCpuCounter();
  if (now - loop.last_flip <= loop.period && !loop.mode_changed) return 0;
  int result = SysUpdateScreen(0);
  loop.last_flip = now;
  loop.flip_counter = loop.flip_counter >= loop.refresh_rate ? 0 : loop.flip_counter + 1;
  if (result != kDisplayOk && loop.mode_changed) result = SysUpdateScreen(0);
  if (result == kDisplayOk) loop.mode_changed = false;
  return result;
}

int RefreshRate() { return loop.refresh_rate; }
bool WindowActive() { return loop.active; }
bool CloseRequested() { return loop.close; }
void RequestClose() { loop.close = true; }
