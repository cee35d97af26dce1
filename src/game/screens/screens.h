#pragma once
// The player's controls of the frame loop beyond pointing: the function
// keys, the action ring (or its text list), the map and the inventory screen.
#include <cstdint>

// The function keys of one frame, each taken once per press.
void RunFrameKeys();
// The right button and Escape open and close the action ring; a left click
// with the ring open chooses the action under the pointer. True when this
// frame's click belonged to the ring (the scene does not see it).
bool RunRingFrame(int pointer_x, int pointer_y);
// True while the ring (or its text list) is open.
bool RingIsOpen();
// The map key and the inventory key of one frame: each runs its screen
// modally and returns when the player closes it.
void RunScreenKeys();
// Closes the ring and forgets the screens' per-scene state (scene start).
void ResetScreens();
// CloseActionRing: closes the action ring (its sprites go off the screen).
void CloseActionRing();  // UkryjPocisk


// ---- The rules the screens follow (also for tests) ----

struct ScreenPoint {
  int x = 0, y = 0;
};

// The ring's top-left corner for a pointer at (x, y) on the work surface:
// the pointer - (102, 97), kept inside x ScrollX + 10 .. ScrollX + 630 - w
// and y 15 .. 470 - h.
ScreenPoint RingCorner(int pointer_x, int pointer_y, int scroll_x, int width, int height);
// The cursor mode of the ring button at (dx, dy) from the ring's corner, or
// -1 when no button is there (shooting only with the armed pointer set).
int RingButtonAt(int dx, int dy, bool armed);
// The text list: its width for the language, its height with or without the
// shooting row, its corner for a pointer at (x, y) and the mode of the row
// at (dx, dy) from its corner (-1 none).
int RightMenuWidth(char language);
int RightMenuHeight(bool armed);
ScreenPoint RightMenuCorner(int pointer_x, int pointer_y, int scroll_x, char language, bool armed);
int RightMenuRowAt(int dx, int dy, bool armed, char language);

// The slot of the inventory grid under the view point (x, y) with `top_row`
// as the first row shown, or -1 outside the grid or past the last slot.
int InventorySlotAt(int x, int y, int top_row);
// The first row shown when the screen opens: 0, or with "MARZECZY" 0 the row
// of slot 66 (kept within the rows that can be shown first).
int InventoryOpeningRow(int marzeczy);
// The first row shown after a scroll by `rows` (kept within the rows).
int ScrollInventory(int top_row, int rows);

// The frame of the map marker after `elapsed_ms`: one frame every 30 ms in a
// cycle of 20.
int MapMarkerFrame(uint32_t elapsed_ms);
// True when the map may open in the scene (group 2 or 3, or one of the
// listed scene numbers).
bool MapAllowed(int group, int scene_number);
// The save and load keys F2 and F3 act (and the map opens) only when the
// ring and the bar are closed, no text, line or insertion shows, the hero is
// shown and no take is pending.
bool SaveKeysAllowed();
