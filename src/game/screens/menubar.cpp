// The carried-object table, the strip and the bar's motion.
#include "game/screens/menubar.h"

#include <algorithm>
#include <cstring>

#include "game/screens/pointing.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "scene/scene.h"
#include "game/session/session.h"

namespace {

// Per-session: the bar (ResetMenubar).
MenubarState bar;

// Hit rectangles in view pixels; Inside treats both ends as included.
constexpr int kLeftArrowX1 = 148, kLeftArrowX2 = 184;
constexpr int kRightArrowX1 = 593, kRightArrowX2 = 633;
constexpr int kArrowY1 = 11, kArrowY2 = 61;
// The object area has no top bound: TakeUnderPointer passes INT16_MIN as its upper y.
constexpr int kObjectAreaX1 = 188, kObjectAreaX2 = 565, kObjectAreaY2 = 50;
constexpr int kSlotMaxSide = 42;  // 42 x 42 pixels fit the slot's picture

// Shifting right halves each channel; the mask clears bits 15, 10 and 4, so no channel's low bit
// spills into the top of the next.
uint16_t Half(uint16_t c) { return static_cast<uint16_t>((c >> 1) & 0x7BEF); }

// An empty strip reports size 0, so DrawIntoStrip clips everything away.
int StripWidth() { return bar.strip.empty() ? 0 : bar.strip[0]; }
int StripHeight() { return bar.strip.empty() ? 0 : bar.strip[1]; }

// Copies the opaque pixels of `img` to (x, y) of the strip, clipped to it.
void DrawIntoStrip(const uint16_t* img, int x, int y) {
  const int w = ImageWidth(img), h = ImageHeight(img), sw = StripWidth(), sh = StripHeight();
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const int px = x + c, py = y + r;
      const uint16_t p = ImagePixels(img)[r * w + c];
      if (p && px >= 0 && py >= 0 && px < sw && py < sh) bar.strip[2 + static_cast<size_t>(py) * sw + px] = p;
    }
}

// The shadow is computed from the strip as it is before the picture goes in, and it is drawn
// first, so the picture covers it where they overlap.
void DrawSlot(int slot, const uint16_t* img) {
  if (bar.strip.empty()) return;
  const int x = kSlotPitch * slot + kSlotCentreX - ImageWidth(img) / 2;
  const int y = kSlotCentreY - ImageHeight(img) / 2;
  std::vector<uint16_t> shadow;
  MakeShadowElem(bar.strip.data(), x + kSlotShadowOffset, y + kSlotShadowOffset, img, shadow);
  DrawIntoStrip(shadow.data(), x + kSlotShadowOffset, y + kSlotShadowOffset);
  DrawIntoStrip(img, x, y);
}

// The picture reduced (nearest pixel) to fit a slot; unchanged when it fits.
std::vector<uint16_t> FitSlot(const uint16_t* img) {
  const int w = ImageWidth(img), h = ImageHeight(img);
  const int side = std::max(w, h);
  const int nw = side > kSlotMaxSide ? std::max(1, w * kSlotMaxSide / side) : w;
  const int nh = side > kSlotMaxSide ? std::max(1, h * kSlotMaxSide / side) : h;
  std::vector<uint16_t> out(2 + static_cast<size_t>(nw) * nh);
  out[0] = static_cast<uint16_t>(nw);
  out[1] = static_cast<uint16_t>(nh);
  for (int r = 0; r < nh; ++r)
    for (int c = 0; c < nw; ++c) out[2 + static_cast<size_t>(r) * nw + c] = ImagePixels(img)[(r * h / nh) * w + c * w / nw];
  return out;
}

// The raw picture a sprite shows (8-bit pictures through their palette).
std::vector<uint16_t> SpritePicture(const SpriteRecord& r) {
  if (!r.image) return {};
  // Only kSpriteKindScaled sprites hold 8-bit data; each byte is divided by two before it indexes
  // the colour table.
  if (r.kind != kSpriteKindScaled) {
    const auto* img = static_cast<const uint16_t*>(r.image);
    return std::vector<uint16_t>(img, img + 2 + static_cast<size_t>(ImageWidth(img)) * ImageHeight(img));
  }
  const auto* img8 = static_cast<const uint8_t*>(r.image);
  const int w = Image8Width(img8), h = Image8Height(img8);
  std::vector<uint16_t> out(2 + static_cast<size_t>(w) * h);
  out[0] = static_cast<uint16_t>(w);
  out[1] = static_cast<uint16_t>(h);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) out[2 + i] = Image8Colour(img8, Image8Pixels(img8)[i] / 2);
  return out;
}

int FirstFreeSlot() {
  // "MARZECZY" picks the group, and only that group's slots are searched. A full group gives -1.
  const bool first_group = GetVariable("MARZECZY") != 0;
  const int from = first_group ? 0 : kFirstGroupSlots, to = first_group ? kFirstGroupSlots : kCarriedSlots;
  for (int i = from; i < to; ++i)
    if (!bar.slot[static_cast<size_t>(i)].carried) return i;
  return -1;
}

// The strip drawn anew: "BELKA.BM" with every carried object and its shadow.
void RedrawStrip() {
  // Rebuilding wipes every drawn object, so each carried slot is drawn again in slot order.
  BuildMenubarStrip();
  for (int i = 0; i < kCarriedSlots; ++i)
    if (bar.slot[static_cast<size_t>(i)].carried) DrawSlot(i, bar.slot[static_cast<size_t>(i)].picture.data());
}

void CopyName(char (&dst)[kCarriedNameSize], const char* src) {
  // Truncates to the buffer and always terminates; a null source gives an empty name.
  std::snprintf(dst, sizeof dst, "%s", src ? src : "");
}

void StepStrip(int direction, bool fast) {
  const int step = fast ? kStripFastStep : kStripStep;
  // Direction 1 moves the offset toward 0; the result is clamped to kStripMin..0 before narrowing
  // to int16.
  bar.strip_offset = static_cast<int16_t>(std::clamp(bar.strip_offset + direction * step, kStripMin, 0));
}

bool Inside(const BarInput& in, int x1, int x2, int y1, int y2) {
  return in.x >= x1 && in.x <= x2 && in.y >= y1 && in.y <= y2;
}

void ScrollStrip(const BarInput& in) {
  // Arrows react only while the left button is down over them; the right button held as well
  // selects the fast step.
  const bool over_left = in.left && Inside(in, kLeftArrowX1, kLeftArrowX2, kArrowY1, kArrowY2);
  const bool over_right = in.left && Inside(in, kRightArrowX1, kRightArrowX2, kArrowY1, kArrowY2);
  bar.left_held = over_left;
  bar.right_held = over_right;
  if (over_left) StepStrip(1, in.right);
  else if (over_right) StepStrip(-1, in.right);
  else if (bar.strip_offset % kSlotPitch != 0) StepStrip(-1, false);  // settle on a slot boundary
}

void TakeUnderPointer(const BarInput& in) {
  bar.slot_under_pointer = -1;
  if (!Inside(in, kObjectAreaX1, kObjectAreaX2, INT16_MIN, kObjectAreaY2)) return;
  // The offset is never positive, so subtracting it adds the scrolled-away width. With offset 0,
  // the pointer at kObjectAreaX1 is slot 0.
  const int slot = (in.x - kObjectAreaX1 - bar.strip_offset) / kSlotPitch;
  if (slot < 0 || slot >= kCarriedSlots) return;
  bar.slot_under_pointer = static_cast<int16_t>(slot);
  if (!in.left_click || !bar.slot[static_cast<size_t>(slot)].carried) return;
  // An object already held goes back first; it is never lost to the new one.
  if (bar.held.held) MouseToToolF();
  // If the bar had no room for the returned object it stays held, and the slot's object is not
  // taken.
  if (!bar.held.held && TakeFromSlot(slot)) bar.took_object = true;
}

}  // namespace

MenubarState& Menubar() { return bar; }

void RedrawMenubarStrip() { RedrawStrip(); }

// The fresh state also empties the held object; the strip is built at once so drawing has a
// target.
void ResetMenubar() { bar = MenubarState{}; BuildMenubarStrip(); }

void BuildMenubarStrip() {
  const Bytes* belka = SessionResourceBytes("BELKA.BM");
  // Cleared first, so a missing or short "BELKA.BM" leaves an empty strip, and all later slot
  // drawing does nothing.
  bar.strip.clear();
  if (!belka || belka->size() < kRawHeaderBytes) return;
  const auto* img = reinterpret_cast<const uint16_t*>(belka->data());
  const int w = ImageWidth(img), h = ImageHeight(img);
  if (belka->size() < RawImageBytes(w, h)) return;
  // Copy number c of the source row lands at column c * w of the strip row.
  const int sw = w * kBelkaCopies;
  bar.strip.assign(2 + static_cast<size_t>(sw) * h, 0);
  bar.strip[0] = static_cast<uint16_t>(sw);
  bar.strip[1] = static_cast<uint16_t>(h);
  for (int copy = 0; copy < kBelkaCopies; ++copy)
    for (int r = 0; r < h; ++r)
      std::copy_n(ImagePixels(img) + static_cast<size_t>(r) * w, w, bar.strip.begin() + 2 + r * sw + copy * w);
}

void ClearMenubar() {
  BuildMenubarStrip();
  // Only the flags are cleared; names, pictures and the held object stay.
  for (CarriedObject& o : bar.slot) o.carried = 0;
}

bool IsOnMenubar(const char* name) {
  // Only carried slots are compared; the held object is not counted. name must not be null.
  for (const CarriedObject& o : bar.slot)
    if (o.carried && std::strcmp(o.name, name) == 0) return true;
  return false;
}

void MakeShadowElem(const uint16_t* background, int x, int y, const uint16_t* src, std::vector<uint16_t>& dst) {
  const int w = ImageWidth(src), h = ImageHeight(src);
  const int bw = background ? ImageWidth(background) : 0, bh = background ? ImageHeight(background) : 0;
  dst.assign(2 + static_cast<size_t>(w) * h, 0);
  dst[0] = static_cast<uint16_t>(w);
  dst[1] = static_cast<uint16_t>(h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      if (!ImagePixels(src)[r * w + c]) continue;
      const int bx = x + c, by = y + r;
      // Pixels outside the background also end as 0x0001, since p is 0 there.
      const bool in = bx >= 0 && by >= 0 && bx < bw && by < bh;
      // A darkened pixel that would come out 0 stays visible as the darkest colour.
      const uint16_t p = in ? Half(ImagePixels(background)[by * bw + bx]) : 0;
      dst[2 + static_cast<size_t>(r) * w + c] = p ? p : 0x0001;
    }
}

int FileObject(const char* name, const uint16_t* picture) {
  const int slot = FirstFreeSlot();
  // The free slot is looked up before the picture is checked, and an empty picture files nothing.
  if (slot < 0 || !picture || ImageWidth(picture) == 0 || ImageHeight(picture) == 0) return -1;
  const std::vector<uint16_t> fitted = FitSlot(picture);
  bar.last_filled = static_cast<int16_t>(slot);
  DrawSlot(slot, fitted.data());
  CarriedObject& o = bar.slot[static_cast<size_t>(slot)];
  CopyName(o.name, name);
  // Zeroed first, so nothing of a larger picture filed earlier in this slot remains after the new
  // one.
  o.picture.fill(0);
  std::copy(fitted.begin(), fitted.end(), o.picture.begin());
  o.carried = 1;
  return slot;
}

void HaveToolF(int e) {
  const SceneTables& s = Scene();
  // An element index outside the scene, or a sprite that cannot be found, files nothing.
  if (e < 0 || e >= s.element_count) return;
  const Element& el = s.element[static_cast<size_t>(e)];
  const int index = FindSprite(el.current_sprite);
  if (index < 0) return;
  const std::vector<uint16_t> picture = SpritePicture(*SpriteAt(index));
  if (!picture.empty()) FileObject(el.name, picture.data());
}

void MouseToToolF() {
  if (!bar.held.held) return;
  if (FileObject(bar.held.name, bar.held.picture.data()) < 0) return;  // no room: the pointer keeps it
  NoHaveF();
}

void NoHaveF() {
  bar.held = HeldObject{};
  // The cursor state, the cursor form and the cursor name are all set back to pointing mode, so
  // they agree.
  CursorState& p = Cursor();
  p.cursor_mode = kModePoint;
  p.tool_held = false;
  p.tool[0] = 0;
  CursorForm().mode = kModePoint;
  SetCursorName(kModePoint);
}

bool TakeFromSlot(int slot) {
  if (slot < 0 || slot >= kCarriedSlots) return false;
  CarriedObject& o = bar.slot[static_cast<size_t>(slot)];
  if (!o.carried) return false;
  // The length comes from the stored width and height header, not the whole fixed-size array.
  const size_t size = 2 + static_cast<size_t>(o.picture[0]) * o.picture[1];
  bar.held.held = true;
  CopyName(bar.held.name, o.name);
  bar.held.picture.assign(o.picture.begin(), o.picture.begin() + static_cast<long>(size));
  // The slot is freed here, but the strip picture is not redrawn by this method.
  o.carried = 0;
  CursorState& p = Cursor();
  p.cursor_mode = kModeHold;
  p.tool_held = true;
  std::snprintf(p.tool, sizeof p.tool, "%s", o.name);
  return true;
}

void UpdateMenubar(const BarInput& in) {
  // Opening moves the bar down by kBarStep each frame while it is above 0, and it pauses the game.
  // A pointing cursor is set unless an object is held.
  if (bar.open_request && bar.bar_y < 0) {
    bar.bar_y = static_cast<int16_t>(bar.bar_y + kBarStep);
    Session().paused = true;
    if (!bar.held.held) Cursor().cursor_mode = kModePoint;
  }
  // With the pointer below kBarReleaseY, closing cancels any open request and moves the bar up,
  // stopping at kBarClosed.
  if (in.y > kBarReleaseY && bar.bar_y > kBarClosed) {
    bar.open_request = false;
    bar.bar_y = static_cast<int16_t>(std::max(bar.bar_y - kBarStep, kBarClosed));
    // Once below kBarClosedBelow the game resumes, and an object taken while open becomes the held
    // cursor again.
    if (bar.bar_y < kBarClosedBelow) {
      Session().paused = false;
      if (bar.took_object) Cursor().cursor_mode = kModeHold;
      bar.took_object = false;
    }
  }
  // Scrolling and taking run only while the bar is at least partly down.
  if (bar.bar_y < kBarClosedBelow) return;
  ScrollStrip(in);
  TakeUnderPointer(in);
}

bool MenubarClosed() { return bar.bar_y < kBarClosedBelow; }

void RemoveTool(const char* name) {
  if (!name) return;
  // The held object is checked first; a match there leaves carried objects of the same name in the
  // bar.
  if (bar.held.held && std::strcmp(bar.held.name, name) == 0) {
    NoHaveF();
    return;
  }
  for (CarriedObject& o : bar.slot) {
    if (!o.carried || std::strcmp(o.name, name) != 0) continue;
    o.carried = 0;
    RedrawStrip();  // without it
    return;
  }
}

void HoldSprite(int sprite, const char* name) {
  // A sprite that cannot be found still makes the pointer hold `name`, with an empty picture.
  const int index = FindSprite(sprite);
  bar.held.held = true;
  CopyName(bar.held.name, name);
  bar.held.picture = index >= 0 ? SpritePicture(*SpriteAt(index)) : std::vector<uint16_t>{};
  CursorState& p = Cursor();
  p.cursor_mode = kModeHold;
  p.tool_held = true;
  std::snprintf(p.tool, sizeof p.tool, "%s", bar.held.name);
}

void PackMenubar() {
  // With n objects carried, only slots from n up need to move. For example, carried slots {0, 2,
  // 5} give n = 3: slot 5 moves into free slot 1, leaving {0, 1, 2}.
  const auto carried = std::count_if(bar.slot.begin(), bar.slot.end(), [](const CarriedObject& o) { return o.carried; });
  int free_slot = 0;
  for (auto i = static_cast<int>(carried); i < kCarriedSlots; ++i) {
    CarriedObject& from = bar.slot[static_cast<size_t>(i)];
    if (!from.carried) continue;
    while (free_slot < i && bar.slot[static_cast<size_t>(free_slot)].carried) ++free_slot;
    if (free_slot >= i) continue;  // nothing free below it
    // The whole record moves, including its name and picture; the old slot only loses its carried
    // flag.
    bar.slot[static_cast<size_t>(free_slot)] = from;
    from.carried = 0;
  }
  RedrawStrip();
}
