// The action ring: the cartridge picture that the right button opens, with
// five buttons for the pointer's actions, or its text-list form (RightMenu)
// when the "Show bullet" option is off.
#include <algorithm>
#include <array>
#include <vector>

#include "game/screens/pointing.h"
#include "game/session/session_loop.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "platform/input.h"
#include "platform/options.h"
#include "scene/scene.h"
#include "game/screens/action_ring_local.h"
#include "game/screens/menubar.h"
#include "game/screens/screens_local.h"
#include "game/session/session.h"

using namespace screens_internal;

namespace {

// One button of the ring: its rectangle from the ring's corner and its action.
struct RingButton {
  int x, y, w, h;
  int16_t mode;
};
// Looked up in this order; shooting is offered only with the armed set.
constexpr std::array<RingButton, kRingButtons> kButtons = {{
    {54, 70, 22, 38, kModePoint},
    {90, 111, 20, 26, kModeLook},
    {74, 49, 42, 34, kModeTake},
    {121, 90, 32, 32, kModeHit},
    {71, 80, 36, 23, kModeShoot},
}};
constexpr int kShootButton = 4;
constexpr int kOffScreenY = -200;

// Per-scene: the ring (ResetScreens); the sprites live as long as the list keeps them.
struct RingState {
  bool open = false;
  bool text_list = false;  // RightMenu's form
  bool armed = false;      // the shooting action is offered
  ScreenPoint corner;
  int width = 0, height = 0;
  int highlighted = -1;    // button or row under the pointer
  int16_t ring_sprite = -1;
  std::array<int16_t, kRingButtons> button_sprite{-1, -1, -1, -1, -1};
  std::array<std::vector<uint16_t>, kRingButtons> highlight;  // the lit buttons
  std::vector<uint16_t> list;  // the text list's picture
};
RingState ring;

constexpr uint16_t kEmpty[3] = {1, 1, 0};

// A colour halfway to white: the lit form of a button's pixel.
uint16_t Lit(uint16_t c) {
  const int r = c >> 11, g = (c >> 5) & 63, b = c & 31;
  return static_cast<uint16_t>(((r + (31 - r) / 2) << 11) | ((g + (63 - g) / 2) << 5) | (b + (31 - b) / 2));
}

// The button's rectangle cut from the ring picture, lit.
std::vector<uint16_t> LitButton(const uint16_t* picture, const RingButton& b) {
  const int pw = ImageWidth(picture), ph = ImageHeight(picture);
  std::vector<uint16_t> out(2 + static_cast<size_t>(b.w) * b.h, 0);
  out[0] = static_cast<uint16_t>(b.w);
  out[1] = static_cast<uint16_t>(b.h);
  for (int r = 0; r < b.h; ++r)
    for (int c = 0; c < b.w; ++c) {
      const int x = b.x + c, y = b.y + r;
      const uint16_t p = x < pw && y < ph ? ImagePixels(picture)[y * pw + x] : 0;
      out[2 + static_cast<size_t>(r) * b.w + c] = p ? Lit(p) : 0;
    }
  return out;
}

void ShowRingSprites() {
  const uint16_t* picture = PointerSetPicture(PointerPicture::Ring);
  PutSprite(ScreenSprite(ring.ring_sprite, kRingDepth), ring.corner.x, ring.corner.y, picture, 16.0f);
  for (int i = 0; i < kRingButtons; ++i) {
    const size_t n = static_cast<size_t>(i);
    const int id = ScreenSprite(ring.button_sprite[n], kRingDepth + 1 + i);
    if (i == ring.highlighted) PutSprite(id, ring.corner.x + kButtons[n].x, ring.corner.y + kButtons[n].y, ring.highlight[n].data(), 16.0f);
    else PutSprite(id, 0, kOffScreenY, kEmpty, 16.0f);
  }
}

bool OpenCartridge(int x, int y) {
  const uint16_t* picture = PointerSetPicture(PointerPicture::Ring);
  if (!picture) return false;
  ring.width = ImageWidth(picture);
  ring.height = ImageHeight(picture);
  ring.corner = RingCorner(x, y, Scene().scroll_x, ring.width, ring.height);
  for (int i = 0; i < kRingButtons; ++i)
    ring.highlight[static_cast<size_t>(i)] = LitButton(picture, kButtons[static_cast<size_t>(i)]);
  ring.text_list = false;
  return true;
}

void OpenTextList(int x, int y) {
  const char language = CurrentSetup().language;
  ring.width = RightMenuWidth(language);
  ring.height = RightMenuHeight(ring.armed);
  ring.corner = RightMenuCorner(x, y, Scene().scroll_x, language, ring.armed);
  ring.text_list = true;
}

// The button or row under the pointer.
int UnderPointer(int x, int y) {
  const int dx = x - ring.corner.x, dy = y - ring.corner.y;
  const int mode = ring.text_list ? RightMenuRowAt(dx, dy, ring.armed, CurrentSetup().language)
                                  : RingButtonAt(dx, dy, ring.armed);
  for (int i = 0; i < kRingButtons; ++i)
    if (kButtons[static_cast<size_t>(i)].mode == mode) return i;
  return -1;
}

void Redraw() {
  if (!ring.text_list) {
    ShowRingSprites();
    return;
  }
  // The old picture stays alive until the sprite shows the new one.
  std::vector<uint16_t> list = DrawRightMenu(ring.armed, CurrentSetup().language, ring.highlighted);
  PutSprite(ScreenSprite(ring.ring_sprite, kRingDepth), ring.corner.x, ring.corner.y, list.data(), 16.0f);
  ring.list.swap(list);
}

void Open(int x, int y) {
  ring.armed = PointerSet() == 1;
  if (Options().show_bullet != 0) {
    if (!OpenCartridge(x, y)) return;
  } else {
    OpenTextList(x, y);
  }
  ring.open = true;
  ring.highlighted = UnderPointer(x, y);
  Redraw();
}

// The player chose the action of a button or row (-1: none, the ring just closes).
void Choose(int index) {
  if (index >= 0) {
    const int16_t mode = RingModeOf(index);
    CursorState& p = Cursor();
    p.cursor_mode = mode;
    p.selected_mode = mode;
    SetCursorName(mode);
  }
  CloseActionRing();
}

}  // namespace

int16_t RingModeOf(int index) {
  return index >= 0 && index < kRingButtons ? kButtons[static_cast<size_t>(index)].mode : int16_t{kModePoint};
}

ScreenPoint RingCorner(int pointer_x, int pointer_y, int scroll_x, int width, int height) {
  const int left = scroll_x + kRingMarginLeft, right = scroll_x + kRingMarginRight - width;
  const int bottom = kRingBottom - height;
  ScreenPoint p{pointer_x - kRingPointerDX, pointer_y - kRingPointerDY};
  p.x = std::max(left, std::min(p.x, right));  // a ring wider than the view keeps its left margin
  p.y = std::max(kRingTop, std::min(p.y, bottom));
  return p;
}

int RingButtonAt(int dx, int dy, bool armed) {
  for (int i = 0; i < kRingButtons; ++i) {
    const RingButton& b = kButtons[static_cast<size_t>(i)];
    if (i == kShootButton && !armed) continue;
    if (dx >= b.x && dx < b.x + b.w && dy >= b.y && dy < b.y + b.h) return b.mode;
  }
  return -1;
}

bool RingIsOpen() { return ring.open; }

void CloseActionRing() {
  for (int16_t id : {ring.ring_sprite, ring.button_sprite[0], ring.button_sprite[1], ring.button_sprite[2],
                     ring.button_sprite[3], ring.button_sprite[4]})
    if (id >= 0 && FindSprite(id) >= 0) PutSprite(id, 0, kOffScreenY, kEmpty, 16.0f);
  ring.open = false;
  ring.highlighted = -1;
}

void ResetRing() {
  CloseActionRing();
  ring.list.clear();
}

bool RunRingFrame(int pointer_x, int pointer_y) {
  if (Session().interface_hidden) {
    DwGetMouseKey(kMouseRight);  // a press in a cut scene opens nothing, now or later
    if (ring.open) CloseActionRing();
    return false;
  }
  if (!ring.open) {
    // With an object held the right button belongs to the inventory key.
    if (Cursor().cursor_mode == kModeHold || Menubar().held.held) return false;
    const bool right = DwGetMouseKey(kMouseRight) != 0;
    if (right && !TextOrMenuUp() && !ScriptsBlockInterface()) Open(pointer_x, pointer_y);
    return false;
  }
  const int under = UnderPointer(pointer_x, pointer_y);
  if (under != ring.highlighted) {
    ring.highlighted = under;
    Redraw();
  }
  if (DwGetMouseKey(kMouseRight)) {
    CloseActionRing();
    return true;
  }
  if (DwGetMouseKey(kMouseLeft)) {
    Choose(under);
    return true;
  }
  return false;
}
