/*
 * Keeps the process's one set of scene services and the helpers the scene loaders share for
 * loading, reporting and parsing. Services() installs the all-default set on first use, and
 * InstallSceneServices replaces it. Both go through WithDefaults, which fills only null members,
 * so callers set just the calls they need.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/shutdown.h"
#include "platform/names.h"
#include "platform/program_name.h"
#include "scene/scene_local.h"

namespace {

// Per-process: the installed services.
SceneServices installed;
bool installed_once = false;

std::optional<Bytes> NoFile(Archive, std::string_view) { return std::nullopt; }
bool NoEntry(Archive, std::string_view) { return false; }
// Per-process: the numbers the default sprite service hands out.
int16_t next_sprite = 0;
// Numbers start at 0 and rise by one per call for the whole process.
int16_t CountingSprite(const uint8_t*, int, float, int, int) { return next_sprite++; }
void NoSprite(int16_t) {}
void Nothing() {}
void NoBusy(bool) {}
void NoHero(float, float) {}
std::optional<Bytes> NoUnpack(const Bytes&) { return std::nullopt; }
const char* NoText() { return nullptr; }
const char* EmptyRoot() { return ""; }
bool Never() { return false; }
void NoPlay(const char*, const char*) {}
int NoKey() { return 0; }
void NoTrace(int, int, const char*) {}

// The message, then the process's one stop.
void DefaultFatal(FatalKind kind, const std::string& message, int exit_code) {
  std::fputs(message.c_str(), stdout);
  if (kind == FatalKind::Stop) std::fputc('\n', stdout);
  EndProcess(exit_code);
}

void DefaultReport(Severity severity, std::string_view file, const std::string& message) {
  // Quiet reports are dropped here; Loud ones name the program and the file.
  if (severity == Severity::Loud)
    std::fprintf(stderr, "%s: %.*s: %s\n", ProgramName(), static_cast<int>(file.size()), file.data(),
                 message.c_str());
}

template <typename T>
void Fill(T& member, T fallback) {
  if (!member) member = fallback;
}

// convert_picture is not filled, so it may stay null after installation.
SceneServices WithDefaults(SceneServices s) {
  Fill(s.load, &NoFile);
  Fill(s.exists, &NoEntry);
  Fill(s.new_sprite, &CountingSprite);
  Fill(s.delete_sprite, &NoSprite);
  Fill(s.place_hero, &NoHero);
  Fill(s.hide_pointer, &Nothing);
  Fill(s.set_busy, &NoBusy);
  Fill(s.unpack_sfx, &NoUnpack);
  Fill(s.stop_channels, &Nothing);
  Fill(s.music.remembered, &NoText);
  Fill(s.music.playing, &NoText);
  Fill(s.music.may_play, &Never);
  Fill(s.music.play, &NoPlay);
  Fill(s.music.data_root, &EmptyRoot);
  Fill(s.last_key, &NoKey);
  Fill(s.show_trace, &NoTrace);
  Fill(s.fatal, &DefaultFatal);
  Fill(s.report, &DefaultReport);
  return s;
}

}  // namespace

const SceneServices& Services() {
  if (!installed_once) {
    installed = WithDefaults(SceneServices{});
    installed_once = true;
  }
  return installed;
}

void InstallSceneServices(const SceneServices& services) {
  installed = WithDefaults(services);
  installed_once = true;
}

namespace scene_internal {

std::optional<Bytes> LoadText(Archive archive, std::string_view name) {
  // The exists check runs first, so a name the archive lacks yields nullopt without calling load;
  // loaded bytes are decoded in place before they are returned.
  if (!Services().exists(archive, name)) return std::nullopt;
  std::optional<Bytes> data = Services().load(archive, name);
  if (data) Decode(data->data(), data->size());
  return data;
}

Bytes LoadPicture(std::string_view file, std::string_view name) {
  std::optional<Bytes> data = Services().load(Archive::Scene, name);
  if (!data) {
    Report(Severity::Loud, file, "picture %.*s is missing", static_cast<int>(name.size()), name.data());
    return {};
  }
  // Rounds the size down to even and adds two zero bytes, so 7 bytes become 8 and 8 become 10. The
  // result is always even, with at least one zero past the file's last byte.
  data->resize((data->size() & ~size_t{1}) + 2, 0);
  return std::move(*data);
}

void Fatal(FatalKind kind, const std::string& text, int exit_code) {
  Services().fatal(kind, text, exit_code);
  std::abort();  // a fatal service must not return
}

std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Text longer than 511 characters is cut, and the buffer is always terminated.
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
  Services().report(severity, file, text);
}

void Store(char* dst, size_t size, std::string_view token, std::string_view file) {
  // The message quotes at most the first 80 characters of the token and gives the limit as size -
  // 1, leaving room for the terminator.
  if (!CopyText(dst, size, token))
    Report(Severity::Loud, file, "\"%.*s\" is longer than %zu characters and was cut",
           static_cast<int>(token.size() > 80 ? 80 : token.size()), token.data(), size - 1);
}

bool ReadPointPairs(TextBuffer& t, Point16* points, int cap, int16_t& count) {
  count = 0;
  bool dropped = false;
  // Reading stops at the next '[' header or at the end. Pairs past `cap` are still read, so
  // parsing goes on after them, but only the return value records that they were dropped.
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

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view Unbracket(std::string_view header) {
  // Drops the first and last character, so "[abc]" gives "abc"; a header shorter than two
  // characters gives an empty view.
  if (header.size() < 2) return {};
  return header.substr(1, header.size() - 2);
}

}  // namespace scene_internal
