#pragma once
// The menubar and the pointer sets: the carried objects in a strip that
// slides down from the top of the view, and the plain and armed pointers.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "game/limits.h"

// ---- Pointer sets ----

// The five pictures of a pointer set: ring, arrow, hand, fist, magnifier.
enum class PointerPicture { Ring, Arrow, Hand, Fist, Magnifier, kCount };

// Pointer pictures the drawing code still has to copy; a pointer set or an
// object picture is replaced only when it is 0.
std::atomic<int>& PendingPointerDraws();

// LoadPlainPointers / LoadArmedPointers: wait for the pending pointer draws, load the
// plain / armed set from the resource archive and record it in "GUN"'s slot
// (0 / 1). Return an empty string or the error naming the file.
std::string LoadPlainPointers();  // LoadPocisk1
std::string LoadArmedPointers();  // LoadPocisk2
// The armed (HAVEGUN, EXTRA "gun") or the plain set (NOHAVEGUN); a set that
// cannot be read is reported and the present one stays.
void SetArmedPointers(bool armed);
// The set in use: 0 plain, 1 armed.
int PointerSet();
// A picture of the set in use (raw image), or nullptr before a set is loaded.
const uint16_t* PointerSetPicture(PointerPicture picture);

// ---- Carried objects ----

// One slot of the carried-object table (saved with the game).
struct CarriedObject {
  uint8_t carried = 0;
  char name[kCarriedNameSize] = {};
  std::array<uint16_t, kCarriedPictureBytes / 2> picture{};  // width, height, pixels
};

// The object held as the pointer (cursor mode 5).
struct HeldObject {
  bool held = false;
  char name[kCarriedNameSize] = {};
  std::vector<uint16_t> picture;  // raw image
};

// Bar state (per session; ResetMenubar). Positions in view pixels.
struct MenubarState {
  std::array<CarriedObject, kCarriedSlots> slot{};
  int16_t last_filled = -1;
  HeldObject held;
  int16_t bar_y = kBarClosed;  // -74 closed, 0 open
  bool open_request = false;
  int16_t strip_offset = 0;     // 0 .. -1980
  bool left_held = false, right_held = false;
  int16_t slot_under_pointer = -1;
  bool took_object = false;     // an object was taken while the bar was open
  std::vector<uint16_t> strip;  // the strip picture (raw image)
};
MenubarState& Menubar();
// Empties the bar and the table (the strip is rebuilt from "BELKA.BM").
void ResetMenubar();

// Builds the strip: three copies of "BELKA.BM" side by side.
void BuildMenubarStrip();  // MakeBelka
// BuildMenubarStrip, then every carried flag cleared.
void ClearMenubar();
// True when a carried object has exactly this name.
bool IsOnMenubar(const char* name);
// dst becomes src's shadow over `background` (raw images) at (x, y): src's
// transparent pixels stay transparent, the others are the background pixel
// darkened to half (0 outside the background).
void MakeShadowElem(const uint16_t* background, int x, int y, const uint16_t* src, std::vector<uint16_t>& dst);

// Files the picture under `name` in the first free slot of the current group
// ("MARZECZY" non-zero: slots 0..65, zero: 66..83); -1 when the group is full.
// A picture larger than a slot is reduced to fit.
int FileObject(const char* name, const uint16_t* picture);
// HaveToolF: the hero gets the object that scene element e shows (-1: none).
void HaveToolF(int e);
// MouseToToolF: the held object goes back into the bar, then NoHaveF.
void MouseToToolF();
// NoHaveF: the pointer holds nothing; cursor mode 0, "POKAZANIE".
void NoHaveF();
// NOHAVETOOL: the held object named `name` is dropped (cursor mode 0);
// otherwise the first carried one of that name leaves the bar.
void RemoveTool(const char* name);
// TAKE: the pointer holds the picture sprite `sprite` shows, under `name`
// (cursor mode 5).
void HoldSprite(int sprite, const char* name);
// Packs the bar (EXTRA 11): with n objects carried, each object in a slot
// from n up moves into the lowest free slot, so that the objects fill slots
// 0 to n - 1 (those already there keep their places); then the strip is
// drawn anew (BuildMenubarStrip and every object with its shadow).
void PackMenubar();
// The strip drawn anew from "BELKA.BM" with every carried object and its
// shadow at its slot (a loaded game's objects).
void RedrawMenubarStrip();
// Takes the object of `slot` as the pointer (cursor mode 5); false when empty.
bool TakeFromSlot(int slot);

// What the frame loop tells the bar each frame.
struct BarInput {
  int x = 0, y = 0;  // the pointer in the view
  bool left = false, right = false, left_click = false;
};
// One frame of the bar: opening, closing, strip scrolling, taking.
void UpdateMenubar(const BarInput& input);
// True while the bar is fully closed (the keys F1 to F4 act only then).
bool MenubarClosed();

// ---- The bar in the frame loop ----

// The bar's sprites (per session; made when the scene loop starts, gone
// with the sprite list): 500 "TOPMGR.BM", 501 "OPTGR.BM", 502 "L_ARROW.BM",
// 503 "R_ARROW.BM", 504 the strip.
void CreateMenubarSprites();
// One frame of the bar for the pointer at view point (x, y): the pointer at
// the view's top edge raises the open request while the player has the
// pointer; then the bar moves, scrolls and takes (UpdateMenubar) and its
// sprites follow it and the view. The strip shows only inside the bar's
// object area. While the bar is open the game is paused.
void MenubarFrame(const BarInput& input, bool player_has_pointer);
