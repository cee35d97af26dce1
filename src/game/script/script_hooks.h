#pragma once
// What the interpreter needs from modules built beside it (pointing, input,
// the hero, texts), as one replaceable set of calls. The session installs
// the real ones; tests install their own. Every call has a harmless default.
#include <cstdint>

struct ScriptHooks {
  int (*mouse_x)() = nullptr;               // pointer X in scene coordinates
  bool (*key_or_button)() = nullptr;        // ANYKEY: a key pressed or a mouse button down
  int (*read_key)() = nullptr;              // PAUSE: the last key (scan code), 0 none
  void (*hero_stand)() = nullptr;           // StayJA: the hero stands in his present view
  void (*set_hero_step_delay)(int frames) = nullptr;
  void (*reset_cursor)() = nullptr;         // UnBlockMouse in cursor mode 0: mode, form, image, name 0
  int (*cursor_mode)() = nullptr;
  int (*last_answer)(int dialogue) = nullptr;  // IFANSWER: the answer last chosen, -1 none
  void (*hide_projectile)() = nullptr;     // UkryjPocisk: hides a shown projectile cursor
  bool (*text_shown)() = nullptr;
  void (*hide_text)() = nullptr;
};

const ScriptHooks& Hooks();
// Installs `hooks`, filling every null member with its default.
void InstallScriptHooks(const ScriptHooks& hooks);

// Scan code of Enter, which ends a PAUSE.
inline constexpr int kEnterKey = 28;
