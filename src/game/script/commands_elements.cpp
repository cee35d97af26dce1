// Commands: scene elements and their sprites.
#include <algorithm>

#include "game/script/commands.h"
#include "graphics/sprite.h"
#include "platform/bytes.h"
#include "game/talk/talk.h"

using namespace actors_internal;

namespace {

// An element whose sprite an anima draws keeps its sprite where the anima
// puts it.
bool Pinned(const Element& e) { return e.has_anima != 0; }

void MoveElementSprite(const Element& e) {
  // A negative current_sprite means the element has no sprite, so only its coordinates change.
  if (e.current_sprite >= 0) MoveSprite(e.current_sprite, e.x, e.y);
}

// Saturates instead of wrapping. For example, 32767 + 10 stays 32767.
int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// One palette entry scaled field by field, each field at least 1.
uint16_t ScaleColour(uint16_t c, float f) {
  // Each field is scaled, truncated and clamped to 1..max. Examples: a 5-bit 20 at 0.5 gives 10,
  // and 31 at 2.0 gives 31.
  auto field = [f](int v, int max) { return std::clamp(static_cast<int>(static_cast<float>(v) * f), 1, max); };
  // The colour is packed 5-6-5: red in bits 11..15, green in 5..10, blue in 0..4.
  int r = field((c >> 11) & 31, 31), g = field((c >> 5) & 63, 63), b = field(c & 31, 31);
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

}  // namespace

void CmdHideE(LineContext& c) {
  // Nothing happens unless the element exists and has a sprite.
  if (Element* e = ElementAt(c, c.line.par[1]); e && e->current_sprite >= 0) HideSprite(e->current_sprite);
}

void CmdShowE(LineContext& c) {
  if (Element* e = ElementAt(c, c.line.par[1]); e && e->current_sprite >= 0) ShowSprite(e->current_sprite);
}

void CmdSetPositionE(LineContext& c) {
  Element* e = ElementAt(c, c.line.par[3]);
  if (!e) return;
  // par4 and par5 decide whether par1 and par2 are literal values or variable indices.
  e->x = ValueOrVariable(c, c.line.par[1], c.line.par[4]);
  e->y = ValueOrVariable(c, c.line.par[2], c.line.par[5]);
  if (e->x == 160 && e->y == 120 && Scene().scene_number == 38 && TextShown()) HideText();
  // The forced case tests the raw par1 and par2, not the resolved coordinates. It moves the sprite
  // even when the element is pinned.
  bool forced = c.line.par[1] == 0 && c.line.par[2] == 500;
  if (!Pinned(*e) || forced) MoveElementSprite(*e);
}

void CmdSetPositionEV(LineContext& c) {
  Element* e = ElementAt(c, c.line.par[3]);
  if (!e) return;
  // Coordinates are always literal here, and the sprite moves even for a pinned element.
  e->x = c.line.par[1], e->y = c.line.par[2];
  MoveElementSprite(*e);
}

void CmdMoveE(LineContext& c) {
  Element* e = ElementAt(c, c.line.par[3]);
  if (!e) return;
  e->x = Clamp16(e->x + c.line.par[1]), e->y = Clamp16(e->y + c.line.par[2]);
  if (!Pinned(*e)) MoveElementSprite(*e);
}

void CmdMoveEP(LineContext& c) {
  Element* e = ElementAt(c, c.line.par[3]);
  if (!e) return;
  // Only the coordinates change. The sprite stays where it is, pinned or not.
  e->x = Clamp16(e->x + c.line.par[1]), e->y = Clamp16(e->y + c.line.par[2]);
}

void CmdEOverE(LineContext& c) {
  Element* a = ElementAt(c, c.line.par[1]);
  Element* b = ElementAt(c, c.line.par[2]);
  // Both elements must exist and have sprites; otherwise nothing is reordered.
  if (a && b && a->current_sprite >= 0 && b->current_sprite >= 0) RaiseSpriteAbove(a->current_sprite, b->current_sprite);
}

void CmdBrightnessE(LineContext& c) {
  Element* e = ElementAt(c, c.line.par[1]);
  if (!e) return;
  // Only element types 8 and -8 with an image at least the 8-bit header size qualify.
  if ((e->type != 8 && e->type != -8) || e->image.size() < static_cast<size_t>(kImage8HeaderBytes)) {
    ReportLine(c, "element %s has no 8-bit palette; nothing to brighten", e->name);
    return;
  }
  // Palette entries are little-endian 16-bit values after kRawHeaderBytes. Zero entries are
  // skipped, so they stay zero. ScaleColour never yields zero for the others.
  for (int k = 0; k < kPaletteColours; ++k) {
    uint8_t* entry = e->image.data() + kRawHeaderBytes + 2 * k;
    uint16_t colour = LoadLe16(entry);
    if (!colour) continue;
    colour = ScaleColour(colour, c.line.parf1);
    StoreLe16(entry, colour);
  }
}
