// What the screens share: what blocks them, one frame of input, the modal pause,
// the pictures and sprites of a screen, and the scene change of a key.
#include <cstdio>
#include <set>
#include <string>

#include "game/figures/insertion.h"
#include "game/host.h"
#include "game/screens/pointing.h"
#include "game/talk/talk.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "platform/input.h"
#include "game/sound/sound_game.h"
#include "platform/timer.h"
#include "scene/scene.h"
#include "scene/scene_files.h"
#include "game/session/game_clock.h"
#include "game/screens/menubar.h"
#include "game/screens/screens_local.h"
#include "game/session/session.h"
#include "game/session/session_loop.h"

namespace screens_internal {
namespace {

// Per-process: the held object's picture as the pointer sprite shows it.
std::vector<uint16_t> shown_pointer;
// Per-process: pictures already reported as missing (said once).
std::set<std::string> reported;

constexpr int kFrameMs = 5;
constexpr uint16_t kEmptyPicture[3] = {1, 1, 0};

bool Taken(int key) { return DwScanKey(key) != 0; }

}  // namespace

bool TextOrMenuUp() { return TextShown() || TalkState().menu_open; }

bool InfoLineOrInsertion() { return InfoLineState().level > 0 || HeroInsertionRunning(); }

bool ArmedWardrobe() { return GetVariable("RUSKISWOJ") != 0; }

ScreenPoint ViewPointer() { return {MouseXPos(), MouseYPos()}; }

int MapLocationNow() { return Session().map_location != 0 ? Session().map_location : CurrentGlobalGroup(); }

ScreenInput ReadScreenInput() {
  ScreenInput in;
  const ScreenPoint p = ViewPointer();
  in.x = p.x;
  in.y = p.y;
  in.left_click = DwGetMouseKey(kMouseLeft) != 0;
  in.right_click = DwGetMouseKey(kMouseRight) != 0;
  in.middle_click = DwGetMouseKey(kMouseMiddle) != 0;
  in.left_ctrl = (ScanKey(kKeyLeftCtrl) & 0x80) != 0;
  // Both keys are read into their own variables before they are combined, so Escape is taken even
  // when F1 is down too; a short-circuiting || would leave Escape's press untaken.
  const bool f1 = Taken(kKeyF1), escape = Taken(kKeyEscape);
  in.close_key = f1 || escape;
  // The four scroll keys add up: Up and Down together give 0, and Down with PageDown gives 1 +
  // kInventoryRows rows.
  if (Taken(kKeyUp)) in.scroll_rows -= 1;
  if (Taken(kKeyDown)) in.scroll_rows += 1;
  if (Taken(kKeyPageUp)) in.scroll_rows -= kInventoryRows;
  if (Taken(kKeyPageDown)) in.scroll_rows += kInventoryRows;
  in.home = Taken(kKeyHome);
  in.end = Taken(kKeyEnd);
  return in;
}

// The session's and the clock's earlier pause flags are saved before both are forced on, so a
// screen opened while the game was already paused leaves it paused on close.
ModalPause::ModalPause(bool sounds)
    : session_paused_(Session().paused), clock_paused_(GameClock().paused.load()), sounds_(sounds) {
  Session().paused = true;
  GameClock().paused = true;
  if (sounds_) PauseGameWave();
}

// Undoes the constructor in reverse order: the sounds come back first, then the clock's and the
// session's saved flags.
ModalPause::~ModalPause() {
  if (sounds_) PlayAfterStopWave();
  GameClock().paused = clock_paused_;
  Session().paused = session_paused_;
}

// Marks the frame, runs the host's message pump (true means the program is closing), then waits
// out the frame with FrameWait(kFrameMs).
bool ModalFrame() {
  FrameMark();
  const bool closing = Host().Pump();
  // Without the timer service nothing would read the devices: read them here.
  if (!TimersRunning()) UpdateInputDevices();
  FrameWait(kFrameMs);
  return !closing;
}

std::vector<uint16_t> LoadScreenPicture(std::string_view name) {
  // This text is printed only when no archive holds the name; when an archive holds it but
  // LoadRawImage fails, the loader's own reason replaces it, so the last failure's reason is
  // printed.
  std::string error = "not in GLOBAL.PAK, RESOURCE\\RESOURCE.PAK or the scene's archive";
  // The archives are tried in order: global, resource, then the scene's; the first valid picture
  // wins.
  for (Archive archive : {Archive::Global, Archive::Resource, Archive::Scene}) {
    const std::optional<Bytes> bytes = ChosenSceneFiles().Load(archive, name);
    if (!bytes) continue;
    std::vector<uint16_t> picture;
    if (LoadRawImage(*bytes, picture, error)) return picture;
  }
  // The name is inserted into reported only the first time, so insert().second is true once per
  // name and each missing picture is printed once per process.
  if (reported.insert(std::string(name)).second)
    std::fprintf(stderr, "rusk: %.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
  return {};
}

int ScreenSprite(int16_t& id, int depth) {
  // The id is kept while its sprite still exists; a -1 id or one whose sprite was removed
  // elsewhere gets a new sprite, and the caller's id is updated through the reference.
  if (id < 0 || FindSprite(id) < 0)
    id = static_cast<int16_t>(AddSprite(kEmptyPicture, depth, 16.0f, 0, 0, kCanvasRight, kCanvasBottom, 0));
  return id;
}

void ShowPicture(int id, int x, int y, const std::vector<uint16_t>& picture) {
  if (id < 0) return;
  // An empty picture (the result of a failed LoadScreenPicture) hides the sprite instead of
  // drawing.
  if (picture.size() < 2) {
    HideSprite(id);
    return;
  }
  PutSprite(id, x, y, picture.data(), 16.0f);
}

void DropScreenSprite(int16_t& id) {
  // The id is reset to -1 in every case, so a later ScreenSprite makes a new sprite.
  if (id >= 0 && FindSprite(id) >= 0) DelSprite(id);
  id = -1;
}

void DrawScreenPointer(int x, int y) {
  const int id = Session().pointer_sprite;
  if (id < 0 || FindSprite(id) < 0) return;
  const HeldObject& held = Menubar().held;
  // x comes in view pixels, and the sprite is placed in scene pixels, so the scroll is added to x
  // only; y is used as it is.
  const int sx = x + Scene().scroll_x;
  if (held.held && held.picture.size() >= 2) {
    // The sprite shows a copy: the held object's own picture goes when it is filed.
    std::vector<uint16_t> copy = held.picture;
    // The held picture is centred on the pointer: a 40 by 20 picture at pointer (100, 50) with
    // scroll 0 goes at (80, 40).
    PutSprite(id, sx - copy[0] / 2, y - copy[1] / 2, copy.data(), 16.0f);
    // The swap keeps this copy's buffer alive in shown_pointer after return and frees the previous
    // frame's copy with the local.
    shown_pointer.swap(copy);
    return;
  }
  // Without a held object the pointer set's arrow is drawn with its corner at the pointer; with no
  // arrow the sprite is hidden.
  const uint16_t* arrow = PointerSetPicture(PointerPicture::Arrow);
  if (arrow) PutSprite(id, sx, y, arrow, 16.0f);
  else HideSprite(id);
}

void RequestSceneChange(const char* scene, int entry) {
  SetSceneName(scene);
  // A negative entry leaves LAST as it is, so the hero's entry in the new scene is not set here.
  if (entry >= 0) SetVariable("LAST", static_cast<uint16_t>(entry));
  SceneLoop().scene_change = true;
}

}  // namespace screens_internal

