#pragma once
// What the screens module's own files share: the conditions of the keys,
// the modal pause, the pictures of the screens and one frame of input.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/limits.h"
#include "game/screens/screens.h"

namespace screens_internal {

// Keyboard scan codes of the keys the screens read.
inline constexpr int kKeyEscape = 1;
inline constexpr int kKeyBackspace = 14;
inline constexpr int kKeyP = 25;
inline constexpr int kKeyLeftCtrl = 29;
inline constexpr int kKeyM = 50;
inline constexpr int kKeyF1 = 59;
inline constexpr int kKeyHome = 199;
inline constexpr int kKeyUp = 200;
inline constexpr int kKeyPageUp = 201;
inline constexpr int kKeyEnd = 207;
inline constexpr int kKeyDown = 208;
inline constexpr int kKeyPageDown = 209;

// What keeps the player's keys and the ring from acting.
bool TextOrMenuUp();         // a text, dialogue or question menu is up
bool InfoLineOrInsertion();  // the information line shows or the hero's insertion runs
bool ArmedWardrobe();        // the hero wears his armed clothes ("RUSKISWOJ")

// One frame of the player's devices as a screen reads it: the pointer in the
// view and the presses taken this frame.
struct ScreenInput {
  int x = 0, y = 0;  // view pixels (the mouse's own position; the view's scroll is not in it)
  bool left_click = false, right_click = false, middle_click = false;
  bool left_ctrl = false;
  bool close_key = false;  // F1 or Escape
  int scroll_rows = 0;     // the cursor keys' scroll (Home and End: far)
  bool home = false, end = false;
};
// Takes this frame's presses from the input layer.
ScreenInput ReadScreenInput();
// The pointer in the view, taking no press.
ScreenPoint ViewPointer();
// The map location of the scene: the session's, else the scene's group.
int MapLocationNow();

// The game stands still while a screen is up: the game clock, the scripts
// and the effect sounds; the previous pause is restored at the end.
class ModalPause {
 public:
  explicit ModalPause(bool sounds);
  ~ModalPause();
  ModalPause(const ModalPause&) = delete;
  ModalPause& operator=(const ModalPause&) = delete;

 private:
  bool session_paused_, clock_paused_, sounds_;
};

// One frame of a modal screen: pumps the message loop, waits for the frame's
// end. False when the program is closing.
bool ModalFrame();

// A raw picture from the global archive (then the resource archive); empty
// when neither holds a valid one (the reason is printed once, named).
std::vector<uint16_t> LoadScreenPicture(std::string_view name);

// Makes (or finds again) a sprite of the screens at `depth`; its id.
int ScreenSprite(int16_t& id, int depth);
// Puts a raw picture on the sprite at (x, y), or hides it when empty.
void ShowPicture(int id, int x, int y, const std::vector<uint16_t>& picture);
// Hides and removes the sprite.
void DropScreenSprite(int16_t& id);

// The pointer of a screen: the held object, or the arrow of the pointer set.
void DrawScreenPointer(int x, int y);

// The scene change of a key or a shortcut: SceneName becomes `scene`, the
// hero's entry goes to "LAST" (when entry >= 0) and the frame loop ends.
void RequestSceneChange(const char* scene, int entry);

// The inventory screen while it is up.
struct InventoryScreen {
  enum Control { kUp, kDown, kClose, kControls };
  bool armed = false;       // the armed wardrobe's pictures
  int top_row = 0;          // the first row of slots shown
  int hover = -1;           // the control under the pointer
  bool open = false;
  int16_t saved_mode = 0;   // the cursor mode before the screen
  int16_t saved_scroll = 0;
  std::vector<uint16_t> picture;
  std::array<std::array<std::vector<uint16_t>, 2>, kControls> control;  // idle and lit forms
  int16_t picture_sprite = -1;
  std::array<int16_t, kControls> control_sprite{-1, -1, -1};
  std::array<int16_t, kInventoryColumns * kInventoryRows> slot_sprite{};
  int described = -1;              // the slot whose description is shown
  std::vector<uint16_t> info;      // the description line's picture
  int16_t info_sprite = -1;
};
// Loads the pictures and shows the screen.
void OpenInventory(InventoryScreen& s);
// One frame of the screen with this frame's input; false once it closed.
bool InventoryFrame(InventoryScreen& s, const ScreenInput& in);
// Takes the screen away and restores the cursor mode and the view.
void CloseInventory(InventoryScreen& s);

// With left Ctrl held, a click within 4 pixels of one of the four hidden
// points of the inventory picture runs its shortcut; true when one ran and
// the screen should close.
bool RunHiddenShortcut(int x, int y);

// The inventory screen and the map, each run to its end.
void RunInventoryScreen();
void RunMapScreen();

}  // namespace screens_internal
