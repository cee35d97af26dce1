#pragma once
// What the interpreter needs from modules built beside it (pointing, input,
// texts), as one replaceable set of calls. The session installs the real
// ones; tests install their own. Every call has a harmless default.
#include <cstdint>

struct ScriptHooks {
  int (*mouse_x)() = nullptr;               // pointer X in scene coordinates
  bool (*key_or_button)() = nullptr;        // ANYKEY: a key pressed or a mouse button down
  int (*read_key)() = nullptr;              // PAUSE: the latest character once per arrival, 0 none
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

// The character of Enter (the main key and the keypad's), which ends a PAUSE:
// the keyboard reports characters to scripts, as DwInKey gives them.
inline constexpr int kEnterCharacter = 13;
