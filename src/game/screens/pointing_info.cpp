// The information line: a short text at the bottom of the view naming what
// the pointer is on. It fades in over the scene it covers, two levels a
// frame, and fades out one level a frame once it is no longer wanted.
#include <algorithm>

#include "game/limits.h"
#include "game/screens/pointing.h"
#include "graphics/draw.h"
#include "graphics/image.h"
#include "graphics/limits.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "scene/scene.h"

namespace {

// Per-scene: the line (ResetInfoLine).
InfoLine line;

constexpr uint16_t kOutline = 0x0001;  // near black (0 is transparent)
constexpr uint16_t kFill = 0xFFFF;
constexpr int kMaxAlpha = 31;          // BlendColour's strongest step

std::vector<uint16_t> BlankImage(int w, int h) {
  std::vector<uint16_t> img(2 + static_cast<size_t>(w) * h, 0);
  img[0] = static_cast<uint16_t>(w);
  img[1] = static_cast<uint16_t>(h);
  return img;
}

// The text pixels over the captured scene at the line's level; the pixels
// between the letters stay transparent, so the scene shows through them.
void Draw() {
  const size_t n = static_cast<size_t>(line.width) * kInfoLineHeight;
  const bool complete = line.level >= kInfoLineComplete;
  const int alpha = std::min(line.level, kMaxAlpha);
  for (size_t i = 2; i < 2 + n; ++i) {
    const uint16_t text = line.glyphs[i];
    if (text == 0) {
      line.shown[i] = 0;
      continue;
    }
    const uint16_t p = complete ? text : BlendColour(line.scene[i], text, alpha);
    line.shown[i] = p ? p : 0x0001;
  }
  if (line.sprite < 0)
    line.sprite = static_cast<int16_t>(
        AddSprite(line.shown.data(), kInfoLineDepth, kUnscaledMark, 0, 0, kSpriteClipRight, kScreenHeight, 0));
  if (line.sprite >= 0) PutSprite(line.sprite, line.x, line.y, line.shown.data(), kUnscaledMark);
}

}  // namespace

const InfoLine& InfoLineState() { return line; }

void ResetInfoLine() {
  if (line.sprite >= 0) DelSprite(line.sprite);
  line = InfoLine{};
}

void InitShowEInfo(int y, const std::string& text) {
  ResetInfoLine();
  const int measured = FontLoaded(kInfoLineFont) ? TextWidth(kInfoLineFont, "%s", text.c_str()) : 0;
  line.width = std::min(kScreenWidth, (measured + 1) & ~1);
  if (line.width <= 0) return;  // nothing to show (no font or an empty text)
  line.text = text;
  line.x = (measured > kScreenWidth ? 0 : (kScreenWidth - line.width) / 2) + Scene().scroll_x;
  line.y = y;
  line.scroll = Scene().scroll_x;
  line.scene = BlankImage(line.width, kInfoLineHeight);
  SysGetRect(line.x, line.y, line.width, kInfoLineHeight, line.width, 0, 0, line.scene.data() + 2);
  line.glyphs = BlankImage(line.width, kInfoLineHeight);
  PrintText(0, 0, kOutline, kFill, line.width, kInfoLineHeight, kInfoLineFont, line.glyphs.data() + 2, "%s",
            text.c_str());
  line.shown = BlankImage(line.width, kInfoLineHeight);
  line.level = 1;
}

void ShowEInfo() {
  if (line.level <= 0 || line.level >= kInfoLineComplete) return;
  line.level += kInfoLineFadeIn;
  Draw();
}

void HideEInfo() {
  if (line.level <= 0) return;
  line.level = std::min(line.level, kInfoLineComplete - 1) - kInfoLineFadeOut;
  if (line.level > 0) Draw();
  else ResetInfoLine();
}

void WantInfoLine(int y, const std::string& text) {
  if (text.empty()) {
    HideEInfo();
    return;
  }
  if (line.level <= 0 || text != line.text || y != line.y || Scene().scroll_x != line.scroll) InitShowEInfo(y, text);
  ShowEInfo();
}
