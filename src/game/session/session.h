#pragma once
// The game session: the resources that live for a whole session, the scene
// archives and the scene change, the language's labels and the ways out of
// the process after a fatal condition.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/scene.h"
#include "game/limits.h"

// ---- Resource table: every file the session loads, in load order ----

// How long a loaded resource lives.
enum class ResourceLife {
  Session,     // reloaded at every session start (fixed buffers)
  Process,     // loaded by the first session of the process only
  NameOnly,    // named here, loaded where it is used (when shown, by its own module)
};

// Where a resource is stored in an installation.
enum class ResourceStore { kResource, kGlobal, kMusic };

// What a resource holds, which decides how the toolkit makes and checks it.
enum class ResourceKind {
  kRawPicture,     // .BM: 16-bit 5-6-5 picture
  kPackedPicture,  // .PBM: run-length packed 8-bit picture
  kAnchors,        // .SFB: one record of three i16 per frame
  kSampleRecord,   // .S16: sample record
  kMusicTrack,     // .PMS: stereo ADPCM track
  kFont,           // .FNT: bitmap font
  kVariables,      // "VARIABLE.ALL": name and value pairs
  kItemList,       // "ELEM.LST": entries of three tokens
  kScrambledText,  // "TEKST.COD": text stored scrambled
  kMarginTable,    // .BIN: film window shape, one u16 margin per row of the upper half
};

// One file of the game's fixed resources. The session loads the Session and
// Process ones from the resource archive "RESOURCE\RESOURCE.PAK" at its
// start; the toolkit makes (placeholders) and checks every one.
struct SessionResource {
  ResourceStore store = ResourceStore::kResource;
  std::string name;           // as the engine asks for it; archives hold it upper-cased
  ResourceKind kind = ResourceKind::kRawPicture;
  int width = 0, height = 0;  // pictures: the size a placeholder gets
  int frames = 0;             // anchors: records the file must hold
  int max_bytes = 0;          // when above 0, the largest file the engine holds (toolkit check)
  std::string role;           // what the file is, for messages and the contact sheet
  ResourceLife life = ResourceLife::NameOnly;
  uint32_t capacity = kPictureBufferBytes;  // the session's buffer; a longer entry is refused
};

// The one table of the game's fixed resources, in the order the session
// loads them (the ones it does not load at its start follow their group).
// The toolkit builds and checks installations from the same table.
const std::vector<SessionResource>& SessionResourceList();

// The bytes of a loaded resource, or nullptr when it is not loaded.
const Bytes* SessionResourceBytes(std::string_view name);

// Loads every resource of the list from the open resource archive `ph`
// (Process ones only when `first_session`). Returns an empty string, or why
// the load stopped: the archive and the file's name and what is wrong.
std::string LoadSessionResources(int ph, bool first_session);

// Forgets every loaded resource (Process ones too): a fresh process.
void ResetSessionResources();

// ---- Language labels ----

// Interface labels of one language (texts in the Mazovia code page).
struct LanguageLabels {
  const char* walk_cursor;
  const char* take_cursor;
  const char* hit_cursor;
  const char* look_cursor;
  const char* weapon_cursor;
  const char* select_prompt;
  const char* autosave_name;
  const char* quick_save_name;
  const char* menu_title;
  const char* load;
  const char* save;
  const char* game_controls;
  const char* audio_controls;
  const char* quit;
  const char* resume;
  const char* load_prompt;
  const char* save_prompt;
  const char* cancel;
  const char* walk_speed;
  const char* talk_interruption;
  const char* subtitles;
  const char* on;
  const char* off;
  const char* main_menu;
  const char* audio_title;
  const char* music_volume;
  const char* sfx_volume;
  const char* talk_volume;
  const char* quit_question;
  const char* yes;
  const char* no;
  const char* about;
  const char* ok;
  const char* new_game;
  const char* show_bullet;
  const char* reverse_stereo;
  const char* open_error;
  const char* write_error;
  const char* read_error;
  const char* repeat;
  const char* quit_button;
  const char* music_ducking;
  const char* surround;
  const char* refusal[3];
  int16_t refusal_width[3];  // text box widths of the three refusals
};

// The labels for the language letter 'E', 'P' or 'D' (anything else: 'E').
const LanguageLabels& LabelsFor(char language);
// The labels of the running session.
const LanguageLabels& Labels();

// ---- The session ----

// What a session starts from.
struct SessionSetup {
  std::filesystem::path install_root;    // the installation folder
  std::filesystem::path secondary_root;  // the second data folder; empty: the installation folder
  char language = 'E';
  bool easy = false;
  bool music = false;                    // a music device plays
  std::string first_scene = "SC001";     // --scene
  int title_choice = 0;                  // 3: load a game on the first frame
  std::optional<unsigned> seed;          // the random generator's seed; none: the time
};

// Per-session state: reset by ResetSession at every session start.
struct SessionState {
  char scene_name[kSceneNameSize] = {};  // SceneName, "SC001.CCG"
  char action_pack[kSceneNameSize] = {};  // "SC001.PHK"
  char data_pack[kSceneNameSize] = {};    // "SC001.PH2"
  std::string music_path;
  bool refresh_request = true;
  bool paused = false;
  bool interface_hidden = false;
  bool ending = false;
  bool scene_starting = false;
  bool load_at_start = false;
  int16_t map_location = 0;
  bool hero_menu = false;       // the hero-menu flag: "RUSKISMENU" read at each scene start
  int16_t frame_sprite = -1;    // "RAMKA.BM" at depth 1999
  int16_t pointer_sprite = -1;  // the pointer at depth 2000
};
SessionState& Session();

// The archives the session has open (file layer handles, -1 none): the
// resource and global archives for the whole session, the scene's action and
// data archives while it plays. They live from the session's opening of them
// to CloseSceneArchives / the test or program that closes every archive.
struct SessionArchiveHandles {
  int resource = -1;
  int global = -1;
  int action = -1;
  int data = -1;
  bool data_pack_open = false;
};
SessionArchiveHandles& SessionArchives();
// The pointer sprite leaves the screen (a film, a face panel, the scene's end).
void HidePointerSprite();
// Clears the per-session state (the installation stays as set up).
void ResetSession();

// Derives SceneName and the two pack names from a scene name: cut at the
// last '.' from index 1 on, then ".CCG", ".PHK" and ".PH2".
void SetSceneName(std::string_view scene);

// Where the running session's data lies.
const SessionSetup& CurrentSetup();

// Opens the action archive (and the data archive when it exists) of
// SceneName and points the scene file backend at them. Returns an empty string or
// the error: a missing action archive names the folder it looked in.
std::string OpenSceneArchives();
// Closes the action and data archives of the scene.
void CloseSceneArchives();

// Starts a session: the steps up to and including the first scene's
// initialisation. Returns an empty string, or the error that stops the game
// (a missing archive or resource, named).
std::string StartSession(const SessionSetup& setup);
// An empty string when SceneName's action archive exists; otherwise the
// error naming it, and SceneName goes back to the scene being played.
std::string MissingScene();
// The scene change: closes the scene's archives, opens those of SceneName
// and initialises the scene. Returns an empty string or the error.
std::string ChangeScene();
// Ends the session: stops the session's timers (the archives stay open).
void EndSession();

// Forgets the process's sessions: the next one is a first session again
// (tests; the archives must be closed by the caller).
void ResetSessionProcess();

// ---- The screen ----

// Clears the visible screen to black and presents it through the host.
void ClearScr2(int a);
