// Subtitle text boxes: wrapping, placement above a point or under a face
// panel, and the box's sprite.
#include <cstring>
#include <string_view>

#include "game/script/interpreter.h"
#include "game/talk/talk.h"
#include "game/talk/talk_local.h"
#include "graphics/sprite.h"
#include "graphics/text.h"

namespace {

// The text goes in as an argument to a "%s" format, so any '%' in it is measured as an ordinary
// character.
int FontWidth(int font, const char* text) {
  const TextArg args[] = {TextArg(text)};
  return TextWidth(font, TextArgs(args, 1), "%s");
}


// Font 1 serves small text and font 0 the rest; WrapText and ShowText pick the font through this
// same choice, so the lines they measure are the lines they print.
int FontOf(bool small) { return small ? 1 : 0; }

// Words of a text: runs of blanks separate them.
std::vector<std::string_view> Words(const char* text) {
  std::vector<std::string_view> words;
  std::string_view rest(text);
  while (!rest.empty()) {
    // Runs of blanks are skipped, so "  ab   c " gives the words "ab" and "c"; an empty or
    // all-blank text gives no words.
    size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    size_t end = rest.find(' ');
    words.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end);
  }
  return words;
}

// The horizontal rule both placements share.
int PlaceLeft(int x, int width) {
  // The box is centred on x, then pushed inside the visible screen. For example, with scroll 0, x
  // 10 and width 100, the left edge would be -40, so it becomes 1.
  int scroll = Scene().scroll_x;
  if (x - width / 2 < scroll) return scroll + 1;
  if (x + width / 2 > scroll + kScreenWidth) return scroll + kScreenWidth - 1 - width;
  return x - width / 2;
}

}  // namespace

int talk_internal::MeasureWidth(int font, const char* text) { return FontWidth(font, text); }

std::vector<std::string> WrapText(int width, const char* text, bool small) {
  std::vector<std::string> lines;
  std::string line;
  for (std::string_view word : Words(text ? text : "")) {
    std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    // A word joins the line only while the joined width stays strictly below width. The first word
    // of a line is always taken, even when it alone is wider than the box.
    if (line.empty() || FontWidth(FontOf(small), joined.c_str()) < width) {
      line = std::move(joined);
      continue;
    }
    lines.push_back(std::move(line));
    line = std::string(word);
    // Once kMaxTextLines lines are full, the pending word and the rest of the text are dropped.
    if (static_cast<int>(lines.size()) == kMaxTextLines) return lines;
  }
  if (!line.empty() && static_cast<int>(lines.size()) < kMaxTextLines) lines.push_back(std::move(line));
  return lines;
}

// The result counts lines, not pixels; the placements multiply it by kBoxLinePitch.
int HeightText(int width, const char* text, bool small) {
  return static_cast<int>(WrapText(width, text, small).size());
}

TextBox PlaceTextUp(int x, int y, int width, const char* text) {
  TextBox box{PlaceLeft(x, width), 0, width, HeightText(width, text)};
  int height = kBoxLinePitch * box.lines;
  box.y = y - height;
  if (box.y < 0) box.y = 1;
  // This check comes after the clamp to the top, so a point below the screen anchors the box's
  // bottom at kScreenHeight - 1.
  if (y > kScreenHeight - 1) box.y = kScreenHeight - 1 - height;
  return box;
}

TextBox PlaceTextDn(int x, int y, int width, const char* text) {
  TextBox box{PlaceLeft(x, width), y, width, HeightText(width, text)};
  int height = kBoxLinePitch * box.lines;
  if (box.y < 0) box.y = 1;
  // The box hangs from y and is lifted until its bottom stays on the screen.
  if (box.y + height > kScreenHeight - 1) box.y = kScreenHeight - 1 - height;
  return box;
}

void TextUp(int x, int y, int width, const char* text) {
  if (!talk_internal::SubtitlesOn()) return;
  TextBox box = PlaceTextUp(x, y, width, text);
  ShowText(box.x, box.y, width, talk_internal::SpeechColour(), talk_internal::SpeechOutline(), text, false);
}

void TextDn(int x, int y, int width, const char* text) {
  if (!talk_internal::SubtitlesOn()) return;
  TextBox box = PlaceTextDn(x, y, width, text);
  // A box pushed to the left screen edge by PlaceLeft takes the colour of face side 'L'; any other
  // box takes 'R'.
  char side = box.x <= Scene().scroll_x + 1 ? 'L' : 'R';
  ShowText(box.x, box.y, width, talk_internal::FaceColour(side), talk_internal::SpeechOutline(), text, false);
}

void ShowText(int x, int y, int width, uint16_t colour, uint16_t outline, const char* text, bool small) {
  TalkStateData& t = TalkState();
  // Only one subtitle sprite exists at a time: the previous one is removed even when the new text
  // draws nothing.
  if (t.text_sprite >= 0) DelSprite(t.text_sprite), t.text_sprite = -1;
  std::vector<std::string> lines = WrapText(width, text, small);
  if (lines.empty() || width <= 0) return;
  int line_height = small ? kSmallLineHeight : kLineHeight;
  int height = line_height * static_cast<int>(lines.size());
  t.text_image = talk_internal::MakeRaw(width, height);
  uint16_t* pixels = t.text_image.data() + 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    int line_width = FontWidth(FontOf(small), lines[i].c_str());
    int left = line_width < width ? (width - line_width) / 2 : 0;
    PrintText(left, static_cast<int>(i) * line_height, outline, colour, width, height, FontOf(small), pixels,
              "%s", lines[i].c_str());
  }
  t.text_sprite = AddSprite(t.text_image.data(), kTextDepth, 16.0f, 0, 0, kSpriteClipRight, kScreenHeight, 0);
  if (t.text_sprite >= 0) PutSprite(t.text_sprite, x, y, t.text_image.data(), 16.0f);
}

void HideText() {
  TalkStateData& t = TalkState();
  if (t.text_sprite >= 0) DelSprite(t.text_sprite);
  t.text_sprite = -1;
  t.text_image.clear();
  t.text_shown = 0;
  t.display_time = 0;
  // The stored macro is handed to ReadyOwner once and then set to -1, so a second HideText does
  // not ready it again.
  if (t.talk_macro >= 0) ReadyOwner(t.talk_macro);
  t.talk_macro = -1;
  t.awaited = 0;
}

bool TextShown() { return TalkState().text_shown != 0; }
