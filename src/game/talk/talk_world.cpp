// What the dialogue reads of the rest of the game: the options, the mouse,
// the pointer, the sprites under it, the figures and the hero's wardrobe.
#include "game/screens/pointing.h"
#include "game/session/session_loop.h"
#include "game/talk/talk_local.h"
#include "graphics/sprite.h"
#include "platform/input.h"
#include "platform/options.h"
#include "scene/scene.h"

namespace talk_internal {

namespace {
constexpr int kHeroFigure = 102;  // the scripts' number of the hero
}  // namespace

bool SubtitlesOn() { return Options().dialogue_subtitles != 0; }
bool TalkInterruptible() { return Options().talk_interruption != 0; }
bool LeftButtonDown() { return (MouseButtons() & kMouseLeft) != 0; }
bool TakeLeftClick() { return DwGetMouseKey(kMouseLeft) != 0; }
int PointerX() { return SceneLoop().pointer_x; }
int PointerY() { return SceneLoop().pointer_y; }

bool SpriteUnderPointer(int id) {
  const int index = FindSprite(id);
  if (index < 0) return false;
  const SpriteRecord* r = SpriteAt(index);
  const int x = PointerX(), y = PointerY();
  return r->visible && x >= r->x && y >= r->y && x < r->x + r->width && y < r->y + r->height;
}

bool HeroArmed() { return GetVariable("RUSKISWOJ") != 0; }


bool FigureRect(int who, int& x, int& y, int& width, int& height) {
  const FigureSprites& f = Figures();
  int id = -1;
  if (who == kHeroFigure) id = f.hero;
  else if (who >= 0 && static_cast<size_t>(who) < f.person.size()) id = f.person[static_cast<size_t>(who)];
  const int index = id >= 0 ? FindSprite(id) : -1;
  if (index < 0) return false;
  const SpriteRecord* r = SpriteAt(index);
  x = r->x, y = r->y, width = r->width, height = r->height;
  return true;
}

}  // namespace talk_internal
