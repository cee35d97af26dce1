// Pointing at sprites: what lies under the hot spot when the player clicks.
// Sprites show raw 16-bit or expanded 8-bit pictures (the scene loaders
// expand packed pictures once, when the scene starts), so a hit test reads
// one pixel and never unpacks.
#include <algorithm>
#include <cstring>
#include <string>

#include "game/screens/pointing.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "scene/scene.h"

namespace {

// Per-scene: whose sprites the figures are.
FigureSprites figures;

constexpr char kHeroName[] = "RUSK";

// The source column or row of a scaled sprite's drawn offset `d`.
int SourceOffset(int d, const SpriteRecord& r, int size) {
  const int64_t step = static_cast<int64_t>(r.stepWhole < 0 ? -r.stepWhole : r.stepWhole) * 65536 + r.stepFrac;
  const int s = static_cast<int>(d * step / 65536);
  return s < size ? s : size - 1;
}

bool InsideStrictly(const SpriteRecord& r, int x, int y) {
  return x > r.x && y > r.y && x < r.x + r.width && y < r.y + r.height;
}

// One pass over the sprites from the top down; the index of the first hit or -1.
int FindHit(int x, int y, bool by_box) {
  for (int i = SpriteCount() - 1; i >= 0; --i) {
    const SpriteRecord* r = SpriteAt(i);
    if (!r || !r->visible || r->id == figures.pointer) continue;
    if (by_box ? r->flag != 0 : SpritePixelHit(i, x, y)) return i;
  }
  return -1;
}

}  // namespace

FigureSprites& Figures() { return figures; }

bool SpritePixelHit(int index, int x, int y) {
  const SpriteRecord* r = SpriteAt(index);
  if (!r || !r->image || !InsideStrictly(*r, x, y)) return false;
  const int dx = x - r->x, dy = y - r->y;
  if (r->kind != kSpriteKindScaled) {
    const auto* img = static_cast<const uint16_t*>(r->image);
    const int w = ImageWidth(img), h = ImageHeight(img);
    if (dx >= w || dy >= h) return false;
    return ImagePixels(img)[dy * w + dx] != 0;
  }
  const auto* img8 = static_cast<const uint8_t*>(r->image);
  const int w = Image8Width(img8), h = Image8Height(img8);
  if (w == 0 || h == 0) return false;
  int sx = SourceOffset(dx, *r, w);
  if (r->stepWhole < 0) sx = w - 1 - sx;
  const int sy = SourceOffset(dy, *r, h);
  return Image8Colour(img8, Image8Pixels(img8)[sy * w + sx] / 2 % kPaletteColours) != 0;
}

std::string TargetOfSprite(int id) {
  if (id < 0) return {};
  if (id == figures.hero) return kHeroName;
  const SceneTables& s = Scene();
  for (size_t p = 0; p < figures.person.size() && p < static_cast<size_t>(s.person_count); ++p)
    if (figures.person[p] == id) return s.person[p].name;
  for (int e = 0; e < s.element_count; ++e) {
    const Element& el = s.element[static_cast<size_t>(e)];
    if (el.current_sprite == id || el.main_sprite == id) return el.name;
  }
  return {};
}

bool OnSomething() {
  const PointingState& p = Pointing();
  int hit = FindHit(p.hot_x, p.hot_y, false);
  const int mode = Cursor().cursor_mode;
  if (hit < 0 && mode != kModePoint && mode != kModeLook) hit = FindHit(p.hot_x, p.hot_y, true);
  if (hit < 0) return false;
  const std::string target = TargetOfSprite(SpriteAt(hit)->id);
  if (target.empty()) return false;
  RequestMacro(target.c_str());
  return true;
}

PointedTarget TargetAt(int x, int y) {
  const int hit = FindHit(x, y, false);
  if (hit >= 0) {
    const int16_t id = SpriteAt(hit)->id;
    std::string name = TargetOfSprite(id);
    if (!name.empty()) {
      const bool person = std::find(figures.person.begin(), figures.person.end(), id) != figures.person.end();
      const auto kind = id == figures.hero ? PointedTarget::kHero
                        : person           ? PointedTarget::kPerson
                                           : PointedTarget::kElement;
      return {kind, std::move(name)};
    }
  }
  std::string area = AreaNameAt(x, y);
  if (area.empty()) return {};
  return {PointedTarget::kArea, std::move(area)};
}

std::string FindDescription(std::string_view list, std::string_view name) {
  // Three tokens per entry: one skipped, the description, the item's name.
  auto next = [&](size_t& at) {
    while (at < list.size() && static_cast<unsigned char>(list[at]) <= ' ') ++at;
    const size_t start = at;
    while (at < list.size() && static_cast<unsigned char>(list[at]) > ' ') ++at;
    return list.substr(start, at - start);
  };
  size_t at = 0;
  while (at < list.size()) {
    next(at);
    std::string description(next(at));
    const std::string_view item = next(at);
    if (item.empty()) break;
    if (item == name) {
      for (char& c : description)
        if (c == '_') c = ' ';
      return description;
    }
  }
  return {};
}

std::string OpisEl(std::string_view list, std::string_view name) {
  std::string description = FindDescription(list, name);
  return description.empty() ? "???" : description;
}
