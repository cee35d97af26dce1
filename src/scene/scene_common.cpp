// What the scene module's files share: reading a scene text or picture file,
// reports and fatal errors, and small token helpers.
#include <cstdio>
#include <cstring>

#include "platform/names.h"
#include "scene/scene_local.h"

namespace scene_internal {

// Exists is checked before Load, so a missing file yields nullopt without a report. The bytes are
// decoded in place before they are returned.
std::optional<Bytes> LoadText(Archive archive, std::string_view name) {
  if (!ChosenSceneFiles().Exists(archive, name)) return std::nullopt;
  std::optional<Bytes> data = ChosenSceneFiles().Load(archive, name);
  if (data) Decode(data->data(), data->size());
  return data;
}

Bytes LoadPicture(std::string_view file, std::string_view name) {
  std::optional<Bytes> data = ChosenSceneFiles().Load(Archive::Scene, name);
  if (!data) {
    Report(Severity::Loud, file, "picture %.*s is missing", static_cast<int>(name.size()), name.data());
    return {};
  }
  // Pads to an even length with one or two zero bytes: 7 bytes become 8, and 8 become 10.
  data->resize((data->size() & ~size_t{1}) + 2, 0);
  return std::move(*data);
}

void Fatal(FatalKind kind, const std::string& text, int exit_code) { SceneFatal(kind, text, exit_code); }

// The fixed buffer cuts the text to 511 characters.
std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

void Report(Severity severity, std::string_view file, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  SceneReport(severity, file, text);
}

void Store(char* dst, size_t size, std::string_view token, std::string_view file) {
  // The message quotes at most 80 characters of the token and gives the kept length as size - 1.
  if (!CopyText(dst, size, token))
    Report(Severity::Loud, file, "\"%.*s\" is longer than %zu characters and was cut",
           static_cast<int>(token.size() > 80 ? 80 : token.size()), token.data(), size - 1);
}

// Reads x y pairs until the text ends or a '[' header starts. Pairs past cap are still consumed
// but dropped, and the return says whether any were dropped.
bool ReadPointPairs(TextBuffer& t, Point16* points, int cap, int16_t& count) {
  count = 0;
  bool dropped = false;
  while (t.More() && t.arr[t.pos] != '[') {
    Point16 p;
    p.x = DecimalValue(NextToken(t));
    dscan(t, p.y);
    if (count < cap) {
      points[count++] = p;
    } else {
      dropped = true;
    }
  }
  return dropped;
}

bool Same(const char* a, std::string_view b) { return std::string_view(a) == b; }

// substr clamps, so a string shorter than the prefix compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view Unbracket(std::string_view header) {
  // Drops the first and last character without checking them: "[ADAM]" gives "ADAM", and anything
  // shorter than two characters gives an empty view.
  if (header.size() < 2) return {};
  return header.substr(1, header.size() - 2);
}

}  // namespace scene_internal
