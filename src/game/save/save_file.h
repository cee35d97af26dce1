#pragma once
// The saved-game file: its byte layout, the checks a file must pass before
// anything of it is used, and the names of quick saves. Pure bytes: no game
// state and no files (save_game.h gathers and applies the game's state).
//
// Layout (little-endian, N carried objects, 1135 + 3556 x N bytes):
//   0    80  header text, zero-terminated, zeros after; byte 15 the variant letter
//   80   13  music track name, zero-terminated
//   93   15  scene file name ("SC001.CCG"), zero-terminated
//   108  2   variables in use
//   110  1000  500 variable values (i16), stored whole
//   1110 2   N (0 .. 84)
//   1112 3556 x N  object number (u16), name (14, zero-terminated), picture (3540)
//   then the timed person (reset value, period, person or -1: three i16), the
//   position flag (u8: 0 scene start, 1 during play), the hero's x, y, scale
//   (f32), view (i16, 0 .. 4) and side (i16, -1 or 1).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/limits.h"
#include "scene/limits.h"

inline constexpr size_t kSaveHeaderSize = 80;
inline constexpr size_t kSaveVariantByte = 15;   // 'n' normal, 'l' the easy variant
inline constexpr size_t kSaveMusicSize = 13;
inline constexpr size_t kSaveSceneSize = 15;
inline constexpr size_t kSaveObjectsOffset = 1112;
inline constexpr size_t kSaveObjectSize = 2 + kCarriedNameSize + kCarriedPictureBytes;  // 3556
inline constexpr size_t kSaveTailSize = 23;
inline constexpr size_t kSaveBaseSize = kSaveObjectsOffset + kSaveTailSize;  // 1135
inline constexpr size_t kSaveMaxSize = kSaveBaseSize + kSaveObjectSize * kCarriedSlots;
inline constexpr char kSaveVariantNormal = 'n';
inline constexpr char kSaveVariantEasy = 'l';

// One carried object as the file keeps it.
struct SavedObject {
  uint16_t number = 0;                      // its slot, 0 .. 83
  std::string name;                         // up to 13 characters
  std::array<uint8_t, kCarriedPictureBytes> picture{};  // u16 width, u16 height, u16 pixels, zeros after
};

// Everything a saved game holds.
struct SavedGame {
  char variant = kSaveVariantNormal;
  std::string music;     // "TR17-22.PMS"
  std::string scene;     // "SC001.CCG"
  uint16_t variable_count = 0;
  std::array<int16_t, kMaxVariables> variables{};
  std::vector<SavedObject> objects;  // in increasing number
  int16_t timed_reset = 0, timed_period = 60, timed_person = -1;
  uint8_t position = 0;  // 1: the hero's place below was taken during play
  float hero_x = 0, hero_y = 0, hero_scale = 1.0f;
  int16_t hero_view = 0, hero_side = 1;
};

// The header text of a variant ("Rusk Dorvano - normal ver" / "... light ver").
std::string_view SaveHeaderText(char variant);

// The file's bytes. Every byte is written from `game` or is zero: the
// header's tail and each picture's padding never carry stale memory.
std::vector<uint8_t> EncodeSave(const SavedGame& game);

// A problem of a file, at the offset of the field it is about.
struct SaveProblem {
  size_t offset = 0;
  std::string what;
};

// What a read of the bytes found: every field it could read (also of a file
// with problems, for the inspector) and every problem.
struct SaveReading {
  SavedGame game;
  std::vector<SaveProblem> problems;
  bool ok() const { return problems.empty(); }
};

// Reads and checks every field: the length against the object count, the
// header and its variant letter, zero-terminated names, counts and object
// numbers within the game's limits, objects in increasing order, pictures
// within their slot, finite hero values within their ranges, view and side.
// With `variant` set, a file of the other variant is a problem too.
SaveReading DecodeSave(std::span<const uint8_t> bytes, std::optional<char> variant = std::nullopt);

// "Offset 1110: ..." for messages: the first problem.
std::string DescribeSaveProblem(const SaveProblem& problem);

// ---- Quick saves ----

// The date and time a quick save's name carries (local time).
struct QuickSaveTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  auto operator<=>(const QuickSaveTime&) const = default;
};

// "<label> YYYY-MM-DD HH-MM.<extension>", fields zero-padded.
std::string QuickSaveName(std::string_view label, const QuickSaveTime& time, std::string_view extension);
// The time of a quick save's name: only a name of exactly that shape, of this
// label, with a valid date and time and the extension in any letter case.
std::optional<QuickSaveTime> QuickSaveNameTime(std::string_view name, std::string_view label,
                                               std::string_view extension);
// The newest quick save among `names` (file names without folders): the
// latest date and time, on equal times the greatest name; none when no name
// has the shape.
std::optional<std::string> NewestQuickSave(std::span<const std::string> names, std::string_view label,
                                           std::string_view extension);

// ---- Names a player gives ----

// The scene-start save's name, which no other save may take.
inline constexpr std::string_view kSceneStartSaveName = "tempjs";
inline constexpr size_t kSaveNameMax = 64;

// Why `name` cannot name a save in the save folder, or empty when it can: not
// empty, at most 64 bytes, printable ASCII, no folder separators, no leading
// dot, not the scene-start save's name.
std::string SaveNameProblem(std::string_view name);
// True when `name` ends in "." and `extension` in any letter case.
bool HasSaveExtension(std::string_view name, std::string_view extension);
