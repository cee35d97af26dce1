// The question menu: rows of a dialogue's visible answers at the bottom of
// the screen, ordered by width, the row under the pointer highlighted while
// the button is held, the choice on release over the same row.
#include <cstring>

#include "game/script/interpreter.h"
#include "game/talk/talk.h"
#include "game/talk/talk_local.h"
#include "platform/timer.h"
#include "graphics/sprite.h"
#include "graphics/text.h"

namespace {

// Normal and highlight colour pairs for the rows OpenDialog and MenuFrame draw; the highlight pair
// is used only while the button is held over a row.
constexpr uint16_t kMenuColour = 0xCE59, kMenuOutline = 0x0000;
constexpr uint16_t kMenuHiColour = 0xFFE0, kMenuHiOutline = 0x0000;

int Measure(const char* text) { return talk_internal::MeasureWidth(0, text); }

// DialogPrint: draws one row's text into its image.
void DialogPrint(MenuRow& row, uint16_t colour, uint16_t outline) {
  // Each call replaces the row's image, so a redraw in new colours starts from a blank picture; a
  // width of zero or less gives an empty image and leaves the sprite untouched.
  row.image = talk_internal::MakeRaw(row.width, kMenuRowHeight);
  if (row.image.empty()) return;
  PrintText(2, 0, outline, colour, row.width, kMenuRowHeight, 0, row.image.data() + 2, "%s", row.text);
  // The sprite is created once per row; later redraws only put the new image data on the existing
  // sprite.
  if (row.sprite < 0)
    row.sprite = AddSprite(row.image.data(), row.depth, 16.0f, 0, 0, kSpriteClipRight, kScreenHeight, 0);
  if (row.sprite >= 0) PutSprite(row.sprite, row.x, row.y, row.image.data(), 16.0f);
}

// Runs before a menu is built and after a choice. Resetting each row to MenuRow{} also zeroes its
// text, which the strncpy in InitQuestionMenu relies on for a terminating zero.
void FreeRows() {
  TalkStateData& t = TalkState();
  for (int i = 0; i < t.row_count; ++i) {
    MenuRow& row = t.row[i];
    if (row.sprite >= 0) DelSprite(row.sprite);
    row = MenuRow{};
  }
  t.row_count = 0;
  t.selected = kNoRow;
}

// Stable sort of the rows by increasing width (bubble passes, as the menu
// has at most eight rows).
void SortRows(TalkStateData& t) {
  // Swaps only on strictly greater widths, so equal widths keep their talk order; widths 40, 30,
  // 30 become 30, 30, 40.
  for (int pass = 0; pass < t.row_count; ++pass)
    for (int i = 0; i + 1 < t.row_count - pass; ++i)
      if (t.row[i].width > t.row[i + 1].width) std::swap(t.row[i], t.row[i + 1]);
}

}  // namespace

void InitQuestionMenu(int x, int y, int first, int count, uint16_t colour, uint16_t outline) {
  TalkStateData& t = TalkState();
  FreeRows();
  const SceneTables& s = Scene();
  // Stops at the requested range, the scene's talk count or kMaxMenuRows; negative indices and
  // hidden talks take no row.
  for (int i = first; i < first + count && i < s.talk_count && t.row_count < kMaxMenuRows; ++i) {
    if (i < 0 || s.talk[static_cast<size_t>(i)].hidden) continue;
    MenuRow& row = t.row[t.row_count++];
    std::strncpy(row.text, s.talk[static_cast<size_t>(i)].text, sizeof row.text - 1);
    // Text width plus 4, rounded up to even: a text 37 wide gives 42, and 38 also gives 42.
    row.width = (Measure(row.text) + 4 + 1) & ~1;
    row.answer = static_cast<int16_t>(i);
  }
  SortRows(t);
  for (int k = 0; k < t.row_count; ++k) {
    MenuRow& row = t.row[k];
    // Rows are placed after sorting, so the narrowest row is the top one and each lower row gets a
    // greater depth.
    row.x = x + s.scroll_x;
    row.y = y + kMenuRowPitch * k;
    row.depth = kMenuDepth + k;
    DialogPrint(row, colour, outline);
  }
  t.selected = kNoRow;
}

int InText(int count) {
  const TalkStateData& t = TalkState();
  int mx = talk_internal::PointerX(), my = talk_internal::PointerY();
  for (int k = 0; k < count && k < t.row_count; ++k) {
    const MenuRow& row = t.row[k];
    // A row without a sprite never matches; the first matching row in sorted order wins.
    if (row.sprite >= 0 && talk_internal::SpriteUnderPointer(row.sprite) && mx >= row.x && my >= row.y) return k;
  }
  return -1;
}

int CheckQuestionMenu(uint16_t colour, uint16_t outline, uint16_t hicolour, uint16_t hioutline) {
  TalkStateData& t = TalkState();
  int under = InText(t.row_count);
  bool down = talk_internal::LeftButtonDown();
  // A press over a row highlights it. Moving off it with the button held restores its colours and
  // clears the choice, and the next frame may pick a row again.
  if (t.selected == kNoRow && down && under >= 0) {
    DialogPrint(t.row[under], hicolour, hioutline);
    t.selected = under;
  } else if (t.selected != kNoRow && down && under != t.selected) {
    DialogPrint(t.row[t.selected], colour, outline);
    t.selected = kNoRow;
  } else if (t.selected != kNoRow && !down && under == t.selected) {
    TimerDelay(kChoicePauseMs);
    // The answer is read before FreeRows resets the row.
    int answer = t.row[t.selected].answer;
    FreeRows();
    return answer;
  }
  return -1;
}

int MaxDialogLen(int first, int count) {
  const SceneTables& s = Scene();
  int widest = 0;
  // Same filter as InitQuestionMenu but without the row cap or the 4-pixel padding.
  for (int i = first; i < first + count && i < s.talk_count; ++i)
    if (i >= 0 && !s.talk[static_cast<size_t>(i)].hidden)
      widest = std::max(widest, Measure(s.talk[static_cast<size_t>(i)].text));
  return widest;
}

void OpenDialog(int dialogue, int16_t macro) {
  TalkStateData& t = TalkState();
  const SceneTables& s = Scene();
  if (dialogue < 0 || dialogue >= s.dialogue_count) return;
  const Dialogue& d = s.dialogue[static_cast<size_t>(dialogue)];
  int visible = 0;
  for (int i = d.first_talk; i < d.first_talk + d.line_count && i < s.talk_count; ++i)
    if (i >= 0 && !s.talk[static_cast<size_t>(i)].hidden) ++visible;
  // Rows beyond kMaxMenuRows get no row, so only the shown rows lift the menu's top above
  // kMenuBottom.
  visible = std::min(visible, kMaxMenuRows);
  // Done before the menu is built, since HideText wakes the macro tied to the shown text.
  if (t.text_shown) HideText();
  InitQuestionMenu(kMenuX, kMenuBottom - kMenuRowHeight * visible, d.first_talk, d.line_count, kMenuColour,
                   kMenuOutline);
  UnBlockMouse();
  t.dialogue = static_cast<int16_t>(dialogue);
  t.menu_open = 1;
  t.text_shown = 1;
  t.dialog_macro = macro;
  t.talk_macro = macro;
  // awaited keeps AdvanceTalkClock from counting down the display time while the menu is up.
  t.awaited = 1;
}

int LastAnswer(int dialogue) {
  if (dialogue < 0 || dialogue >= kMaxDialogues) return -1;
  return TalkState().last_answer[static_cast<size_t>(dialogue)];
}

namespace talk_internal {

void MenuFrame() {
  TalkStateData& t = TalkState();
  int answer = CheckQuestionMenu(kMenuColour, kMenuOutline, kMenuHiColour, kMenuHiOutline);
  if (answer < 0) return;
  const SceneTables& s = Scene();
  t.menu_open = 0;
  if (t.dialogue >= 0) {
    const Dialogue& d = s.dialogue[static_cast<size_t>(t.dialogue)];
    // Stored as the line within the dialogue: talk 17 in a dialogue starting at talk 15 stores 2.
    t.last_answer[static_cast<size_t>(t.dialogue)] = static_cast<int16_t>(answer - d.first_talk);
  }
  // The hero speaks the answer; the dialogue macro wakes when it has been said.
  int16_t waiter = t.dialog_macro;
  // With text_shown 0, StartTalk skips HideText, so the dialogue macro is not woken before the
  // answer is spoken.
  t.talk_macro = -1;
  t.text_shown = 0;
  // Right-hand hero speaks on channel 2 as speaker -11; otherwise channel 1 as speaker -10.
  char side = t.hero_side[1] == 'R' ? 'R' : 'L';
  int speaker = side == 'R' ? -11 : -10;
  StartTalk(answer, side == 'R' ? 2 : 1, speaker, RateFactor::kRandom, waiter);
  t.dialog_macro = -1;
}

}  // namespace talk_internal
