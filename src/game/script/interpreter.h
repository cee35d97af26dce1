#pragma once
// The macro interpreter: runs the scene's compiled macros cooperatively, one
// line of one macro per call of RunMacroLine. A command finishes inside its
// line, repeats its line next frame, or suspends its macro until the action
// it started ends (the frame loop then calls WakeOwner).
//
// State by lifetime: MacroRuns() lives with the scene (ResetInterpreter at
// scene start and end); ScriptSession() lives with the session (ResetScript-
// Session at a new game). Scripts play sound through the game's sound layer
// (game/sound/sound_game.h) and report problems through script_trace.h.
#include <array>
#include <bitset>
#include <cstdint>

#include "game/limits.h"
#include "scene/scene.h"

// Run state of one macro, beside its table entry.
struct MacroRun {
  int16_t CurPos = 0;         // index of the line to execute next
  uint8_t active = 0;         // 1 while the macro runs
  uint8_t ready = 0;          // runs only when active and ready; the wait mark clears it
  int16_t pending = 0;        // actions started by this macro that report their end
  int16_t last_command = 0;   // code of the last line run that was not IF or ENDIF
  int16_t last_line = -1;     // and its line index
  uint8_t blocked = 0;        // BLOCKMACRO: cannot be activated by name
  uint8_t has_destructor = 0; // MACRODESTRUCTOR was given
  char destructor[kMacroNameSize] = {};
  int16_t countdown = -1;     // DONOTHING frames still to wait, -1 idle
};

// The interpreter's per-scene state. Only the interpreter and the command
// handlers write it; the frame loop reads `run` to pick the macros to call.
struct InterpreterState {
  std::array<MacroRun, kMaxMacros> run{};
  const MacroLine* current = nullptr;  // the record being executed
  int16_t last_activated = -1;         // set by FindMacro, -1 when the search failed
  int16_t tool_macro = -1;             // the macro that executed TAKE
  uint8_t tool_action = 0;             // cleared when the tool macro ends
  uint8_t mouse_unblocked = 0;         // set by UnBlockMouse; the frame loop reads and clears it
  std::bitset<kMaxMacroLines> reported;  // lines whose problem was reported once
  std::bitset<kDispatchRows> stub_reported;  // codes reported as not built yet
};
InterpreterState& Interp();
// Empties the per-scene interpreter state (scene start and end).
void ResetInterpreter();

// What scripts ask of the session; the session carries the requests out
// after the frame's scripts have run. Per session (ResetScriptSession).
struct ScriptRequests {
  uint8_t scene_change = 0;                 // SceneChange: end the frame loop
  char next_scene[kSceneNameSize] = {};     // GOTOSCENE / GAMEOVER target ("SC001.CCG")
  uint8_t ending = 0;                       // EndingRequested (RUNAVX)
  char movie[kMovieNameSize] = {};
  char movie_second[kMovieNameSize] = {};   // kept with the request, no effect
  uint8_t game_over_menu = 0;               // GAMEOVER: the session shows GameOverMenu
  uint8_t exit_game = 0;                    // EXITGAME: leave the program with code 0
  uint8_t stop_music_first = 0;             // EXITTODOS: stop the music before leaving
  uint8_t hide_pointer = 0;                 // the scene end hides the pointer sprite
  uint8_t del_main_sprites = 0;             // ... and deletes the main sprites
};

struct ScriptSessionState {
  ScriptRequests requests;
  uint8_t restored_game = 0;   // the scene was entered by loading a saved game
  uint8_t saveable = 1;        // SAVEABLE: saving allowed
  uint32_t random_state = 1;   // the scripts' random generator
  uint8_t seeded = 0;          // seeded once per session
};
ScriptSessionState& ScriptSession();
// Clears the requests and flags and reseeds the generator (from the fixed
// seed when one was given, else from `clock_seed`).
void ResetScriptSession(uint32_t clock_seed);
// A fixed seed for repeatable runs (`--seed N`); no seed: the clock decides.
void SetScriptSeed(uint32_t seed);
void ClearScriptSeed();
// The scripts' random numbers, 0 .. 32767.
int ScriptRandom();

// Executes the current line of macro `NrM` and advances it.
void RunMacroLine(uint16_t NrM);
// Finds the first unblocked macro named `name`, makes it active at its first
// line with its pending count and restarting flag cleared; false when none.
bool FindMacro(const char* name);
// FindMacro and, when found, sets its ready flag.
bool ActiveMacro(const char* name);
// Stops every active "out" macro but `except` and starts its destructor.
void DeActiveOutMacros(int except);
// Activates "PRE" and runs it to its end before the first frame; a "PRE"
// that has not ended after kPreCallBound calls is stopped and reported.
void RunPreMacro();
// Called when an action owned by macro `owner` ends: lowers its pending
// count (never below 0) and makes it ready when no action is left.
void WakeOwner(int16_t owner);
// Makes `owner` ready at once (speech, dialogue and turns that do not count).
void ReadyOwner(int16_t owner);
// One frame of scripts: every active, ready macro runs one line (the frame
// loop's step for scripts). Nothing else: the macro ACTIVEMACROAT scheduled
// is counted and activated by the frame loop alone, the anima registrations
// by the anima player.
void RunScriptsFrame();

// The frame loop's unblock of the mouse, and the cursor hooks it needs.
void UnBlockMouse();
// Index of the first macro named `name`, -1 when none (blocked ones too).
int16_t MacroIndex(const char* name);

// The scene file of a GOTOSCENE name: cut at its first "." after the first
// character, plus ".CCG"; false when it had to be shortened to fit.
bool SceneFileName(const char* name, char (&out)[kSceneNameSize]);
// Carries out GameOverMenu's result (1 this scene again, 2 to 5 the fixed
// restart points); the session calls it when it has shown the menu.
void ApplyGameOverChoice(int choice);
