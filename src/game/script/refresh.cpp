// The full redraw and the scene-entry transition. The window shown is the
// work surface from (scroll X, 0), 640 x 480.
#include "game/script/refresh.h"

#include "game/host.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/limits.h"
#include "game/script/play_state.h"
#include "graphics/draw.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/surface.h"
#include "scene/scene.h"
#include "platform/timer.h"
#include "scene/scene_diagnostics.h"
#include "scene/scene_files.h"

namespace {

constexpr size_t kWindowPixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;

// The old and new pictures of the transition (per process, sized once).
std::vector<uint16_t>& Before() {
  static std::vector<uint16_t> pixels(kWindowPixels);
  return pixels;
}
std::vector<uint16_t>& After() {
  static std::vector<uint16_t> pixels(kWindowPixels);
  return pixels;
}
std::vector<uint16_t>& Mixed() {
  static std::vector<uint16_t> pixels(kWindowPixels);
  return pixels;
}

int Lerp(int a, int b, int step) { return a + (b - a) * (step + 1) / kTransitionSteps; }

// The fire frame of transition step `step` (FIR00.bm for the first), read
// from the global archive as it is shown. A frame missing or no raw picture
// shows no fire; the first of a transition is reported.
void DrawFire(int step, bool& reported) {
  char name[16];
  std::snprintf(name, sizeof name, "FIR%02d.bm", step);
  const std::optional<Bytes> bytes = ChosenSceneFiles().Load(Archive::Global, name);
  std::vector<uint16_t> img;
  std::string error = "not in the global archive";
  if (!bytes || !LoadRawImage(*bytes, img, error)) {
    if (!reported) SceneReport(Severity::Loud, name, std::string("fire frame ") + name + ": " + error);
    reported = true;
    return;
  }
  SysPutRectT(Surface().view_x + kFireX, kFireY, img[0], img[1], img[0], 0, 0, img.data() + 2);
}

void Transition() {
  SysGetRect(Surface().view_x, 0, kScreenWidth, kScreenHeight, kScreenWidth, 0, 0, Before().data());
  ShowScreen(0);
  SysGetRect(Surface().view_x, 0, kScreenWidth, kScreenHeight, kScreenWidth, 0, 0, After().data());
  bool fire = Scene().scene_number == kFireScene, fire_reported = false;
  for (int step = 0; step < kTransitionSteps; ++step) {
    for (size_t i = 0; i < kWindowPixels; ++i) Mixed()[i] = TransitionPixel(Before()[i], After()[i], step);
    SysPutRect(Surface().view_x, 0, kScreenWidth, kScreenHeight, kScreenWidth, 0, 0, Mixed().data());
    if (fire) DrawFire(step, fire_reported);
    Host().Present();
    if (Host().Pump()) break;  // closing: the fade ends and the loop ends the run as asked
    TimerDelay(fire ? kFireStepMs : kTransitionStepMs);
  }
  if (Surface().pixels) ClearRect(Surface().view_x, 0, kScreenWidth, 1, Surface().pitch, Surface().pixels);
}

}  // namespace


uint16_t TransitionPixel(uint16_t before, uint16_t after, int step) {
  int r = Lerp(before >> 11, after >> 11, step);
  int g = Lerp((before >> 5) & 63, (after >> 5) & 63, step);
  int b = Lerp(before & 31, after & 31, step);
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

void RefreshScr() {
  SceneTables& s = Scene();
  PlayState& p = Play();
  s.scroll_x = static_cast<int16_t>(s.initial_scroll);
  Surface().view_x = s.scroll_x;
  if (p.entry_transition) {
    p.entry_transition = 0;
    Transition();
  } else {
    ShowScreen(0);
  }
  p.refresh_done = 1;
}
