// The bar in the frame loop: what opens it, and its sprites following its
// position, the strip offset and the view.
#include <array>

#include "graphics/sprite.h"
#include "scene/scene.h"
#include "game/session/game_clock.h"
#include "game/screens/menubar.h"
#include "game/session/session.h"

namespace {

enum BarPart { kFrame, kOpt, kLeftArrow, kRightArrow, kStrip, kParts };
constexpr std::array<const char*, kParts> kPictures = {"TOPMGR.BM", "OPTGR.BM", "L_ARROW.BM", "R_ARROW.BM", nullptr};

// Per-session: the bar's sprites (-1 none) and whether they show.
std::array<int16_t, kParts> sprites = {-1, -1, -1, -1, -1};
bool shown = false;

const void* PictureOf(int part) {
  if (part == kStrip) return Menubar().strip.empty() ? nullptr : Menubar().strip.data();
  const Bytes* bytes = SessionResourceBytes(kPictures[static_cast<size_t>(part)]);
  return bytes ? bytes->data() : nullptr;
}

void PlaceParts() {
  const MenubarState& bar = Menubar();
  const int view = Scene().scroll_x, top = bar.bar_y + kBarPartsY;
  const int strip_x = view + kStripLeft;
  const std::array<int, kParts> x = {view, view + kOptGrX, view + kLeftArrowX, view + kRightArrowX,
                                     strip_x + bar.strip_offset};
  const std::array<int, kParts> y = {bar.bar_y, top, top, top, top};
  for (int part = 0; part < kParts; ++part) {
    const int16_t id = sprites[static_cast<size_t>(part)];
    const void* picture = PictureOf(part);
    if (id < 0 || !picture) continue;
    // Slots past the strip's window are never drawn outside it.
    if (part == kStrip) SetSpriteClip(id, strip_x, 0, strip_x + kStripVisibleWidth, kScreenHeight);
    PutSprite(id, x[static_cast<size_t>(part)], y[static_cast<size_t>(part)], picture, kUnscaledMark);
  }
}

void HideParts() {
  for (int16_t id : sprites)
    if (id >= 0) HideSprite(id);
}

}  // namespace

void CreateMenubarSprites() {
  for (int part = 0; part < kParts; ++part)
    sprites[static_cast<size_t>(part)] = static_cast<int16_t>(
        AddSprite(PictureOf(part), kBarDepth + part, kUnscaledMark, 0, 0, kSpriteClipRight, kScreenHeight, 0));
  shown = false;
}

void MenubarFrame(const BarInput& input, bool player_has_pointer) {
  MenubarState& bar = Menubar();
  const bool was_paused = Session().paused;
  if (MenubarClosed() && player_has_pointer && !Session().interface_hidden && input.y < kBarOpenY)
    bar.open_request = true;
  UpdateMenubar(input);
  // The game clock stands still with the game while the bar is out.
  if (Session().paused != was_paused) GameClock().paused = Session().paused;
  const bool out = bar.bar_y > kBarClosed;
  if (out) PlaceParts();
  else if (shown) HideParts();
  shown = out;
}
