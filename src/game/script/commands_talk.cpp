// Commands of the texts, dialogue, faces and films.
#include "game/script/commands.h"
#include "game/figures/hero.h"
#include "game/anima/film.h"
#include "game/talk/talk.h"
#include "graphics/sprite.h"
#include "game/screens/screens.h"

using actors_internal::ReportLine;
using actors_internal::SuspendOnMark;

namespace {

// Any mark other than 'R' counts as the left side, including no mark at all.
char SideOf(char mark) { return mark == 'R' ? 'R' : 'L'; }

// The talk of group `dialogue` at `index`, -1 when outside the group.
int GroupTalk(LineContext& c, int dialogue, int index) {
  const SceneTables& s = Scene();
  if (dialogue < 0 || dialogue >= s.dialogue_count) {
    ReportLine(c, "talk group %d is not in the scene; the line does nothing", dialogue);
    return -1;
  }
  const Dialogue& d = s.dialogue[static_cast<size_t>(dialogue)];
  if (index < 0 || index >= d.line_count) {
    ReportLine(c, "talk %d is outside group %d of %d lines; the line does nothing", index, dialogue, d.line_count);
    return -1;
  }
  // The talks of a group lie one after another in the talk table. Index 2 of a group whose
  // first_talk is 40 gives talk 42.
  return d.first_talk + index;
}

// Speaks `talk`: suspends on the wait mark and makes this macro the one the talk wakes.
void Speak(LineContext& c, int talk, RateFactor factor) {
  if (talk < 0 || talk >= Scene().talk_count) {
    ReportLine(c, "talk %d is not in the scene; the line does nothing", talk);
    return;
  }
  // Only a line that suspends on its wait mark passes this macro as the talk's owner. Otherwise -1
  // is passed, and no macro is woken when the talk ends.
  bool waits = SuspendOnMark(c);
  StartTalk(talk, c.line.par[2], c.line.par[3], factor, waits ? c.macro : int16_t{-1});
}

void RandomTalk(LineContext& c, int index) {
  int talk = GroupTalk(c, c.line.par[1], index);
  if (talk >= 0) Speak(c, talk, RateFactor::kRandom);
}

}  // namespace

// CHWINDOW: the clip rectangle of an element's current sprite (the hero and
// persons are the figure code's; their names do nothing here).
void CmdChWindow(LineContext& c) {
  int16_t e = IdxEStr(c.line.name1);
  // An unknown element name does nothing and, unlike most commands, is not reported.
  if (e < 0) return;
  const Element& element = Scene().element[static_cast<size_t>(e)];
  // An element with no current sprite (a negative index) is left alone.
  if (element.current_sprite >= 0)
    SetSpriteClip(element.current_sprite, c.line.par[1], c.line.par[2], c.line.par[3], c.line.par[4]);
}

void CmdTalk(LineContext& c) { Speak(c, c.line.par[1], RateFactor::kTalk); }

void CmdTalkRandom(LineContext& c) {
  int dialogue = c.line.par[1];
  if (dialogue < 0 || dialogue >= Scene().dialogue_count) {
    ReportLine(c, "talk group %d is not in the scene; the line does nothing", dialogue);
    return;
  }
  // A negative index from RandomTalkIndex ends the line without speaking.
  int index = actors_internal::RandomTalkIndex(c, Scene().dialogue[static_cast<size_t>(dialogue)].line_count);
  if (index < 0) return;
  int16_t rand = Variables().rand;
  // The chosen index is also stored in the variable slot named by Variables().rand, when that slot
  // is valid, so scripts can read which line was picked.
  if (rand >= 0 && rand < kMaxVariables) Variables().var[static_cast<size_t>(rand)].value = static_cast<int16_t>(index);
  RandomTalk(c, index);
}

// par4 gives the index within the group directly, instead of choosing one at random.
void CmdTalkRandomIndex(LineContext& c) { RandomTalk(c, c.line.par[4]); }

void CmdHideTalk(LineContext&) { HideText(); }

void CmdDialog(LineContext& c) {
  // Clearing ready suspends the macro. OpenDialog receives this macro so that it can be woken when
  // the dialogue ends.
  c.run.ready = 0;  // always suspends, mark or not
  OpenDialog(c.line.par[1], c.macro);
}

void CmdSetDialog(LineContext& c) {
  int talk = GroupTalk(c, c.line.par[1], c.line.par[2]);
  // A par3 of zero hides the talk, and any other value shows it.
  if (talk >= 0) Scene().talk[static_cast<size_t>(talk)].hidden = c.line.par[3] == 0;
}

void CmdShowFace(LineContext& c) {
  TalkStateData& t = TalkState();
  // Both hero sides are cleared first, even when the face is rejected below.
  t.hero_side[0] = t.hero_side[1] = 0;
  char side = SideOf(c.line.mark);
  int face = c.line.par[1];
  int mirror = c.line.par[2];
  if (face < 0 || face >= Scene().face_count) {
    ReportLine(c, "face %d is not in the scene; the line does nothing", face);
    return;
  }
  // The side showing the hero's face is recorded so that CmdHideFace can clear it.
  if (face == kHeroCivilFace || face == kHeroMilitaryFace) t.hero_side[side == 'L' ? 0 : 1] = side;
  // When RUSKISWOJ is nonzero, the civil face is swapped for the military one and shown without
  // mirroring. The hero side was already recorded above.
  if (face == kHeroCivilFace && GetVariable("RUSKISWOJ") != 0) face = kHeroMilitaryFace, mirror = 0;
  ShowFaceP(face, side, mirror);
}

void CmdHideFace(LineContext& c) {
  char side = SideOf(c.line.mark);
  TalkState().hero_side[side == 'L' ? 0 : 1] = 0;
  HideFace(side);
}

// The face is not hidden here; only the request and its side are stored.
void CmdHideFaceAt(LineContext& c) {
  TalkStateData& t = TalkState();
  t.hide_side = SideOf(c.line.mark);
  t.hide_request = 1;
}

void CmdSetPosXY(LineContext& c) {
  // x is turned from scene to screen coordinates by subtracting the current scroll. y is used as
  // given.
  TalkState().fixed_point = {static_cast<int16_t>(c.line.par[1] - Scene().scroll_x), c.line.par[2]};
}

// The films hide a shown projectile cursor first.
void CmdRunFilm(LineContext& c) {
  CloseActionRing();
  RunFilm(c.line.name1, c.line.par[1], c.line.par[2], c.line.par[3]);
}

void CmdRunFilmP(LineContext& c) {
  CloseActionRing();
  RunFilmP(c.line.name1, c.line.par[1], c.line.par[2], c.line.par[3], 0);
}

void CmdRunGlobalFilmP(LineContext& c) {
  CloseActionRing();
  int x = c.line.par[1], y = c.line.par[2];
  // Only the pair -100, -100 together means the hero's current position.
  if (x == -100 && y == -100) x = static_cast<int>(Hero().x), y = static_cast<int>(Hero().y);
  RunFilmP(c.line.name1, x, y, c.line.par[3], 1);
}
