// Commands of the persons: walking, insertions, still frames, perspective,
// drawing order and position tests; and the commands that move either kind
// of figure (MOVEP, MOVEAR, the drawing order, PINAREA).
#include "game/script/commands.h"
#include "game/figures/figures_local.h"
#include "game/figures/hero.h"
#include "game/figures/insertion.h"
#include "game/figures/person.h"
#include "game/screens/pointing.h"
#include "graphics/sprite.h"

using actors_internal::InInitOfRestoredGame;
using actors_internal::PersonOk;
using actors_internal::ReportLine;
using actors_internal::ValueOrVariable;

namespace {

constexpr int kRotationFrames = kHeroWalkFrames;  // SETFRAME's rotation frames 0 .. 11

// A person of the scene (not the hero); a report for anything else.
bool IsPerson(LineContext& c, int person) {
  if (person == kHeroPerson) {
    ReportLine(c, "this command is for persons only; the hero is left as he is");
    return false;
  }
  return PersonOk(c, person);
}

// A walk owned by this line's macro: suspend on the mark and count it.
void OwnPersonWalk(LineContext& c, int person, bool started) {
  PersonState& p = PersonAt(person);
  p.owner = c.macro;
  p.counted = 0;
  if (!started) return;
  p.counted = 1;
  actors_internal::SuspendOnMark(c);
  ++c.run.pending;
}

// Facing by an insertion command's par1: 0 +1, 1 -1, anything else the
// person's default facing (+1).
int16_t InsertionFacing(int16_t par1) { return par1 == 1 ? -1 : 1; }

void ShowPerson(int person) {
  PersonState& p = PersonAt(person);
  p.shown = 1;
  p.hidden = 0;
}

// The sprite that shows figure `figure` (the hero or a person), or -1.
int16_t FigureSprite(int figure) {
  if (figure == kHeroPerson) return Figures().hero;
  const auto& people = Figures().person;
  return figure >= 0 && static_cast<size_t>(figure) < people.size() ? people[static_cast<size_t>(figure)] : -1;
}

void WriteHeroVariables() {
  VariableTable& v = Variables();
  const HeroState& h = Hero();
  if (v.ruskx >= 0 && v.ruskx < kMaxVariables) v.var[static_cast<size_t>(v.ruskx)].value = ScriptCoord(h.x);
  if (v.rusky >= 0 && v.rusky < kMaxVariables) v.var[static_cast<size_t>(v.rusky)].value = ScriptCoord(h.y);
}

// Moves figure `figure` by (dx, dy) and rescales it.
void MoveFigure(int figure, float dx, float dy) {
  if (figure == kHeroPerson) {
    HeroState& h = Hero();
    h.x += dx, h.y += dy;
    if (!h.perspective_off) h.scale = HeroScaleHere();
    WriteHeroVariables();
    return;
  }
  PersonState& p = PersonAt(figure);
  p.x += dx, p.y += dy;
  RescalePerson(figure);
}

// The hero's SETFRAME: a frame of his walking set held as his pose while he
// stands (0 .. 11; the facing rule of par2 mirrors it by half a cycle).
void SetHeroFrame(LineContext& c) {
  const MacroLine& l = c.line;
  if (InInitOfRestoredGame(c)) return;
  if (l.par[1] < 0 || l.par[1] >= kRotationFrames) {
    ReportLine(c, "frame %d is not one of the hero's frames 0 .. %d; he is left as he is", l.par[1],
               kRotationFrames - 1);
    return;
  }
  HeroState& h = Hero();
  bool other_half = (l.par[2] == 2 && h.facing < 0) || (l.par[2] == 4 && h.prev_facing > 0);
  h.still_frame = static_cast<int16_t>(other_half ? (l.par[1] + kRotationFrames / 2) % kRotationFrames : l.par[1]);
  h.placed = 1;
  figures_internal::HeroFig().hidden = 0;
}

// MOVEAR's sign by par4 from the facing and the facing before the last leg.
int MoveSign(int16_t rule, int16_t facing, int16_t previous) {
  switch (rule) {
    case 0: return 1;
    case 1: return -1;
    case 2: return facing;
    case 3: return facing > 0 && previous > 0 ? 1 : -1;
    case 4: return previous > 0 ? 1 : -1;
    case -3: return facing < 0 || previous < 0 ? 1 : -1;
    default: return 1;
  }
}

}  // namespace

// ---- The person forms of the hero's commands ----

void PersonSetPosition(LineContext& c, int person, int x, int y) {
  if (!PersonOk(c, person)) return;
  PersonState& p = PersonAt(person);
  p.x = static_cast<float>(x), p.y = static_cast<float>(y);
  ShowPerson(person);
  RescalePerson(person);
}

void PersonSetData(LineContext& c) {
  const MacroLine& l = c.line;
  if (PersonOk(c, l.par[4])) SetPersonData(l.par[4], l.par[1], l.par[2], static_cast<uint16_t>(l.par[3]), l.parf1);
}

void PersonWalkTo(LineContext& c, int person, int x, int y, int direction) {
  if (person < 0) return;  // no such person: nothing walks, nothing is counted
  if (!PersonOk(c, person)) return;
  ShowPerson(person);
  PersonAt(person).forced_direction = static_cast<int16_t>(direction);
  OwnPersonWalk(c, person, WalkTo(person, x, y));
}

void PersonRunInsertion(LineContext& c) {
  const MacroLine& l = c.line;
  int person = l.par[2];
  if (!PersonOk(c, person)) return;
  if (!figures_internal::StartPersonInsertion(person, l.name2, c.macro)) {
    ReportLine(c, "no insertion %s in this scene", l.name2);
    return;
  }
  PersonState& p = PersonAt(person);
  p.facing = InsertionFacing(l.par[1]);
  p.insertion_counted = 1;
  ShowPerson(person);
  actors_internal::SuspendOnMark(c);
  ++c.run.pending;
}

void PersonHide(LineContext& c) {
  if (PersonOk(c, c.line.par[1])) PersonAt(c.line.par[1]).hidden = 1;
}

// A walking person stops where it is; its walk's macro wakes.
void PersonStay(LineContext& c) {
  int person = IdxP(c.line.name1);
  if (!PersonOk(c, person)) return;
  PersonState& p = PersonAt(person);
  if (p.walking) {
    p.target_x = ScriptCoord(p.x), p.target_y = ScriptCoord(p.y);
    EndPersonWalk(person);
  }
  p.still_frame = -1;
  p.keep_pose = 0;
  ShowPerson(person);
}

// ---- Commands of persons and figures ----

// Insertion name2 as the first pose of figure par2; facing from par1.
void CmdInitFirst(LineContext& c) {
  const MacroLine& l = c.line;
  int figure = l.par[2];
  if (figure == kHeroPerson) {
    if (InInitOfRestoredGame(c) || !StartHeroInsertion(l.name2, -1)) return;
    HeroState& h = Hero();
    if (l.par[1] == 0) h.facing = 1;
    else if (l.par[1] == 1) h.facing = -1;
    h.placed = 1;
    h.still_frame = -1;
    figures_internal::HeroFig().hidden = 0;
    return;
  }
  if (figure < 0 || !PersonOk(c, figure)) return;
  if (!figures_internal::StartPersonInsertion(figure, l.name2, c.macro)) {
    ReportLine(c, "no insertion %s in this scene", l.name2);
    return;
  }
  PersonAt(figure).facing = InsertionFacing(l.par[1]);
  ShowPerson(figure);
  RescalePerson(figure);
}

void CmdShowFrame(LineContext& c) {
  int person = c.line.par[2];
  if (!IsPerson(c, person)) return;
  PersonAt(person).still_frame = c.line.par[1];
  PersonAt(person).keep_pose = 0;
  ShowPerson(person);
}

// Rotation frame of figure par3 by par2: 0 par1; 2 par1 when facing +1, else
// par1 + 6 (mod 12); 4 for a person the same by the facing before its last
// leg, for the hero the other way round (par1 + 6 when that facing is +1).
void CmdSetFrame(LineContext& c) {
  const MacroLine& l = c.line;
  int figure = l.par[3];
  if (!PersonOk(c, figure)) return;
  if (figure == kHeroPerson) return SetHeroFrame(c);
  PersonState& p = PersonAt(figure);
  int frame = l.par[1];
  int16_t side = l.par[2] == 2 ? p.facing : l.par[2] == 4 ? p.prev_facing : 1;
  if (side < 0) frame = (frame + kRotationFrames / 2) % kRotationFrames;
  p.still_frame = static_cast<int16_t>(frame);
  p.keep_pose = 0;
  ShowPerson(figure);
}

void CmdMoveP(LineContext& c) {
  const MacroLine& l = c.line;
  if (!PersonOk(c, l.par[3])) return;
  if (l.par[3] == kHeroPerson && InInitOfRestoredGame(c)) return;
  MoveFigure(l.par[3], l.par[1], l.par[2]);
}

// X += par1 x scale x sign (by par4), Y += par2 x scale.
void CmdMoveAr(LineContext& c) {
  const MacroLine& l = c.line;
  int figure = l.par[3];
  if (!PersonOk(c, figure)) return;
  if (figure == kHeroPerson) {
    if (InInitOfRestoredGame(c)) return;
    const HeroState& h = Hero();
    int sign = MoveSign(l.par[4], h.facing, h.prev_facing);
    MoveFigure(figure, static_cast<float>(l.par[1]) * h.scale * static_cast<float>(sign), static_cast<float>(l.par[2]) * h.scale);
    return;
  }
  const PersonState& p = PersonAt(figure);
  int sign = MoveSign(l.par[4], p.facing, p.prev_facing);
  MoveFigure(figure, static_cast<float>(l.par[1]) * p.scale * static_cast<float>(sign), static_cast<float>(l.par[2]) * p.scale);
}

void CmdSetDirWalk(LineContext& c) {
  if (IsPerson(c, c.line.par[3])) PersonAt(c.line.par[3]).dir_walk = c.line.par[1];
}

// Horizon of figure par2 = par1; the figure is rescaled.
void CmdSetPerspY(LineContext& c) {
  int figure = c.line.par[2];
  if (!PersonOk(c, figure)) return;
  if (figure == kHeroPerson) {
    HeroState& h = Hero();
    h.own_horizon = c.line.par[1], h.has_own_horizon = 1;
    if (!h.perspective_off) h.scale = HeroScaleHere();
    return;
  }
  PersonAt(figure).horizon = c.line.par[1];
  RescalePerson(figure);
}

// Priority check of figure par2: 0 keeps the drawing order scripts gave it.
void CmdSetChkPrior(LineContext& c) {
  int figure = c.line.par[2];
  if (!PersonOk(c, figure)) return;
  uint8_t check = c.line.par[1] != 0;
  if (figure == kHeroPerson) Hero().check_priority = check;
  else PersonAt(figure).check_priority = check;
}

// Drawn size of figure par1 relative to its perspective scale = parf1.
void CmdRelativeMulP(LineContext& c) {
  int figure = c.line.par[1];
  if (!PersonOk(c, figure)) return;
  if (figure == kHeroPerson) {
    Hero().relative_scale = c.line.parf1;
    figures_internal::HeroFig().drawn = {};  // drawn afresh at the new size
    return;
  }
  Scene().person[static_cast<size_t>(figure)].scale = c.line.parf1;
  figures_internal::ForgetPersonPicture(figure);
}

void CmdPUnderP(LineContext& c) {
  const MacroLine& l = c.line;
  if (!PersonOk(c, l.par[1]) || !PersonOk(c, l.par[2])) return;
  if (l.par[1] == kHeroPerson && InInitOfRestoredGame(c)) return;
  actors_internal::LowerSpriteBelow(FigureSprite(l.par[1]), FigureSprite(l.par[2]));
}

void CmdPUnderE(LineContext& c) {
  const MacroLine& l = c.line;
  const Element* e = actors_internal::ElementAt(c, l.par[2]);
  if (!PersonOk(c, l.par[1]) || e == nullptr) return;
  if (l.par[1] == kHeroPerson && InInitOfRestoredGame(c)) return;
  actors_internal::LowerSpriteBelow(FigureSprite(l.par[1]), e->current_sprite);
}

void CmdPOverE(LineContext& c) {
  const MacroLine& l = c.line;
  const Element* e = actors_internal::ElementAt(c, l.par[2]);
  if (!PersonOk(c, l.par[1]) || e == nullptr) return;
  actors_internal::RaiseSpriteAbove(FigureSprite(l.par[1]), e->current_sprite);
}

// var(par3) = 1 when figure par1 stands in special area par2.
void CmdPinArea(LineContext& c) {
  const MacroLine& l = c.line;
  int16_t* out = actors_internal::Var(c, l.par[3]);
  if (out == nullptr || !PersonOk(c, l.par[1])) return;
  bool hero = l.par[1] == kHeroPerson;
  float x = hero ? Hero().x : PersonAt(l.par[1]).x, y = hero ? Hero().y : PersonAt(l.par[1]).y;
  *out = InSpecArea(l.par[2], static_cast<int>(x), static_cast<int>(y)) ? 1 : 0;
}
