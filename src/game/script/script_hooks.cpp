// Defaults of the interpreter's hooks: no pointer, no keys, nothing shown.
#include "game/script/script_hooks.h"

namespace {

int Zero() { return 0; }
bool False() { return false; }
void Nothing() {}
int NoAnswer(int) { return -1; }

// Fills each null member with its default and keeps the rest, so callers of Hooks() can call any
// member without a null check.
ScriptHooks WithDefaults(ScriptHooks h) {
  if (!h.mouse_x) h.mouse_x = &Zero;
  if (!h.key_or_button) h.key_or_button = &False;
  if (!h.read_key) h.read_key = &Zero;
  if (!h.reset_cursor) h.reset_cursor = &Nothing;
  if (!h.cursor_mode) h.cursor_mode = &Zero;
  if (!h.last_answer) h.last_answer = &NoAnswer;
  if (!h.hide_projectile) h.hide_projectile = &Nothing;
  if (!h.text_shown) h.text_shown = &False;
  if (!h.hide_text) h.hide_text = &Nothing;
  return h;
}

ScriptHooks& Installed() {
  // Built on first use with every default, so Hooks() works before any InstallScriptHooks call.
  static ScriptHooks hooks = WithDefaults({});  // per process: installed at start-up
  return hooks;
}

}  // namespace

const ScriptHooks& Hooks() { return Installed(); }
// Replaces the whole set: a member left null in `hooks` goes back to its default, not to the one
// installed before.
void InstallScriptHooks(const ScriptHooks& hooks) { Installed() = WithDefaults(hooks); }
