#pragma once
// Scene data and script loading: the tables a scene is made of, their
// loaders, the macro compiler and scene initialisation.
//
// The per-scene tables live in one SceneTables record (Scene()); every loader
// replaces its own tables and the game's scene start (InitScene,
// game/session) runs all of them. The script
// variables are game-wide (Variables()) and outlive scenes. The exit table is
// built once per process (SkipTable()).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "scene/limits.h"

using Bytes = std::vector<uint8_t>;

struct Point16 {
  int16_t x = 0;
  int16_t y = 0;
};

// ---- Macro table and line records ----

// Which slots of a line record its command has written (the rest are 0 and
// meaningless).
enum LineSlot : uint16_t {
  kSlotName1 = 1 << 0,
  kSlotName2 = 1 << 1,
  kSlotPar1 = 1 << 2,  // kSlotPar1 << (n - 1) for parn
  kSlotParf1 = 1 << 9,
  kSlotMark = 1 << 10,
};
inline constexpr uint16_t SlotPar(int n) { return static_cast<uint16_t>(kSlotPar1 << (n - 1)); }

struct MacroLine {
  int16_t code = 0;
  char name1[kOperandSize] = {};
  char name2[kOperandSize] = {};
  int16_t par[8] = {};  // par[1] .. par[7]; par[0] is not used
  float parf1 = 0;
  char mark = 0;
  uint16_t written = 0;  // LineSlot bits
};

struct Macro {
  char name[kMacroNameSize] = {};
  int16_t first_line = 0;
  int16_t line_count = 0;
  uint8_t unlocked = 0;
  uint8_t out = 0;
};

// ---- Scene description ----

struct Element {
  char name[kElementNameSize] = {};
  int16_t type = 0;
  Bytes image;                    // owned picture; empty for placeholders and unknown types
  const uint8_t* picture = nullptr;  // what is drawn: image.data() or the placeholder slot
  uint8_t converted = 0;
  uint8_t placeholder = 0;
  uint8_t has_anima = 0;
  int16_t x = 0, y = 0;
  float scale = 0;
  float unused = 0;
  Point16 corner[4];
  int16_t main_sprite = -1;
  int16_t current_sprite = -1;
  // Geometry worked out by InitScene.
  Point16 centre;
  uint8_t convex = 0;
};

struct WalkTriangle {
  Point16 p[3];
  int16_t top = 0, bottom = 0;  // vertical range
};

struct Perspective {
  int16_t unused = 0;
  int16_t horizon = 0;
  int16_t reference = 0;
  float factor = 0;
};

struct Anima {
  char name[kAnimaNameSize] = {};
  const uint8_t* frame0 = nullptr;  // the element's own picture (not owned)
  std::vector<Bytes> frames;        // frames 1.. (owned); frames[0] stays empty
  std::array<Point16, kMaxAnimaFrames> offset{};  // shadow entries: their points
  int16_t frame_count = 0;
  std::array<std::array<int16_t, kSequenceSlots>, kMaxSequences> sequence{};
  std::array<int16_t, kMaxSequences> sequence_length{};
  int16_t sequence_count = 0;
  int16_t element = -1;
  int16_t sprite = -1;
  int16_t type = 0;
  uint8_t converted = 0;
  uint8_t flx = 0;
  int16_t buffered = 0;
  Bytes frame_buffer;
  int16_t state = 0;
  int16_t event_slot = -1;
  uint8_t flag = 0;
};

struct Area {
  char name[kAreaNameSize] = {};
  int16_t occurrence = 0;
  int16_t triangle_count = 0;
  std::array<std::array<Point16, 3>, kMaxAreaTriangles> triangle{};
};

// ---- Companion files ----

struct PersonFrame {
  Bytes image;
  uint16_t length = 0;
  int16_t step[3] = {};
};

struct Person {
  char name[kPersonNameSize] = {};
  Bytes frame_buffer;
  int16_t frames_per_direction = 0;
  Bytes shadow_buffer;
  uint8_t shadow_flag = 0;
  float scale = 0;
  uint8_t drawing = 0;
  int16_t horizon = 0;
  std::array<std::array<PersonFrame, kMaxFramesPerDirection>, kDirections> frame{};
};

struct Variable {
  char name[kVariableNameSize] = {};
  int16_t value = 0;
};

struct SoundEffect {
  char name[kSoundNameSize] = {};
  Bytes sample;  // u32 length, u32 loop start, u32 loop length, samples
};

struct Face {
  char name[kFaceNameSize] = {};
  Bytes face;
  Point16 eyes;
  std::array<Bytes, kFaceEyes> eye;
  Point16 mouth;
  std::array<Bytes, kFaceMouths> mouth_image;
};

struct Talk {
  char text[kTalkTextSize] = {};
  char sound[kTalkSoundSize] = {};
  int16_t colour = 0;
  int16_t number = 0;
  uint8_t hidden = 0;
};

struct Dialogue {
  int32_t number = 0;
  int16_t line_count = 0;
  int16_t first_talk = 0;
};

struct LipSync {
  std::array<uint8_t, kLipSyncSize> shape{};
  int16_t length = 0;
};

// ---- Insertions and films ----

struct InsertionLine {
  char image[kImageNameSize] = {};
  int16_t value[kInsertionValues] = {};
  int16_t effect = -1;
  int16_t effect_value1 = 0;
  int16_t effect_value2 = 0;
};

struct Insertion {
  char name[kInsertionNameSize] = {};
  int16_t first_line = 0;
  int16_t line_count = 0;
};

struct Film {
  char name[kFilmNameSize] = {};
  uint8_t positioned = 0;
  int16_t step = 0;
  int16_t first_frame = 0;
  int16_t frame_count = 0;
  int16_t index = 0;
};

struct FilmFrame {
  char image[kImageNameSize] = {};
  int16_t x = 0, y = 0;
};

struct FilmEffect {
  int16_t frame = -1;  // -1: unused slot
  char sound[kSoundNameSize] = {};
  int16_t sound_index = -1;
  int16_t value1 = 0;
  uint8_t value2 = 0;
};

// Where a player of insertions or films stands (set by FindIns / FindFilm).
struct PlayerCursor {
  int16_t current = 0;
  int16_t end = 0;
};

// ---- The scene's tables: emptied at scene end, refilled at scene start ----
struct SceneTables {
  // Written by LoadMacros.
  std::array<Macro, kMaxMacros> macro{};
  int16_t macro_count = 0;
  std::array<MacroLine, kMaxMacroLines> line{};
  int16_t line_count = 0;
  int16_t if_depth = 0;
  // The interpreter's per-macro restarting flags (written by the interpreter).
  std::array<uint8_t, kMaxMacros> after_take{};

  // Written by LoadElements.
  std::array<Element, kMaxElements> element{};
  int16_t element_count = 0;
  std::array<std::array<uint8_t, kPlaceholderSlotSize>, kMaxPlaceholders> placeholder{};
  int16_t placeholder_count = 0;
  char background_name[kPathSize] = {};
  Bytes background;
  uint8_t wide = 0;
  int16_t canvas_width = kScreenWidth;
  int16_t canvas_height = kScreenHeight;
  uint16_t initial_scroll = 0;
  int16_t max_scroll = kMaxScroll;
  Perspective perspective;
  std::array<Point16, kMaxLights> light{};
  int16_t light_count = 0;
  std::array<WalkTriangle, kMaxWalkTriangles> walk{};
  int16_t walk_count = 0;
  std::array<uint16_t, kTextColours> text_colour{};

  // Written by LoadAnima (animas first, shadow entries from anima_count on).
  std::array<Anima, kMaxAnimas> anima{};
  int16_t anima_count = 0;
  int16_t shadow_count = 0;

  // Written by LoadAreas.
  std::array<Area, kMaxAreas> area{};
  int16_t last_area = -1;
  std::array<int16_t, kMaxAreas> arrow{};
  int16_t arrow_count = 0;

  // Written by LoadPersons, LoadSounds, LoadFaces, LoadTalks. Faces 0 and 1
  // are the hero's (HeroFaces): the scene's own start at kHeroFaces.
  std::array<Person, kMaxPersons> person{};
  int16_t person_count = 0;
  std::array<SoundEffect, kMaxSounds> sound{};
  int16_t sound_count = 0;
  int16_t footstep[2] = {-1, -1};
  std::array<Face, kMaxFaces> face{};
  int16_t face_count = kHeroFaces;
  std::array<Talk, kMaxTalks> talk{};
  int16_t talk_count = 0;
  std::array<Dialogue, kMaxDialogues> dialogue{};
  int16_t dialogue_count = 0;

  // Written by LoadInsertions and MargeInsertion.
  std::array<InsertionLine, kMaxInsertionLines> insertion_line{};
  int16_t insertion_line_count = 0;
  std::array<Insertion, kMaxInsertions> insertion{};
  int16_t insertion_count = 0;
  char global_insertion_sound[kSoundNameSize] = {};

  // Written by LoadFilms.
  std::array<Film, kMaxFilms + 1> film{};
  int16_t film_count = 0;
  std::array<FilmFrame, kMaxFilmFrames> film_frame{};
  int16_t film_frame_count = 0;
  std::array<std::array<FilmEffect, kMaxFilmEffects>, kMaxFilms + 1> film_effect{};

  // Written at the scene start (InitScene, BuildCompanionNames, ChkGlobal).
  char scene_name[kSceneNameSize] = {};
  std::array<char[kSceneNameSize], 9> companion{};  // by Companion: ACI ACE MCC DCN ICS FCM PCS FCC SSD
  int16_t scene_number = 0;
  int16_t global_group = 0;
  uint8_t group_flag = 0;
  int16_t scroll_x = 0;  // the view's scroll position (the frame loop moves it)
};

// The scene being played.
SceneTables& Scene();

// Per-session: the hero's faces, 0 and 1 of every scene (the session loads
// them; ResetSceneSession empties them).
using HeroFaceTable = std::array<Face, kHeroFaces>;
HeroFaceTable& HeroFaces();
// The face numbered `index` in the scene: a hero face below kHeroFaces, else
// one of the scene's; nullptr when the scene has none of that number.
const Face* FaceAt(int index);

// ---- Resets: one per lifetime ----

// Per-scene: empties every table the scene filled, the background included,
// and the insertion and film players and the lip-sync record. EndScene calls it.
void ResetSceneTables();
// Per-session (a new game): the per-scene state, the hero's faces and the
// script variables. The exit table is per-process (InitSkipArray).
void ResetSceneSession();

// ---- Script variables (per session) ----
struct VariableTable {
  std::array<Variable, kMaxVariables> var{};
  int16_t count = 0;
  // Indices of the built-in variables (-1 when absent, kSpareVariable where the rule says so).
  int16_t gun = -1, last = -1, rand = -1, mousex = kSpareVariable, mousey = kSpareVariable;
  int16_t ruskx = kSpareVariable, rusky = kSpareVariable, menu = -1, shoot = -1, slap = -1, shiftx = -1;
};
VariableTable& Variables();

// ---- Exit table (per process) ----
struct SkipTarget {
  char scene[kSkipNameSize] = {};
  int32_t entry = -1;
  int32_t condition = -1;
};
struct SkipCondition {
  char variable[kVariableNameSize] = {};
  int32_t value = 0;
};
struct SkipTableData {
  std::array<SkipTarget, kSkipScenes> first{};
  std::array<SkipTarget, kSkipScenes> alternative{};
  std::array<SkipCondition, kMaxSkipConditions> condition{};
  int32_t condition_count = 0;
};
SkipTableData& SkipTable();

// ---- Loaders (read through the chosen scene files, scene/scene_files.h) ----

// Keyword of a command code (nullptr for codes without one), and the code of
// a keyword (upper case; 0 when it is none).
const char* KeywordOf(int16_t code);
int16_t CodeOf(std::string_view keyword);

// Compiles the macro script `name`; returns and stores the macro count.
int16_t LoadMacros(const char* name);
// A V operand: "*NAME" gives the variable's index in w (true), else its number.
bool IsVariable(const char* t, int16_t& w, const char* comm);
// True when the scene has a macro of that name.
bool IsMacro(const char* t);
// True when any macro is flagged to restart after TAKE.
bool AnyAfterTake();

// Empties the element table.
void InitElements();
// Empties the element table (at scene end).
void DelElements();
// Reads the scene description (elements, background, walk area, lights).
void LoadElements(const char* sname);
// Puts every element with a picture on the sprite list.
void NewMainSprites();
// Takes the elements' sprites off the sprite list.
void DelMainSprites();
// Empties the anima table.
void InitAnima();
// Empties the animas (at scene end).
void DelAnima();
// Reads the anima file: animations, frame sequences, shadow point lists.
void LoadAnima(const char* name);
// Reads the area file: named special areas and the arrow list.
void LoadAreas(const char* name);
// True for the names of the arrow areas ("LEWO", "PRAWO", ...).
bool IsArrowName(const char* name);

// Empties the person table.
void InitPersons();
// Empties the person table (at scene end).
void DelPersons();
// Reads the scene's persons.
void LoadPersons(const char* name);
// Reads the game's variables from "VARIABLE.ALL" of the resource archive.
void LoadVariables();
// Sets the first variable of that name; unknown names are ignored.
void SetVariable(const char* name, uint16_t value);
// The last variable of that name, 0 when there is none.
int16_t GetVariable(const char* name);
// Empties the sound effect table.
void InitSounds();
// Empties the sound effect table (at scene end).
void DelSounds();
// Reads the scene's sound effects and footsteps.
void LoadSounds(const char* name);
// Reads the scene's faces (from slot 2 on; 0 and 1 are the hero's).
void LoadFaces(const char* name);
// Reads the scene's talks and dialogues.
void LoadTalks(const char* name);

// Look-ups by name or number (-1 or 0 when absent, as each says).
int16_t IdxP(const char* name);         // person, "RUSK" 102, -1
int16_t IdxEStr(const char* name);      // element, -1
int16_t IdAnima(const char* name);      // anima, -1
int16_t IdShadow(const char* name);     // shadow entry (anima table index), -1
int16_t FindEffect(const char* name);   // sound effect, -1
int16_t FindTalk(int16_t id);           // talk index, 0
int16_t FindDialog(int32_t id, char rodz);  // dialogue index, 0
int16_t FindFace(const char* t);        // face index, -1
int16_t FindVariable(const char* name); // first variable of that name, 0

// Lip-sync records; the talk length goes to TalkLength().
void GenRecWithoutTalk(const char* tekst);
void GenRecTalk(const char* tekst);
LipSync& LipSyncRecord();
float& TalkLength();

void LoadInsertions(const char* name);
void MargeInsertion(const char* name);  // merge from "GLOBAL.ICS"
bool InsIsPresent(const char* t);
// The hero's insertion player and each person's (FindIns sets them).
PlayerCursor& HeroInsertion();
PlayerCursor& PersonInsertion(int idp);
bool FindIns(int idp, const char* t, int Nr, int rusk);
void LoadFilms(const char* name);
// Reads the films of "GLOBAL.FCM" from the global archive into the film
// tables of `into` (nothing else of it); false when the archive does not
// hold the file or it is empty.
bool LoadGlobalFilms(SceneTables& into);
struct FilmPlayer {
  PlayerCursor frame;
  int16_t step = 0;
  uint8_t positioned = 0;
  int16_t film = 0;
};
FilmPlayer& FilmPlayerState();
int FindFilm(const char* t, int glob);

// The companion files of a scene, by their index in SceneTables::companion.
enum Companion : uint8_t {
  kCompanionAnima,       // "ACI": LoadAnima
  kCompanionAreas,       // "ACE": LoadAreas
  kCompanionMacros,      // "MCC": LoadMacros
  kCompanionTalks,       // "DCN": LoadTalks
  kCompanionInsertions,  // "ICS": LoadInsertions
  kCompanionFilms,       // "FCM": LoadFilms
  kCompanionPersons,     // "PCS": LoadPersons
  kCompanionFaces,       // "FCC": LoadFaces
  kCompanionSounds,      // "SSD": LoadSounds
};
// Names the nine companion files of scene `sname` ("SC005B.CCG" gives
// "SC005B.ACI" and so on: its last three characters replaced).
void BuildCompanionNames(const char* sname);
// Works out every element's centre and convex flag from its corners, and
// parts equal neighbouring coordinates of the convex ones.
void ComputeElementGeometry();
// Releases the scene's sprites and empties every per-scene table
// (ResetSceneTables); the session's variables and hero faces stay.
void EndScene();
// The Backspace exit of a scene number under the current variables; false when none.
bool FindSkipExit(int scene, SkipTarget& exit);
// The scene number and global group of `scene`, and the group flag; stores
// the number as the current scene number and returns it. (The music of a
// loaded game is the game's part of the scene start.)
int16_t ChkGlobal(const char* scene);
void OpenRightGlobal(const char* scene);
// "MUSIC\" + MusicNew: the data name of a music file (kPathSize bytes).
char* MakeMusicPath(char* MusicPath, const char* MusicNew);
void InitSkipArray();
void SetToSkipTbl(int from, int thr, const char* dest);
void SetToSkipTbl2(int from, int thr, const char* dest);
void SetToSkipTbl(int from, int thr, const char* dest, const char* VarCond, int ValCond);
void SetToSkipTbl2(int from, int thr, const char* dest, const char* VarCond, int ValCond);

// Scene number and group of a scene name (pure helpers of ChkGlobal).
int16_t SceneNumber(const char* scene);
int16_t GlobalGroup(int16_t number);
int16_t CurrentGlobalGroup();
