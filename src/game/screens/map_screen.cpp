// The map: a framed picture of the country with the marker of the hero's
// part of it pulsing, until M or Escape.
#include <algorithm>
#include <array>
#include <cstdio>

#include "graphics/image.h"
#include "platform/input.h"
#include "platform/timer.h"
#include "scene/scene.h"
#include "game/screens/screens_local.h"
#include "game/session/session.h"

namespace screens_internal {
namespace {

constexpr uint16_t kFrameColour = 0x4208;  // dark grey border
constexpr uint16_t kFrameInside = 0x0841;  // nearly black behind the map
// The marker loop multiplies elapsed timer ticks by this to get the milliseconds that
// MapMarkerFrame expects.
constexpr int kMsPerTick = 5;

// The marker of a map location: its frames' prefix and place in the view.
struct Marker {
  const char* prefix;
  int x, y;
};
// Locations 1, 2 and 3.
constexpr std::array<Marker, 3> kMarkers = {{{"rusk", 369, 261}, {"stad", 182, 175}, {"haf0", 434, 100}}};

// The map is centred in a frame of kMapFrame size, and a map wider than the frame shows only its
// middle. For example, w = 400 and mw = 300 give left = 50, so x = 50 reads map column 0. The
// outer two pixels keep kFrameColour. Map pixels of 0 and all space beside the map become
// kFrameInside, so the picture has no transparent holes inside the border. A map with fewer than
// two entries gives mw = mh = 0, and the whole inside is kFrameInside.
std::vector<uint16_t> FramedMap(const std::vector<uint16_t>& map) {
  const int w = kMapFrameX2 - kMapFrameX1, h = kMapFrameY2 - kMapFrameY1;
  std::vector<uint16_t> pic(2 + static_cast<size_t>(w) * h, kFrameColour);
  pic[0] = static_cast<uint16_t>(w);
  pic[1] = static_cast<uint16_t>(h);
  const int mw = map.size() >= 2 ? map[0] : 0, mh = map.size() >= 2 ? map[1] : 0;
  const int left = (w - mw) / 2, top = (h - mh) / 2;
  for (int y = 2; y < h - 2; ++y)
    for (int x = 2; x < w - 2; ++x) {
      const int mx = x - left, my = y - top;
      const bool on_map = mx >= 0 && my >= 0 && mx < mw && my < mh;
      const uint16_t p = on_map ? map[2 + static_cast<size_t>(my) * mw + mx] : 0;
      pic[2 + static_cast<size_t>(y) * w + x] = p ? p : kFrameInside;
    }
  return pic;
}

// The picture reduced by `factor`, nearest pixel.
std::vector<uint16_t> Scaled(const std::vector<uint16_t>& src, float factor) {
  if (src.size() < 2) return {};
  const int w = src[0], h = src[1];
  // The new size is rounded and never below 1. For example, w = 100 at 0.5 gives 50, and w = 1 at
  // 0.3 gives 0.8, which truncates to 0 and is raised to 1.
  const int nw = std::max(1, static_cast<int>(w * factor + 0.5f)), nh = std::max(1, static_cast<int>(h * factor + 0.5f));
  std::vector<uint16_t> out(2 + static_cast<size_t>(nw) * nh);
  out[0] = static_cast<uint16_t>(nw);
  out[1] = static_cast<uint16_t>(nh);
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x) out[2 + static_cast<size_t>(y) * nw + x] = src[2 + static_cast<size_t>(y * h / nh) * w + x * w / nw];
  return out;
}

std::array<std::vector<uint16_t>, kMapMarkerFrames> MarkerFrames(const Marker& m) {
  std::array<std::vector<uint16_t>, kMapMarkerFrames> frames;
  for (int i = 0; i < kMapMarkerFrames; ++i) {
    char name[16];
    // Frame i of a marker is named by the prefix and a two-digit index, starting at
    // "<prefix>00.bm".
    std::snprintf(name, sizeof name, "%s%02d.bm", m.prefix, i);
    frames[static_cast<size_t>(i)] = Scaled(LoadScreenPicture(name), kMapMarkerScale);
  }
  return frames;
}

bool CloseKey() {
  // Both keys are read every frame, and either one being down closes the map.
  const bool m = DwScanKey(kKeyM) != 0;
  const bool escape = DwScanKey(kKeyEscape) != 0;
  return m || escape;
}

}  // namespace

void RunMapScreen() {
  // Declared first, so it is destroyed last, after both sprites are dropped.
  ModalPause pause(false);
  const int scroll = Scene().scroll_x;
  const std::vector<uint16_t> framed = FramedMap(LoadScreenPicture("MAP2.BM"));
  int16_t frame_sprite = -1, marker_sprite = -1;
  ShowPicture(ScreenSprite(frame_sprite, kScreenDepth), scroll + kMapFrameX1, kMapFrameY1, framed);
  const int location = MapLocationNow();
  const bool has_marker = location >= 1 && location <= static_cast<int>(kMarkers.size());
  const Marker marker = has_marker ? kMarkers[static_cast<size_t>(location - 1)] : Marker{"", 0, 0};
  // Without a known location the frames stay empty and are never shown, because every use checks
  // has_marker.
  const auto frames = has_marker ? MarkerFrames(marker) : std::array<std::vector<uint16_t>, kMapMarkerFrames>{};
  ScreenSprite(marker_sprite, kScreenDepth + 1);
  const uint32_t start = TimerTicks();
  int shown = -1;
  for (;;) {
    const int frame = MapMarkerFrame((TimerTicks() - start) * kMsPerTick);
    // The marker picture is sent again only when the frame index changes, not on every loop pass.
    if (has_marker && frame != shown) {
      ShowPicture(marker_sprite, scroll + marker.x, marker.y, frames[static_cast<size_t>(frame)]);
      shown = frame;
    }
    const ScreenPoint pointer = ViewPointer();
    DrawScreenPointer(pointer.x, pointer.y);
    // A false ModalFrame also ends the screen, the same as a close key.
    if (CloseKey() || !ModalFrame()) break;
  }
  // Frames keep running while M is still down, so the press that closed the map has been released
  // before control returns.
  while ((ScanKey(kKeyM) & 0x80) && ModalFrame()) {
  }
  DropScreenSprite(marker_sprite);
  DropScreenSprite(frame_sprite);
}

}  // namespace screens_internal

// The frame index counts whole kMapMarkerFrameMs periods and wraps by the frame count. Elapsed
// time of kMapMarkerFrames periods returns to frame 0.
int MapMarkerFrame(uint32_t elapsed_ms) {
  return static_cast<int>(elapsed_ms / kMapMarkerFrameMs % kMapMarkerFrames);
}
