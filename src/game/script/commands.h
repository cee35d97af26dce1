#pragma once
// What the interpreter and the command files share: the line a handler runs
// on, the handler signature, the dispatch table and the checked accessors
// every handler uses for the indices a script supplies.
#include <cstdint>

#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "scene/scene.h"

// The line being executed and the macro it belongs to.
struct LineContext {
  int16_t macro;          // NrM
  MacroRun& run;
  const MacroLine& line;
  int16_t line_index;     // index of `line` in the scene's line table
};

// A command handler: does what its command does on the scene state. To wait
// on its line it calls Repeat(c); to suspend on the wait mark, Suspend(c).
using CommandHandler = void (*)(LineContext& c);

struct CommandRow {
  CommandHandler handler = nullptr;  // nullptr: no command has this code
};
// One row per code 0 .. 163.
const CommandRow* DispatchTable();

namespace actors_internal {

// Waiting: keep the macro on its line for the next frame.
void Repeat(LineContext& c);
// Suspends the macro when the line carries the wait mark; true when it did.
bool SuspendOnMark(LineContext& c);
// Skips a failed IF block: the macro then stands on the matching ENDIF, or on
// its own last line when the ENDIF is missing.
void SkipBlock(LineContext& c);

// Reports a problem of this line once (through the script trace).
void ReportLine(LineContext& c, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The handler of a command that another part of the engine has not built yet.
void NotBuiltYet(LineContext& c);

// Checked accessors: nullptr (and a report once) for an index outside the
// scene's table.
int16_t* Var(LineContext& c, int index);
Element* ElementAt(LineContext& c, int index);
Anima* AnimaAt(LineContext& c, int index);
AnimaRun* AnimaRunAt(LineContext& c, int index);
// A value given by value or by variable (flag nonzero: `value` is a variable
// number); 0 and a report for a bad variable.
int16_t ValueOrVariable(LineContext& c, int16_t value, int16_t flag);
// Person `person` of the scene, or the hero (kHeroPerson); false and a
// report for any other number.
bool PersonOk(LineContext& c, int person);
// The talk index of TALKRANDOM for a group of `count` talks: random /
// (32767 / count), kept below `count`; -1 (and a report) for an empty group.
int RandomTalkIndex(LineContext& c, int count);
// Moves sprite `id` one place at a time until it stands in front of
// (RaiseSpriteAbove) or behind (LowerSpriteBelow) sprite `other`; at most one
// pass over the list, and nothing when either is not on it.
void RaiseSpriteAbove(int id, int other);
void LowerSpriteBelow(int id, int other);
// True in the "INIT" macro of a restored game, where hero commands are skipped.
bool InInitOfRestoredGame(const LineContext& c);

}  // namespace actors_internal

// ---- The handlers, by family (each family in its own file) ----

// ---- macro control, conditions and waiting (commands_flow.cpp) ----
void CmdActiveMacro(LineContext& c);  // "ACTIVEMACRO" 13
void CmdIfAnswer(LineContext& c);  // "IFANSWER" 14
void CmdEndIf(LineContext& c);  // "ENDIF" 15
void CmdIf(LineContext& c);  // "IF" 27
void CmdIfMouseXM(LineContext& c);  // "IFMOUSEXM" 45
void CmdIfMouseXW(LineContext& c);  // "IFMOUSEXW" 46
void CmdDeactiveSelf(LineContext& c);  // "DEACTIVESELF" 61
void CmdActiveMacroAt(LineContext& c);  // "ACTIVEMACROAT" 69
void CmdWaitWhile(LineContext& c);  // "WAITWHILE" 73
void CmdShowFrameDir(LineContext& c);  // "SHOWFRAMEDIR" 80
void CmdUnlock(LineContext& c);  // "UNLOCK" 82
void CmdOutMacro(LineContext& c);  // "OUTMACRO" 89
void CmdNormalMacro(LineContext& c);  // "NORMALMACRO" 90
void CmdIff(LineContext& c);  // "IFF" 91
void CmdLock(LineContext& c);  // "LOCK" 94
void CmdMessage(LineContext& c);  // "MESSAGE" 108
void CmdDoNothing(LineContext& c);  // "DONOTHING" 111
void CmdActiveMacroAnima(LineContext& c);  // "ACTIVEMACROANIMA" 115
void CmdPause(LineContext& c);  // "PAUSE" 116
void CmdMacroDestructor(LineContext& c);  // "MACRODESTRUCTOR" 120
void CmdBlockMacro(LineContext& c);  // "BLOCKMACRO" 121
void CmdUnblockMacro(LineContext& c);  // "UNBLOCKMACRO" 122
void CmdDeactiveMacro(LineContext& c);  // "DEACTIVEMACRO" 126
void CmdClearMenubar(LineContext& c);  // "CLEARMENUBAR" 133
void CmdReactiveSelf(LineContext& c);  // "REACTIVESELF" 149

// ---- variables and arithmetic (commands_vars.cpp) ----
void CmdLet(LineContext& c);  // "LET" 26
void CmdInc(LineContext& c);  // "INC" 72
void CmdAutoIncRange(LineContext& c);  // "AUTOINCRANGE" 92
void CmdIncC(LineContext& c);  // "INCC" 100
void CmdRandom(LineContext& c);  // "RANDOM" 125
void CmdAnyKey(LineContext& c);  // "ANYKEY" 163

// ---- elements (commands_elements.cpp) ----
void CmdHideE(LineContext& c);  // "HIDEE" 41
void CmdShowE(LineContext& c);  // "SHOWE" 42
void CmdSetPositionE(LineContext& c);  // "SETPOSITIONE" 44
void CmdEOverE(LineContext& c);  // "EOVERE" 62
void CmdMoveE(LineContext& c);  // "MOVEE" 64
void CmdBrightnessE(LineContext& c);  // "BRIGHTNESSE" 65
void CmdMoveEP(LineContext& c);  // "MOVEEP" 76
void CmdSetPositionEV(LineContext& c);  // "SETPOSITIONEV" 112

// ---- animas (commands_anima.cpp) ----
void CmdAnima(LineContext& c);  // "ANIMA" 5
void CmdStopAnima(LineContext& c);  // "STOPANIMA" 6
void CmdShowAnimaFrame(LineContext& c);  // "SHOWANIMAFRAME" 28
void CmdStopAnimaFrame(LineContext& c);  // "STOPANIMAFRAME" 57
void CmdStopAnimaNeg(LineContext& c);  // "STOPANIMANEG" 59
void CmdSetAnimaFrame(LineContext& c);  // "SETANIMAFRAME" 60
void CmdWaitWhileAnima(LineContext& c);  // "WAITWHILEANIMA" 77
void CmdAnimaEffect(LineContext& c);  // "ANIMAEFFECT" 84
void CmdWaitToAnimaFrame(LineContext& c);  // "WAITTOANIMAFRAME" 86
void CmdContinueAnima(LineContext& c);  // "CONTINUEANIMA" 93
void CmdSetDarknessAnima(LineContext& c);  // "SETDARKNESSANIMA" 104
void CmdAnimaDelay(LineContext& c);  // "ANIMADELAY" 124
void CmdMixing(LineContext& c);  // "MIXING" 128
void CmdClearAnimaBuffer(LineContext& c);  // "CLEARANIMABUFFER" 130

// ---- screen, scrolling and areas (commands_screen.cpp) ----
void CmdSetShiftX(LineContext& c);  // "SETSHIFTX" 43
void CmdScrollLeft(LineContext& c);  // "SCROLLLEFT" 47
void CmdScrollRight(LineContext& c);  // "SCROLLRIGHT" 48
void CmdSetScrollX1(LineContext& c);  // "SETSCROLLX1" 49
void CmdSetScrollX2(LineContext& c);  // "SETSCROLLX2" 50
void CmdBrightness(LineContext& c);  // "BRIGHTNESS" 54
void CmdSetArea(LineContext& c);  // "SETAREA" 85
void CmdScrollMarginL(LineContext& c);  // "SCROLLMARGINL" 87
void CmdScrollMarginR(LineContext& c);  // "SCROLLMARGINR" 88
void CmdPointRotate(LineContext& c);  // "POINTROTATE" 109
void CmdSetSpecArea(LineContext& c);  // "SETSPECAREA" 118
void CmdRefreshScreen(LineContext& c);  // "REFRESHSCREEN" 129
void CmdSetPosScroll(LineContext& c);  // "SETPOSSCROLL" 150
void CmdSetScroll(LineContext& c);  // "SETSCROLL" 153
void CmdIgnoreArea(LineContext& c);  // "IGNOREAREA" 160

// ---- element shadows (commands_shadow.cpp) ----
void CmdShadowBy(LineContext& c);  // "SHADOWBY" 18
void CmdShadowOne(LineContext& c);  // "SHADOWONE" 158

// ---- sound and music (commands_sound.cpp) ----
void CmdEffect(LineContext& c);  // "EFFECT" 30
void CmdEffectVolume(LineContext& c);  // "EFFECTVOLUME" 32
void CmdMusic(LineContext& c);  // "MUSIC" 63
void CmdWaitWhileEffect(LineContext& c);  // "WAITWHILEEFFECT" 103
void CmdUnlockCanal(LineContext& c);  // "UNLOCKCANAL" 134
void CmdMusicVolume(LineContext& c);  // "MUSICVOLUME" 145

// ---- scene change, exits and saving (commands_scene.cpp) ----
void CmdGotoScene(LineContext& c);  // "GOTOSCENE" 20
void CmdGameOver(LineContext& c);  // "GAMEOVER" 75
void CmdExitGame(LineContext& c);  // "EXITGAME" 117
void CmdRunAvx(LineContext& c);  // "RUNAVX" 131
void CmdSaveable(LineContext& c);  // "SAVEABLE" 161
void CmdExitToDos(LineContext& c);  // "EXITTODOS" 162

// ---- hero, persons, walking, figure shadows and hero actions (commands_hero.cpp) ----
void CmdSetPosition(LineContext& c);  // "SETPOSITION" 2
void CmdInitFirst(LineContext& c);  // "INITFIRST" 3
void CmdSetPersonData(LineContext& c);  // "SETPERSONDATA" 4
void CmdWalkTo(LineContext& c);  // "WALKTO" 7
void CmdRunInsertion(LineContext& c);  // "RUNINSERTION" 8
void CmdHide(LineContext& c);  // "HIDE" 10
void CmdShowFrame(LineContext& c);  // "SHOWFRAME" 16
void CmdSetShadow(LineContext& c);  // "SETSHADOW" 19
void CmdPUnderP(LineContext& c);  // "PUNDERP" 21
void CmdPUnderE(LineContext& c);  // "PUNDERE" 22
void CmdWalkToDir(LineContext& c);  // "WALKTODIR" 23
void CmdPOverE(LineContext& c);  // "POVERE" 29
void CmdExtra(LineContext& c);  // "EXTRA" 37
void CmdMoveAr(LineContext& c);  // "MOVEAR" 38
void CmdSetFrame(LineContext& c);  // "SETFRAME" 39
void CmdSetChkPrior(LineContext& c);  // "SETCHKPRIOR" 52
void CmdSetPerspY(LineContext& c);  // "SETPERSPY" 55
void CmdMoveP(LineContext& c);  // "MOVEP" 56
void CmdWalkEffect(LineContext& c);  // "WALKEFFECT" 66
void CmdStay(LineContext& c);  // "STAY" 74
void CmdStayDef(LineContext& c);  // "STAYDEF" 81
void CmdLookTo(LineContext& c);  // "LOOKTO" 97
void CmdGetPersonX(LineContext& c);  // "GETPERSONX" 98
void CmdGetPersonY(LineContext& c);  // "GETPERSONY" 99
void CmdLockWalk(LineContext& c);  // "LOCKWALK" 101
void CmdUnlockWalk(LineContext& c);  // "UNLOCKWALK" 102
void CmdSetDirWalk(LineContext& c);  // "SETDIRWALK" 106
void CmdSlap(LineContext& c);  // "SLAP" 113
void CmdShoot(LineContext& c);  // "SHOOT" 114
void CmdRotateTo(LineContext& c);  // "ROTATETO" 119
void CmdPinArea(LineContext& c);  // "PINAREA" 123
void CmdRuskTempo(LineContext& c);  // "RUSKTEMPO" 132
void CmdPointInSecArea(LineContext& c);  // "POINTINSECAREA" 135
void CmdRelativeMulP(LineContext& c);  // "RELATIVEMULP" 138
void CmdMinShadow(LineContext& c);  // "MINSHADOW" 139
void CmdMaxShadow(LineContext& c);  // "MAXSHADOW" 140
void CmdPutShadow(LineContext& c);  // "PUTSHADOW" 141
void CmdAnimaShadow(LineContext& c);  // "ANIMASHADOW" 142
void CmdShiftShadowP(LineContext& c);  // "SHIFTSHADOWP" 143
void CmdPickUp(LineContext& c);  // "PICKUP" 144
void CmdGive(LineContext& c);  // "GIVE" 146
void CmdShootF(LineContext& c);  // "SHOOTF" 147
void CmdSlapF(LineContext& c);  // "SLAPF" 148
void CmdChkDistance(LineContext& c);  // "CHKDISTANCE" 151
void CmdPointInWalkArea(LineContext& c);  // "POINTINWALKAREA" 152
void CmdSetSpecShadow(LineContext& c);  // "SETSPECSHADOW" 154
void CmdShowShadow(LineContext& c);  // "SHOWSHADOW" 155
void CmdShadowStatus(LineContext& c);  // "SHADOWSTATUS" 156
void CmdHideShadow(LineContext& c);  // "HIDESHADOW" 157

// ---- texts, dialogue, faces and films (commands_talk.cpp) ----
void CmdChWindow(LineContext& c);  // "CHWINDOW" 1
void CmdRunFilm(LineContext& c);  // "RUNFILM" 9
void CmdTalk(LineContext& c);  // "TALK" 11
void CmdDialog(LineContext& c);  // "DIALOG" 12
void CmdHideTalk(LineContext& c);  // "HIDETALK" 17
void CmdShowFace(LineContext& c);  // "SHOWFACE" 24
void CmdHideFace(LineContext& c);  // "HIDEFACE" 25
void CmdTalkRandom(LineContext& c);  // "TALKRANDOM" 33
void CmdRunFilmP(LineContext& c);  // "RUNFILMP" 35
void CmdSetPosXY(LineContext& c);  // "SETPOSXY" 51
void CmdSetDialog(LineContext& c);  // "SETDIALOG" 58
void CmdHideFaceAt(LineContext& c);  // "HIDEFACEAT" 95
void CmdRunGlobalFilmP(LineContext& c);  // "RUNGLOBALFILMP" 110
void CmdTalkRandomIndex(LineContext& c);  // "TALKRANDOMINDEX" 136

// ---- inventory and pointer (commands_inventory.cpp) ----
void CmdTake(LineContext& c);  // "TAKE" 34
void CmdNoHave(LineContext& c);  // "NOHAVE" 40
void CmdHaveGun(LineContext& c);  // "HAVEGUN" 67
void CmdNoHaveGun(LineContext& c);  // "NOHAVEGUN" 68
void CmdHaveTool(LineContext& c);  // "HAVETOOL" 70
void CmdNoHaveTool(LineContext& c);  // "NOHAVETOOL" 71
void CmdCursorAs(LineContext& c);  // "CURSORAS" 83
void CmdMouseToTool(LineContext& c);  // "MOUSETOTOOL" 137
void CmdItemPresent(LineContext& c);  // "ITEMPRESENT" 159

// ---- the person forms of the figure commands (commands_person.cpp) ----
// The handlers of commands_hero.cpp call these when the figure is a person;
// INITFIRST, SHOWFRAME, SETFRAME, MOVEP, MOVEAR, SETDIRWALK, SETPERSPY,
// SETCHKPRIOR, RELATIVEMULP, PUNDERP, PUNDERE, POVERE and PINAREA live there whole.
void PersonSetPosition(LineContext& c, int person, int x, int y);  // SETPOSITION
void PersonSetData(LineContext& c);  // SETPERSONDATA of person par4
// WALKTO / WALKTODIR (direction 0 .. 7, -1 by the angle) of `person`.
void PersonWalkTo(LineContext& c, int person, int x, int y, int direction);
void PersonRunInsertion(LineContext& c);  // RUNINSERTION of person par2
void PersonHide(LineContext& c);  // HIDE of person par1
void PersonStay(LineContext& c);  // STAY naming a person: it stops where it is
