// RightMenu: the action ring as a list of the action labels, for players who
// turned the "Show bullet" option off.
#include <algorithm>

#include "graphics/text.h"
#include "game/screens/action_ring_local.h"
#include "game/screens/screens_local.h"
#include "game/session/session.h"

namespace {

constexpr uint16_t kListBackground = 0x2104;  // dark grey
constexpr uint16_t kListBorder = 0xA514;      // light grey
constexpr uint16_t kRowLit = 0x4A69;          // the row under the pointer
constexpr uint16_t kTextOutline = 0x0001;     // near black (0 would be transparent)
constexpr uint16_t kTextFill = 0xFFFF;
constexpr int kSmallFont = 1;
constexpr int kLargeFont = 0;
constexpr int kTextLeft = 8;

// Unarmed, the list has one row fewer: the shooting action is last in the ring's order, so it is
// the row dropped.
int Rows(bool armed) { return armed ? kRingButtons : kRingButtons - 1; }

// The label of row `row`, in the ring's order of actions.
const char* RowLabel(int row) {
  const LanguageLabels& l = Labels();
  // Kept in the ring's order so that row `row` names the action RingModeOf(row) returns; callers
  // keep `row` below Rows(armed).
  const char* labels[kRingButtons] = {l.walk_cursor, l.look_cursor, l.take_cursor, l.hit_cursor, l.weapon_cursor};
  return labels[row];
}

// Fills the half-open rectangle [x1, x2) x [y1, y2) of a raw image whose width is pic[0] and whose
// pixels start at index 2.
void Fill(std::vector<uint16_t>& pic, int x1, int y1, int x2, int y2, uint16_t colour) {
  const int w = pic[0];
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) pic[2 + static_cast<size_t>(y) * w + x] = colour;
}

}  // namespace

// Only 'D' picks the German width; any other language letter gets the English one.
int RightMenuWidth(char language) { return language == 'D' ? kRightMenuWidthGerman : kRightMenuWidthEnglish; }

int RightMenuHeight(bool armed) { return Rows(armed) * kRightMenuRowHeight + 2 * kRightMenuPadding; }

ScreenPoint RightMenuCorner(int pointer_x, int pointer_y, int scroll_x, char language, bool armed) {
  const int w = RightMenuWidth(language), h = RightMenuHeight(armed);
  ScreenPoint p{pointer_x - kRightMenuPointerDX - w / 2, pointer_y - h / 2};
  p.x = std::clamp(p.x, scroll_x + kRingMarginLeft, scroll_x + kRingMarginRight - w);
  p.y = std::clamp(p.y, kRingTop, kRingBottom - h);
  return p;
}

int RightMenuRowAt(int dx, int dy, bool armed, char language) {
  // Returns an action mode, not a row index; a point in the top padding, beside the list or below
  // its last row gives -1.
  if (dx < 0 || dx >= RightMenuWidth(language) || dy < kRightMenuPadding) return -1;
  const int row = (dy - kRightMenuPadding) / kRightMenuRowHeight;
  return row < Rows(armed) ? RingModeOf(row) : -1;
}

std::vector<uint16_t> DrawRightMenu(bool armed, char language, int highlighted) {
  const int w = RightMenuWidth(language), h = RightMenuHeight(armed);
  // The whole picture starts in the border colour; the fill below leaves a one-pixel frame of it.
  std::vector<uint16_t> pic(2 + static_cast<size_t>(w) * h, kListBorder);
  pic[0] = static_cast<uint16_t>(w);
  pic[1] = static_cast<uint16_t>(h);
  Fill(pic, 1, 1, w - 1, h - 1, kListBackground);
  // Falls back to the large font; with neither loaded, rows are still drawn and lit but carry no
  // label.
  const int font = FontLoaded(kSmallFont) ? kSmallFont : kLargeFont;
  for (int row = 0; row < Rows(armed); ++row) {
    const int top = kRightMenuPadding + row * kRightMenuRowHeight;
    if (row == highlighted) Fill(pic, 2, top, w - 2, top + kRightMenuRowHeight, kRowLit);
    if (!FontLoaded(font)) continue;
    // Centres the label in its row; a glyph taller than the row starts at the row's top.
    const int text_y = top + std::max(0, (kRightMenuRowHeight - GlyphHeight(font, 'A')) / 2);
    PrintText(kTextLeft, text_y, kTextOutline, kTextFill, w, h, font, pic.data() + 2, "%s", RowLabel(row));
  }
  return pic;
}
