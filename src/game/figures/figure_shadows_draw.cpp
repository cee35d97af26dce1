// The "EXTRA" shadow's sprite and the special shadow pictures made from
// scene elements.
#include <algorithm>

#include "game/figures/figure_shadows.h"
#include "game/figures/figures_local.h"
#include "game/talk/talk_local.h"
#include "graphics/sprite.h"
#include "platform/bytes.h"
#include "scene/scene.h"

namespace {

// Per scene: the "EXTRA" shadow's sprite (made when first shown) and its two pictures.
struct ExtraShadow {
  int16_t sprite = -1;
  figures_internal::ShadowCanvas canvas[2];
  uint8_t which = 0;
};
ExtraShadow g_extra;

// An 8-bit mask w x h: palette colour 1 white, pixel byte 2 where `opaque` says.
template <typename Opaque>
std::vector<uint8_t> MakeMask(int w, int h, Opaque opaque) {
  std::vector<uint8_t> mask(Image8Bytes(w, h), 0);
  StoreLe16(mask.data(), static_cast<uint16_t>(w)), StoreLe16(mask.data() + 2, static_cast<uint16_t>(h));
  mask[4 + 2] = 0xFF, mask[4 + 3] = 0xFF;
  uint8_t* pixels = Image8Pixels(mask.data());
  for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) pixels[i] = opaque(i) ? 2 : 0;
  return mask;
}

// The mask of an element's picture: an 8-bit picture (type 8) or a raw or packed 16-bit one.
std::vector<uint8_t> ElementMask(const Element& e) {
  const Bytes& image = e.image;
  if (e.type == 8) {
    if (image.size() < static_cast<size_t>(kImage8HeaderBytes)) return {};
    int w = Image8Width(image.data()), h = Image8Height(image.data());
    if (w <= 0 || h <= 0 || image.size() < Image8Bytes(w, h) || static_cast<long>(w) * h > kMaxFigurePixels) return {};
    const uint8_t* pixels = Image8Pixels(image.data());
    return MakeMask(w, h, [&](size_t i) { return pixels[i] != 0; });
  }
  std::vector<uint16_t> raw = talk_internal::DecodePicture(image);
  if (raw.size() < 2) return {};
  int w = raw[0], h = raw[1];
  if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxFigurePixels || raw.size() < 2 + static_cast<size_t>(w) * h)
    return {};
  return MakeMask(w, h, [&](size_t i) { return raw[2 + i] != 0; });
}

}  // namespace

bool SetSpecialShadow(int figure, int element) {
  FigureShadow* s = EditShadow(figure, 0);
  const SceneTables& scene = Scene();
  if (s == nullptr || element < 0 || element >= scene.element_count || element >= kMaxElements) return false;
  std::vector<uint8_t> mask = ElementMask(scene.element[static_cast<size_t>(element)]);
  if (mask.empty()) return false;
  s->special = std::move(mask);
  s->special_element = static_cast<int16_t>(element);
  s->on = 1;
  return true;
}

void DrawExtraShadow() {
  using namespace figures_internal;
  ShadowPlacement p = PlaceFigureShadow(kExtraShadowFigure, 0, 0, 0, 1.0f);
  const FigureShadow& s = ShadowSettingsFor(kExtraShadowFigure);
  p.shown = p.shown && s.pinned;  // the free shadow has no figure to follow
  if (!p.shown && g_extra.sprite < 0) return;
  if (g_extra.sprite < 0)
    g_extra.sprite = static_cast<int16_t>(AddSprite(nullptr, kShadowDepth, kUnscaledMark, 0, 0, kSpriteClipRight, kScreenHeight, 0));
  if (g_extra.sprite < 0) return;
  const std::vector<uint8_t>& mask = p.special ? *p.special : ShadowMask(kViewFront, 0);
  g_extra.which ^= 1;
  ShadowCanvas& c = g_extra.canvas[g_extra.which];
  if (!p.shown || !DrawShadow(mask, false, p.scale, p.level, p.x, p.y, c)) {
    HideSprite(g_extra.sprite);
    return;
  }
  PutSprite(g_extra.sprite, c.left, c.top, c.raw.data(), kUnscaledMark);
}

void DropExtraShadow() {
  if (g_extra.sprite >= 0) {
    HideSprite(g_extra.sprite);
    DropSprite(g_extra.sprite);
  }
  g_extra = ExtraShadow{};
}
