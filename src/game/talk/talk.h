#pragma once
// Dialogue: subtitle text boxes, spoken talks with their lip-sync steps, the
// two talking face panels, the question menu and the hero's stock remark.
//
// Coordinates are work-surface coordinates: scroll X (Scene().scroll_x) is
// already added to every screen X. Time is counted in game ticks (the talk
// clock, advanced by the game clock through AdvanceTalkClock): a text's
// display time of 3 x length + 200 is in game ticks, and so is the talking
// rate. The mouth follows the text (the lip-sync record is built from the
// talk's letters); its steps are spread over the speech's true length.
//
// State by lifetime: TalkState() lives with the scene (ResetTalk at scene
// start and end); the stock remark's turn lives with the session. Speech is
// played by the game's sound layer (game/sound/sound_game.h), which keeps the
// canals a talk reserves until the talk ends.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/limits.h"
#include "scene/scene.h"

// The speech file of a talk's sound name: the name as it stands when it has
// an extension, else the name with ".SND"; empty when the talk has no sound
// (empty name or "-").
std::string SpeechFileName(const char* sound);

// ---- Text boxes ----

// Wraps `text` into at most kMaxTextLines lines for a box `width` wide:
// words (runs of blanks separate them) join a line while it stays narrower
// than the box; a word wider than the box stands on a line of its own (it is
// clipped when drawn). Never yields an empty line.
std::vector<std::string> WrapText(int width, const char* text, bool small);
// The line count of the wrapped text.
int HeightText(int width, const char* text, bool small = false);

struct TextBox {
  int x = 0, y = 0, width = 0, lines = 0;
};
// Placement of a box above the point (x, y) / with its top at y.
TextBox PlaceTextUp(int x, int y, int width, const char* text);
TextBox PlaceTextDn(int x, int y, int width, const char* text);

// TextUp: a box above (x, y) in the speech colours. TextDn: a box for face
// speech in the face colour of that side. Both do nothing with subtitles off.
void TextUp(int x, int y, int width, const char* text);
void TextDn(int x, int y, int width, const char* text);
// Wraps and shows a text box (replacing a shown one).
void ShowText(int x, int y, int width, uint16_t colour, uint16_t outline, const char* text, bool small);
// Removes the text; wakes the macro waiting on it.
void HideText();
bool TextShown();

// ---- Talks and faces ----

enum class RateFactor { kTalk, kRandom };  // 0.014 for TALK, 0.013 for the others

// Game ticks between two talking steps: a speech of `seconds` over a record
// of `entries` steps; at least 1.
float TalkRate(float seconds, int entries, RateFactor factor);
// Builds the lip-sync record the engine uses for `text` and a speech of
// `bytes` data bytes (0: no speech) into LipSyncRecord() and TalkLength();
// the record has at least one entry. Returns the talking rate.
float BuildTalkRecord(const char* text, uint32_t bytes, RateFactor factor);

// Starts speaking `talk` (index into Scene().talk) on `channel` for speaker
// `speaker` (-10 left, -11 right, 102 hero, -12 fixed point, else a person).
// `waiter` is the macro that waits for it (-1 none).
void StartTalk(int talk, int channel, int speaker, RateFactor factor, int16_t waiter);

// ShowFaceP: shows face `face` on side 'L' or 'R'; `mirror` nonzero keeps
// the left panel unmirrored.
void ShowFaceP(int face, char side, int mirror);
// HideFace: removes the panel of that side.
void HideFace(char side);
// LetTalkP: side 'L' or 'R' starts talking.
void LetTalkP(char side);
// LetTalkingP: one step of the talking face and of the talk's record.
void LetTalkingP();

// The game clock's part: `ticks` game ticks have passed.
void AdvanceTalkClock(int ticks);
// The frame loop's dialogue step: the question menu, the talking face when
// its step is due, the text's display time.
void DialogueFrame();

// SayStockRemark: the hero's stock remark.
void SayStockRemark();  // GadajZeSieNieDa
// The stock remark's three texts and their box widths in the session's
// language (the session passes its refusal labels; English until then).
// The texts are copied.
void SetStockRemarks(const char* const texts[kRemarks], const int16_t widths[kRemarks]);

// ---- Question menu ----

// InitQuestionMenu: rows of the visible answers first .. first + count - 1.
void InitQuestionMenu(int x, int y, int first, int count, uint16_t colour, uint16_t outline);
// CheckQuestionMenu: one frame of choosing; the chosen answer's talk index, or -1.
int CheckQuestionMenu(uint16_t colour, uint16_t outline, uint16_t hicolour, uint16_t hioutline);
// InText: the row under the mouse, -1 none.
int InText(int count);
// MaxDialogLen: the widest visible text of a dialogue (large font).
int MaxDialogLen(int first, int count);
// Opens the question menu of dialogue `dialogue` for macro `macro` (DIALOG).
void OpenDialog(int dialogue, int16_t macro);
// The answer last chosen in dialogue `dialogue` (its line number 0 up), -1 none.
int LastAnswer(int dialogue);

// ---- Per-scene state ----

// A rectangle inside a face panel.
struct PanelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// One face panel.
struct FacePanel {
  int16_t face = -1;           // the face shown, -1 none
  uint8_t mirror = 0;          // shown with `mirror` nonzero
  uint8_t talking = 0;
  int sprite = -1;
  std::vector<uint16_t> image;  // raw 132 x 132
  // The face's pictures decoded once (raw images; empty when missing or bad).
  std::vector<uint16_t> face_image;
  std::vector<uint16_t> eye[kFaceEyes];
  std::vector<uint16_t> mouth[kFaceMouths];
  // The talking panel without mouth and eyes, built at the first talking
  // step after the face was shown; the steps after it redraw only the
  // mouth's and the eyes' rectangles.
  std::vector<uint16_t> base;
  int16_t shown_mouth = -1, shown_eye = -1;  // the pictures on the panel now, -1 none
  PanelBox mouth_box, eye_box;               // where they lie in the panel
};

// One question menu row.
struct MenuRow {
  int sprite = -1;
  int x = 0, y = 0, width = 0;
  int depth = kMenuDepth;
  int16_t answer = -1;  // the talk index it stands for
  char text[kMenuRowText] = {};
  std::vector<uint16_t> image;  // raw width x 25
};

struct TalkStateData {
  // Current text.
  char text[kTalkTextSize] = {};
  int32_t display_time = 0;    // game ticks left; counted only while nobody waits for the talk
  uint8_t text_shown = 0;
  int text_sprite = -1;
  std::vector<uint16_t> text_image;
  int16_t talk_macro = -1;     // the macro woken when the text goes
  uint8_t awaited = 0;         // a macro waits for this talk

  // Talking.
  uint8_t talking = 0;
  char talk_side = 'L';
  uint8_t no_face = 0;
  int32_t talk_position = 0;
  int16_t blink_step = -1;     // -1: no blink running
  float talk_clock = 0;        // game ticks since the talk began
  float talk_due = 0;
  float talk_rate = 1;
  FacePanel panel[2];          // 0 left, 1 right
  char hero_side[2] = {};      // the side remembered as the hero's, per panel (0 none)
  uint8_t remark_active = 0, remark_hide = 0;
  uint8_t hide_request = 0;    // HIDEFACEAT
  char hide_side = 0;
  Point16 fixed_point{};       // SETPOSXY

  // Question menu.
  MenuRow row[kMaxMenuRows];
  int row_count = 0;
  int selected = kNoRow;
  uint8_t menu_open = 0;
  int16_t dialog_macro = -1;
  int16_t dialogue = -1;
  std::array<int16_t, kMaxDialogues> last_answer{};  // -1: none chosen yet
};
TalkStateData& TalkState();
// Empties the per-scene dialogue state (deleting its sprites when `sprites`).
void ResetTalk(bool sprites = true);
// The stock remark's turn 0, 1, 2 (per session).
void ResetStockRemark();
