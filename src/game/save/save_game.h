#pragma once
// Saved games in play: the game's state gathered into a save and applied
// from one, the scene-start save, the autosave, the quick save and load
// (F5, F6), saving and loading under a name (F2, F3), and the save folder.
// Saving never stops the game: a failed write is reported on the
// information line and on standard error, and play goes on.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/save/save_file.h"

// Per-session: the saves of the running game (ResetSaves).
struct SaveSession {
  SavedGame scene_start;          // the state at the start of the present scene
  bool has_scene_start = false;
  bool autosave_done = false;     // AutosaveDone: the scene's autosave is written
  bool live_allowed = true;       // SaveLiveAllowed: this scene may save the present state
  bool hero_settled = false;      // HeroSettled: the hero has stood still in this scene
  // The hero at the last frame in which no script ran.
  float hero_x = 320, hero_y = 240, hero_scale = 1.0f;
  int16_t hero_view = 0, hero_side = 1;
  // The timed person (no part of the engine sets it yet: saves keep what they loaded).
  int16_t timed_reset = 0, timed_period = 60, timed_person = -1;
  // A loaded game: the next scene start is its restore.
  bool restored_game = false;     // the scene was entered from a loaded game
  bool restore_hero = false;      // the loaded position flag: the hero goes back to his place
  float restore_x = 0, restore_y = 0, restore_scale = 1.0f;
  int16_t restore_view = 0, restore_side = 1;
  std::string last_result;        // what the last save or load did, for the state dump
  std::string message;            // the information line's save message ...
  uint32_t message_until = 0;     // ... until this timer tick
};
SaveSession& Saves();
void ResetSaves();

// ---- The save folder (per process) ----

// The folder saves go to: `setting` (SaveDirectory) when given; else the
// installation's "SAVEGAME" folder when it can be written (made when
// missing); else `fallback`.
std::filesystem::path ChooseSaveFolder(const std::filesystem::path& install_root,
                                       const std::filesystem::path& fallback, const std::string& setting);
void SetSaveFolder(const std::filesystem::path& folder);
// The folder set, else the installation's "SAVEGAME".
std::filesystem::path SaveFolder();
// "sav", or "svl" in the easy variant.
const char* SaveExtension();
// The variant letter of the running game.
char RunningVariant();

// ---- Files ----

// Writes a save durably (see ReplaceFileDurably), making the folder when
// missing. Returns an empty string or the error naming the file.
std::string WriteSaveFile(const std::filesystem::path& target, std::span<const uint8_t> bytes);
// Hands the write of `bytes` to a helper thread (the autosave: the scene's
// first frame never waits on the disk). A write still in flight is waited for first.
void WriteSaveInBackground(const std::filesystem::path& target, std::vector<uint8_t> bytes);
// Waits for the write in flight, if any; its failure goes to standard error
// and the last result. Every save, load and scene end calls it first.
void FinishBackgroundSave();
// Reads the whole file (a file longer than any save is refused unread) and
// checks every field, the running variant's letter included. Returns an
// empty string, or the reason the file is refused.
// `variant`: the running game's letter (RunningVariant once a session runs).
std::string ReadSaveFile(const std::filesystem::path& file, char variant, SavedGame& game);

// ---- State in and out ----

// The running game's state; `live`: the hero's recorded place (position flag
// 1), else a scene-start save (position flag 0).
SavedGame GatherSave(bool live);
// CopySave's source: the scene-start state with the running game's header.
SavedGame CopyOfSceneStart();
// Replaces the game's state by `game`, all at once (the file was checked
// whole before): variables, carried objects and the strip, the held object
// dropped, wardrobe and pointer set from the variables, the music the next
// scene start plays, and the hero's place for the next scene start when the
// position flag is set. Does not change the scene: the caller does.
void ApplySavedGame(const SavedGame& game);
// Loads `file` in play: read and check it, check its scene exists, apply it
// and ask for the scene change. Returns an empty string or the reason it was
// refused; a refused file changes nothing.
std::string LoadGameInPlay(const std::filesystem::path& file);
// Saves the game under a name the player gave (in the save folder; the
// running variant's extension is added when the name has none). Returns an
// empty string or why it was not saved.
std::string SaveGameAs(const std::string& name);

// ---- Thumbnails ----

// CRC-32 (the PNG and zip one) of `bytes`.
uint32_t Crc32(std::span<const uint8_t> bytes);
// "<save>.png": the thumbnail beside a save.
std::filesystem::path SaveThumbnailPath(const std::filesystem::path& save);
// Writes the thumbnail of a save just written (`bytes`): the view reduced to
// 160 x 120, with the scene, the local time and the save's CRC-32. Returns
// an empty string or the error (never a reason to fail the save).
std::string WriteSaveThumbnail(const std::filesystem::path& save, std::span<const uint8_t> bytes,
                               const std::string& scene, const std::string& local_time);
// True when the save's thumbnail exists and carries the save's CRC-32;
// false for a missing, unreadable or stale one, which is then ignored.
bool SaveThumbnailCurrent(const std::filesystem::path& save);

// ---- The scene loop's and frame loop's calls ----

// At every scene start before its state is reset: the scene-start save is
// taken (kept in memory and written as "tempjs"), the autosave and settled
// flags cleared.
void SaveAtSceneStart();
// After the scene's "PRE" ran and it was drawn: whether this scene may save
// the present state, and after a load the hero back at his place with the
// view following him.
void RestoreAfterScenePre();
// Each frame: the hero's place is recorded when no script runs.
void RecordHeroForSave(bool script_runs);
// The save keys: F5, F6 at any time, F2 and F3 when the screens allow; on
// the session's first frame, the load the title menu asked for (LoadAtStart).
// True when a load asks for the scene change.
bool RunSaveKeys();
// The first frame of a scene writes the autosave.
void AutosaveFrame();
// The save message the information line shows, or empty.
std::string SaveMessageText();
