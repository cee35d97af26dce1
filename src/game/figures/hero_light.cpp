// The light rule: how bright a figure is where it stands, and the shading of
// an 8-bit picture's palette by that brightness.
#include <algorithm>
#include <cmath>

#include "game/figures/hero.h"
#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "game/walk/walk.h"
#include "graphics/image.h"
#include "platform/bytes.h"

namespace {

// One 5-6-5 field scaled by `b` (below 1), at least 1.
uint16_t ScaleField(uint16_t value, float b) {
  // Truncates toward zero, then raises the result to at least 1, so a shaded field never drops to
  // 0: value 31 at b = 0.5 gives 15, and value 1 gives 0, which becomes 1.
  auto scaled = static_cast<uint16_t>(static_cast<float>(value) * b);
  return std::max<uint16_t>(scaled, 1);
}

}  // namespace

float BrightnessAt(float x, float y, float scale) {
  const SceneTables& s = Scene();
  double nearest = kNoLightDistance;
  // Only the nearest light counts; lights do not add up.
  for (int i = 0; i < s.light_count && i < kMaxLights; ++i) {
    const Point16& l = s.light[static_cast<size_t>(i)];
    double dx = x - l.x, dy = kLightVerticalWeight * (y - l.y);
    nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
  }
  double radius = scale * kLightReach;
  double brightness = Play().brightness;
  // The radius > 0 test keeps a zero scale from dividing by zero. Example: radius 300 and nearest
  // light at 150 add 0.5 to the scene brightness.
  if (radius > 0 && nearest < radius) brightness += (radius - nearest) / radius;
  return static_cast<float>(brightness);
}

void ShadePalette(uint8_t* img8, float brightness) {
  // Brightness of 1 or more, or NaN, leaves the palette unchanged; a negative one is clamped to 0.
  if (img8 == nullptr || !(brightness < 1.0f)) return;
  float b = std::max(brightness, 0.0f);
  for (int i = 0; i < kPaletteColours; ++i) {
    uint8_t* entry = img8 + kRawHeaderBytes + 2 * i;
    uint16_t c = LoadLe16(entry);
    // Colour 0 is skipped, since the field floor of 1 would otherwise turn it non-zero.
    if (c == 0) continue;
    auto r = ScaleField(c >> 11, b), g = ScaleField((c >> 5) & 0x3F, b), bl = ScaleField(c & 0x1F, b);
    uint16_t shaded = static_cast<uint16_t>((r << 11) | (g << 5) | bl);
    StoreLe16(entry, shaded);
  }
}

float HeroScaleHere() {
  const HeroState& h = Hero();
  if (h.perspective_off) return h.scale;
  return HeroScaleAt(h.y);
}

float HeroScaleAt(float y) {
  const HeroState& h = Hero();
  // With neither his own factor nor his own horizon, the scene's scale at height y is used, times
  // 3.
  if (h.own_factor == 0 && !h.has_own_horizon) return ScaleAtPoint(0, static_cast<int>(y)) * 3.0f;
  const Perspective& scene = Scene().perspective;
  float horizon = h.has_own_horizon ? h.own_horizon : scene.horizon;
  if (h.own_factor != 0) return static_cast<float>(PerspectiveScale(y, horizon, h.own_factor, h.own_base_y));
  return static_cast<float>(PerspectiveScale(y, horizon, scene.factor, scene.reference));
}
