#pragma once
// The carried objects and the pointer sets live with the session (the
// menubar); the inventory commands of the scripts reach them through these
// calls, which the session installs. Every call has a harmless default
// (nothing is carried, nothing changes).

struct InventoryHooks {
  void (*have_tool)(int element) = nullptr;         // HaveToolF: the hero gets what element shows
  void (*mouse_to_tool)() = nullptr;                // MouseToToolF: the held object goes back
  void (*no_have)() = nullptr;                      // NoHaveF: the pointer holds nothing
  bool (*is_on_menubar)(const char* name) = nullptr;  // IsOnMenubar
  // NOHAVETOOL: the held tool of that name is dropped, else the first
  // carried one of that name is taken off the bar.
  void (*remove_tool)(const char* name) = nullptr;
  // TAKE: the pointer holds the picture sprite `sprite` shows, named `name`.
  void (*hold_sprite)(int sprite, const char* name) = nullptr;
  bool (*tool_held)() = nullptr;
  void (*close_ring)() = nullptr;                   // UkryjPocisk
  void (*armed_pointers)(bool armed) = nullptr;     // LoadPocisk2 / LoadPocisk1
  void (*pack_bar)() = nullptr;                     // EXTRA 11: the carried objects close their gaps
};
const InventoryHooks& Inventory();
// Installs `hooks`, filling every null member with its default.
void InstallInventoryHooks(const InventoryHooks& hooks);
