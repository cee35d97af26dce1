#pragma once
// What only the scene module's own files share.
#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/lexer.h"
#include "scene/scene.h"
#include "scene/scene_diagnostics.h"
#include "scene/scene_files.h"

namespace scene_internal {

// Loads a scene text file and descrambles it; nullopt when the archive does
// not hold it.
std::optional<Bytes> LoadText(Archive archive, std::string_view name);

// Loads a picture file into an allocation of its length rounded down to an
// even number plus 2 bytes; empty when the archive does not hold it (the
// missing file is reported).
Bytes LoadPicture(std::string_view file, std::string_view name);

// Ends the program (through the diagnostics sink); `text` is printed as it is.
[[noreturn]] void Fatal(FatalKind kind, const std::string& text, int exit_code = 1);

// printf-style report about `file`.
void Report(Severity severity, std::string_view file, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Copies a token into a slot and reports when it had to be cut.
void Store(char* dst, size_t size, std::string_view token, std::string_view file);
template <size_t N>
void Store(char (&dst)[N], std::string_view token, std::string_view file) {
  Store(dst, N, token, file);
}

// Reads x y pairs up to a header or the end of the data into points[0..cap);
// count is set to the pairs kept. True when pairs beyond cap were dropped.
bool ReadPointPairs(TextBuffer& t, Point16* points, int cap, int16_t& count);

bool Same(const char* a, std::string_view b);
bool StartsWith(std::string_view s, std::string_view prefix);
// The text between the first character and the last (a bracketed header).
std::string_view Unbracket(std::string_view header);

// Parsers from a descrambled buffer into the tables (pure: no archive access
// except for pictures and sounds through the chosen scene files).
int16_t CompileMacros(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
// Keywords of the compiler's operand table that name no command (a misspelling).
std::vector<std::string> UnknownFormKeywords();
void ParseElements(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void ParseAnima(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void ParseAreas(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void ParsePersons(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void ParseVariables(VariableTable& v, std::span<const uint8_t> text, std::string_view file);
void ParseSounds(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void ParseFaces(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void ParseTalks(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void ParseInsertions(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void ParseFilms(SceneTables& s, std::span<const uint8_t> text, std::string_view file);
void MergeInsertionText(SceneTables& s, std::span<const uint8_t> text, const char* name);

// The geometry of one element (centre, convex flag, neighbour rule).
void ComputeGeometry(Element& e);

// The per-scene parts ResetSceneTables empties outside the tables: the
// insertion and film players, the lip-sync record and the talk length.
void ResetPlayers();
void ResetLipSync();

// Look-ups over an explicit table set (the public ones use Scene()).
int16_t PersonIndex(const SceneTables& s, std::string_view name);
int16_t ElementIndex(const SceneTables& s, std::string_view name);
int16_t AnimaIndex(const SceneTables& s, std::string_view name);
int16_t ShadowIndex(const SceneTables& s, std::string_view name);
int16_t EffectIndex(const SceneTables& s, std::string_view name);
int16_t TalkIndex(const SceneTables& s, int16_t id);
int16_t DialogueIndex(const SceneTables& s, int32_t id);
int16_t FaceIndex(const SceneTables& s, std::string_view name);
int16_t VariableIndex(const VariableTable& v, std::string_view name);

}  // namespace scene_internal
