// The inventory screen: every carried object in a grid of 3 x 5 slots that
// scrolls over the 84 slots of the carried-object table. Clicking an object
// makes it the pointer; the screen pauses the game while it is up.
#include <algorithm>
#include <array>
#include <string>

#include "game/screens/pointing.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "scene/scene.h"
#include "game/screens/menubar.h"
#include "game/screens/screens_local.h"
#include "game/session/session.h"

namespace screens_internal {
namespace {

constexpr int kSlotsShown = kInventoryColumns * kInventoryRows;
constexpr int kControlDepth = kScreenDepth + 1;
constexpr int kSlotDepth = kScreenDepth + 2;
constexpr int kInfoDepth = kScreenDepth + 3;
constexpr int kInfoY = 460;        // the description line under the grid
constexpr int kInfoHeight = 15;
constexpr int kSmallFont = 1;
constexpr uint16_t kInfoOutline = 0x0001;  // near black (0 is transparent)
constexpr uint16_t kInfoFill = 0xFFFF;

// Where the controls lie in the view and their size when a picture is missing.
struct ControlPlace {
  int x, y, w, h;
  const char* name;  // the picture's name before "1_C.BM" / "2_M.BM"
};
constexpr std::array<ControlPlace, InventoryScreen::kControls> kControls = {{
    {230, 174, 40, 40, "A_UP"},
    {230, 394, 40, 40, "A_DN"},
    {500, 436, 60, 40, "OPT"},
}};

std::string PictureName(const char* stem, bool armed) { return std::string(stem) + (armed ? "_M.BM" : "_C.BM"); }

bool Over(const ControlPlace& c, const std::vector<uint16_t>& pic, int x, int y) {
  const int w = pic.size() >= 2 ? pic[0] : c.w, h = pic.size() >= 2 ? pic[1] : c.h;
  return x >= c.x && y >= c.y && x < c.x + w && y < c.y + h;
}

int ControlUnder(const InventoryScreen& s, int x, int y) {
  for (int i = 0; i < InventoryScreen::kControls; ++i)
    if (Over(kControls[static_cast<size_t>(i)], s.control[static_cast<size_t>(i)][0], x, y)) return i;
  return -1;
}

void LoadPictures(InventoryScreen& s) {
  s.picture = LoadScreenPicture(PictureName("INV", s.armed));
  for (int i = 0; i < InventoryScreen::kControls; ++i)
    for (int lit = 0; lit < 2; ++lit)
      s.control[static_cast<size_t>(i)][static_cast<size_t>(lit)] =
          LoadScreenPicture(PictureName((std::string(kControls[static_cast<size_t>(i)].name) + (lit ? "2" : "1")).c_str(), s.armed));
}

void DrawControls(InventoryScreen& s) {
  const int scroll = Scene().scroll_x;
  for (int i = 0; i < InventoryScreen::kControls; ++i) {
    const size_t n = static_cast<size_t>(i);
    const std::vector<uint16_t>& pic = s.control[n][i == s.hover ? 1 : 0];
    ShowPicture(ScreenSprite(s.control_sprite[n], kControlDepth), scroll + kControls[n].x, kControls[n].y, pic);
  }
}

void DrawSlots(InventoryScreen& s) {
  const int scroll = Scene().scroll_x;
  for (int i = 0; i < kSlotsShown; ++i) {
    const int id = ScreenSprite(s.slot_sprite[static_cast<size_t>(i)], kSlotDepth);
    const int slot = s.top_row * kInventoryColumns + i;
    const CarriedObject* o = slot < kCarriedSlots ? &Menubar().slot[static_cast<size_t>(slot)] : nullptr;
    if (!o || !o->carried || o->picture[0] == 0 || o->picture[1] == 0) {
      HideSprite(id);
      continue;
    }
    const int cx = kInventoryGridX + (i % kInventoryColumns) * kInventorySlotWidth;
    const int cy = kInventoryGridY + (i / kInventoryColumns) * kInventorySlotHeight;
    PutSprite(id, scroll + cx - o->picture[0] / 2, cy - o->picture[1] / 2, o->picture.data(), 16.0f);
  }
}

// The description line of the object in `slot` (-1: none), centred in the view.
void Describe(InventoryScreen& s, int slot) {
  if (slot == s.described) return;
  s.described = slot;
  const int id = ScreenSprite(s.info_sprite, kInfoDepth);
  const CarriedObject* o = slot >= 0 ? &Menubar().slot[static_cast<size_t>(slot)] : nullptr;
  const Bytes* list = SessionResourceBytes("ELEM.LST");
  if (!o || !o->carried || !FontLoaded(kSmallFont)) {
    HideSprite(id);
    return;
  }
  const std::string text =
      OpisEl(list ? std::string_view(reinterpret_cast<const char*>(list->data()), list->size()) : "", o->name);
  const int w = std::min(kViewWidth, (TextWidth(kSmallFont, "%s", text.c_str()) + 1) & ~1);
  std::vector<uint16_t> pic(2 + static_cast<size_t>(w) * kInfoHeight, 0);
  pic[0] = static_cast<uint16_t>(w);
  pic[1] = kInfoHeight;
  PrintText(0, 0, kInfoOutline, kInfoFill, w, kInfoHeight, kSmallFont, pic.data() + 2, "%s", text.c_str());
  PutSprite(id, Scene().scroll_x + (kViewWidth - w) / 2, kInfoY, pic.data(), 16.0f);
  s.info.swap(pic);  // the old picture goes only now that the sprite shows the new one
}

// A left click on a slot: the held object goes back first, then the clicked
// object (if any) becomes the pointer.
void ClickSlot(int slot) {
  const bool carried = Menubar().slot[static_cast<size_t>(slot)].carried != 0;
  if (Menubar().held.held) MouseToToolF();
  if (carried && !Menubar().held.held) TakeFromSlot(slot);
}

// Returns true when the click was a control's.
bool ClickControl(InventoryScreen& s, int control) {
  if (control == InventoryScreen::kUp) s.top_row = ScrollInventory(s.top_row, -1);
  else if (control == InventoryScreen::kDown) s.top_row = ScrollInventory(s.top_row, 1);
  else if (control == InventoryScreen::kClose) return false;
  return control >= 0;
}

}  // namespace

void OpenInventory(InventoryScreen& s) {
  s.armed = ArmedWardrobe();
  s.top_row = InventoryOpeningRow(GetVariable("MARZECZY"));
  s.saved_mode = Cursor().cursor_mode;
  s.saved_scroll = Scene().scroll_x;
  s.slot_sprite.fill(-1);
  LoadPictures(s);
  ShowPicture(ScreenSprite(s.picture_sprite, kScreenDepth), s.saved_scroll, 0, s.picture);
  DrawControls(s);
  DrawSlots(s);
  s.open = true;
}

bool InventoryFrame(InventoryScreen& s, const ScreenInput& in) {
  if (in.close_key || in.right_click || in.middle_click) return false;
  if (in.left_click && in.left_ctrl && RunHiddenShortcut(in.x, in.y)) return false;
  const int top = s.top_row;
  if (in.home) s.top_row = 0;
  if (in.end) s.top_row = kInventoryLastTopRow;
  s.top_row = ScrollInventory(s.top_row, in.scroll_rows);
  const int control = ControlUnder(s, in.x, in.y);
  if (in.left_click) {
    s.described = -2;  // the object under the pointer may change: describe it again
    if (control == InventoryScreen::kClose) return false;
    if (!ClickControl(s, control)) {
      const int slot = InventorySlotAt(in.x, in.y, s.top_row);
      if (slot >= 0) ClickSlot(slot);
    }
  }
  if (control != s.hover || top != s.top_row || in.left_click) {
    s.hover = control;
    DrawControls(s);
    DrawSlots(s);
  }
  const int under = InventorySlotAt(in.x, in.y, s.top_row);
  Describe(s, under >= 0 && Menubar().slot[static_cast<size_t>(under)].carried ? under : -1);
  DrawScreenPointer(in.x, in.y);
  return true;
}

void CloseInventory(InventoryScreen& s) {
  for (int16_t& id : s.slot_sprite) DropScreenSprite(id);
  for (int16_t& id : s.control_sprite) DropScreenSprite(id);
  DropScreenSprite(s.info_sprite);
  DropScreenSprite(s.picture_sprite);
  CursorState& p = Cursor();
  if (Menubar().held.held) {
    p.cursor_mode = kModeHold;
  } else {
    p.cursor_mode = s.saved_mode == kModeTake || s.saved_mode == kModeHold ? int16_t{kModePoint} : s.saved_mode;
    SetCursorName(p.cursor_mode);
  }
  Scene().scroll_x = s.saved_scroll;
  s.open = false;
}

void RunInventoryScreen() {
  ModalPause pause(true);
  InventoryScreen s;
  OpenInventory(s);
  while (InventoryFrame(s, ReadScreenInput()) && ModalFrame()) {
  }
  CloseInventory(s);
}

}  // namespace screens_internal

int InventorySlotAt(int x, int y, int top_row) {
  const int dx = x - kInventoryGridX + kInventorySlotWidth / 2, dy = y - kInventoryGridY + kInventorySlotHeight / 2;
  if (dx < 0 || dy < 0) return -1;  // left of or above the grid (division would round toward it)
  const int column = dx / kInventorySlotWidth, row = dy / kInventorySlotHeight;
  if (column >= kInventoryColumns || row >= kInventoryRows) return -1;
  const int slot = (top_row + row) * kInventoryColumns + column;
  return slot < kCarriedSlots ? slot : -1;
}

int InventoryOpeningRow(int marzeczy) {
  return marzeczy != 0 ? 0 : std::min(kFirstGroupSlots / kInventoryColumns, kInventoryLastTopRow);
}

int ScrollInventory(int top_row, int rows) { return std::clamp(top_row + rows, 0, kInventoryLastTopRow); }
