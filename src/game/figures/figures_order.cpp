// Depth order of a figure against the sprites it overlaps: persons by their
// feet, elements with an outline by the element order tests.
#include <vector>

#include "game/figures/figures_local.h"
#include "game/figures/hero.h"
#include "game/figures/person.h"
#include "game/screens/pointing.h"
#include "game/walk/walk.h"
#include "graphics/sprite.h"
#include "scene/scene.h"

namespace figures_internal {

namespace {

// Where a sprite must lie against the figure.
enum class Place { Any, Front, Behind };

bool HasOutline(const Element& e) {
  for (const Point16& c : e.corner)
    if (c.x != 0 || c.y != 0) return true;
  return false;
}

// The element shown by sprite `id`, or -1.
int ElementOfSprite(int id) {
  const SceneTables& s = Scene();
  for (int i = 0; i < s.element_count && i < kMaxElements; ++i) {
    const Element& e = s.element[static_cast<size_t>(i)];
    if (e.main_sprite == id || e.current_sprite == id) return i;
  }
  return -1;
}

// The person shown by sprite `id`, or -1.
int PersonOfSprite(int id) {
  const std::vector<int16_t>& sprites = Figures().person;
  for (size_t i = 0; i < sprites.size(); ++i)
    if (sprites[i] == id) return static_cast<int>(i);
  return -1;
}

Place ElementPlace(int e, int fx, int fy) {
  if (!HasOutline(Scene().element[static_cast<size_t>(e)])) return Place::Any;
  bool over = OverElement(fx, fy, e), under = UnderElement(fx, fy, e);
  if (OverPosElement(fy, e) || (over && !under)) return Place::Front;   // the figure stands behind it
  if (UnderPosElement(fy, e) || (under && !over)) return Place::Behind;  // the figure stands in front
  return Place::Any;
}

// Figures at the same foot Y: the hero stands in front of persons, and a
// person of a later index in front of an earlier one, so two figures never
// both ask to be in front.
int FigureRank(int16_t id) {
  if (id == Figures().hero) return kMaxPersons;
  return PersonOfSprite(id);
}

int FigureFootY(int16_t id) {
  if (id == Figures().hero) return static_cast<int>(Hero().y);
  return PersonFootY(PersonOfSprite(id));
}

Place PlaceOf(int id, int16_t self, int fy, int fx) {
  if (FigureRank(static_cast<int16_t>(id)) >= 0) {
    int other_y = FigureFootY(static_cast<int16_t>(id));
    if (other_y != fy) return other_y > fy ? Place::Front : Place::Behind;
    return FigureRank(static_cast<int16_t>(id)) > FigureRank(self) ? Place::Front : Place::Behind;
  }
  if (int e = ElementOfSprite(id); e >= 0) return ElementPlace(e, fx, fy);
  return Place::Any;
}

bool Overlaps(const SpriteRecord& r, int x1, int y1, int x2, int y2) {
  return r.visible && r.kind != kSpriteKindLayer && r.x < x2 && r.x + r.width > x1 && r.y < y2 &&
         r.y + r.height > y1;
}

}  // namespace

void OrderFigure(int16_t sprite, int x1, int y1, int x2, int y2, int fx, int fy) {
  struct Want {
    int16_t id;
    Place place;
  };
  std::vector<Want> wants;
  for (int i = 0; i < SpriteCount(); ++i) {
    const SpriteRecord* r = SpriteAt(i);
    if (r == nullptr || r->id == sprite || !Overlaps(*r, x1, y1, x2, y2)) continue;
    if (Place p = PlaceOf(r->id, sprite, fy, fx); p != Place::Any) wants.push_back({r->id, p});
  }
  // One place at a time; bounded, so wishes that contradict each other end.
  for (int moves = 0; moves < 2 * SpriteCount(); ++moves) {
    int at = FindSprite(sprite);
    bool back = false, front = false;
    for (const Want& w : wants) {
      int other = FindSprite(w.id);
      if (w.place == Place::Front && other < at) back = true;
      if (w.place == Place::Behind && other > at) front = true;
    }
    if (back == front) break;  // in order, or no single move helps
    if (back) SpriteBack(sprite);
    else SpriteFront(sprite);
    if (FindSprite(sprite) == at) break;  // the list's ends
  }
}

}  // namespace figures_internal
