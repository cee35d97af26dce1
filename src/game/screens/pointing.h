#pragma once
// Pointing: the cursor mode and action, what lies under the pointer, the
// macro a click asks for, the cursor's animated forms and the information
// line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Cursor modes.
enum CursorModes : int16_t {
  kModePoint = 0,   // point, walk and talk
  kModeLook = 1,
  kModeHit = 2,
  kModeShoot = 3,
  kModeTake = 4,
  kModeHold = 5,    // an inventory object is the pointer
  kModeArrowLeft = 10,   // "LEWO"
  kModeArrowRight = 11,  // "PRAWO"
  kModeArrowDown = 13,   // "DOL"
  kModeArrowIn = 14,     // "TO_IN"
  kModeArrowUp = 15,     // "UP"
  kModeArrowOut = 17,    // "TO_OUT"
  kModeScrollLeft = 20,
  kModeScrollRight = 21,
};

inline constexpr int kToolNameSize = 15;  // 14 characters and the zero

// Per-session: what the pointer does (a new game starts with the plain
// pointer; it stays as it is from one scene to the next).
struct CursorState {
  int16_t cursor_mode = kModePoint;    // CursorMode
  int16_t selected_mode = kModePoint;  // SelectedMode: the player's last choice
  char action[16] = "POKAZANIE";       // the action name of SetCursorName
  bool tool_held = false;
  char tool[kToolNameSize] = {};
};
CursorState& Cursor();
void ResetCursor();

// Per-scene: where the pointer points and what the last click found.
struct PointingState {
  int16_t hot_x = 0, hot_y = 0;        // the pointer's hot spot (PrepMouse)
  // Results of the last macro request.
  bool found = false;
  bool no_answer = false;       // a tool found no macro: the stock remark follows
  bool tool_macro_found = false;
  bool remark_latch = false;
  bool walk_area = false;       // the click was on "WALKAREA": walk there
  int16_t last_macro = -1;
};
PointingState& Pointing();
void ResetPointing();

// SetCursorName: 0 "POKAZANIE", 1 "PATRZENIE", 2 "UDERZENIE", 3
// "STRZELANIE", 4 "BRANIE", any other mode "POKAZANIE".
void SetCursorName(int mode);
// ArrowMode: modes 10 to 19.
bool ArrowMode(int mode);

// The macro request of a click on `target`: action (or held tool) + "-" +
// target, with the tool fallback "PIERDOLA-" + target. True when a macro
// answers.
bool RequestMacro(const char* target);

// ---- Areas ----
// The scripts' area switches: which 0 enabled (SETAREA), 1 special
// (SETSPECAREA), 2 ignored (IGNOREAREA). Reset at scene start: enabled and
// special on, ignored off.
// The three switches of an area that the scripts set.
enum AreaSwitchKind { kAreaEnabled = 0, kAreaSpecial = 1, kAreaIgnored = 2 };
void SetAreaSwitch(int area, int which, bool on);
bool AreaSwitch(int area, int which);
void ResetAreaSwitches();
bool DirectionArea(int i);
bool InSpecArea(int i, int x, int y);
bool InAnySpecArea(int x, int y);
// The name of the direction area under the hot spot, or 12 spaces.
std::string MouseOverSpecArea();
// The exit-arrow mode of a direction area's name, or -1 for any other.
int ArrowModeOfArea(std::string_view name);

// ---- Sprites under the pointer ----
// OnSomething: a click on a sprite at the hot spot; true when a target was found.
bool OnSomething();
// The name of the target that sprite `id` shows ("RUSK", a person, an
// element), or empty when it is none of them.
std::string TargetOfSprite(int id);
// What lies at (x, y) for the information line, starting nothing: the
// target of the topmost sprite whose pixel there is not transparent, else
// the name of the last usable area ("WALKAREA" and ignored areas excepted).
struct PointedTarget {
  enum Kind { kNone, kHero, kPerson, kElement, kArea };
  Kind kind = kNone;
  std::string name;
};
PointedTarget TargetAt(int x, int y);
// The name of the area TargetAt would name at (x, y), or empty.
std::string AreaNameAt(int x, int y);
// Who owns the hero's and the persons' sprites (filled by the figures).
struct FigureSprites {
  int16_t hero = -1;
  std::vector<int16_t> person;  // by person index; -1 none
  int16_t pointer = -1;         // never hit
};
FigureSprites& Figures();
// True when the pixel of sprite record `index` at surface point (x, y) is
// not transparent and the point lies strictly inside the sprite.
bool SpritePixelHit(int index, int x, int y);

// ---- Item descriptions and the information line ----
// OpisEl: the description of `name` from "ELEM.LST" (`list`, its bytes), or
// "???"; "_" becomes a space.
std::string OpisEl(std::string_view list, std::string_view name);
// The description of `name` when "ELEM.LST" has an entry for it ("_" become
// spaces), or an empty string.
std::string FindDescription(std::string_view list, std::string_view name);

// The information line (per scene; ResetInfoLine): one sprite at depth 1600,
// its text faded in over the captured scene and faded out again.
struct InfoLine {
  int16_t sprite = -1;
  int level = 0;              // 0 gone, 1 .. 32 fading, 33 and up complete
  std::string text;           // what it shows
  int x = 0, y = 0, width = 0;
  int scroll = 0;             // the view's position when it was made
  std::vector<uint16_t> scene;  // the scene under it (raw image)
  std::vector<uint16_t> glyphs; // the text alone (raw image, 0 where no text)
  std::vector<uint16_t> shown;  // the picture the sprite shows
};
const InfoLine& InfoLineState();
// InitShowEInfo: a line of `text` at height y, centred in the view (left
// edge 0 when wider than 640) plus the scroll; the scene under it is
// captured and the level set to 1. A line already shown is removed first.
void InitShowEInfo(int y, const std::string& text);
// ShowEInfo: each frame while the line is wanted, the level rises by 2;
// below 33 the text is drawn blended over the scene at that level.
void ShowEInfo();
// HideEInfo: each frame once it is no longer wanted, the level falls by 1;
// at 0 the sprite and both pictures go.
void HideEInfo();
// Removes the line at once (scene start and end).
void ResetInfoLine();
// The line at height y shows `text` (empty: nothing wanted): a new text
// starts a new line, the same text fades in further, none fades out. The
// one call the frame loop makes each frame.
void WantInfoLine(int y, const std::string& text);

// ---- Cursor forms ----
// One strip per mode: the first and last frame and how often it steps.
struct CursorStrip {
  int first = 0, last = 0;
  int steps = 1, of = 1;  // steps `steps` frames out of every `of`
};
// The strip of a cursor mode (one table for all modes).
CursorStrip CursorStripOf(int mode);
struct CursorAnimation {
  int frame = 0;
  int direction = 1;
  int countdown = 0;
  int calls = 0;
  int last_x = 0;
  int mode = -1;
};
CursorAnimation& CursorForm();
// FormOfMouse: one frame of the cursor animation for the current mode;
// `delay` reloads the countdown, `paused_by_text` stops the steps, `follow`
// tilts the pointing form by the pointer's x.
void FormOfMouse(int delay, bool paused_by_text, bool follow, int pointer_x);
// PrepMouse: the hot spot from the pointer position by cursor mode.
void PrepMouse(int x, int y);
