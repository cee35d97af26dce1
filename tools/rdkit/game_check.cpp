// rdkit game check DIR: what a game maker must fix before the engine plays an
// installation. Errors (exit 1): a session file missing or unreadable, a
// scene the engine would stop on, a scene change or music name that leads
// nowhere, more sprites than the list holds. Warnings (exit 2): what the
// engine accepts but a player would notice (missing built-in variables, an
// item list with a stray token, a Backspace exit to a scene not installed).
// Notes (not counted): companion files a scene does without.
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "command.h"
#include "file_io.h"
#include "game_tool.h"
#include "graphics/image.h"
#include "toolkit/picture_formats.h"
#include "graphics/limits.h"
#include "graphics/text.h"
#include "platform/names.h"
#include "platform/packsound.h"
#include "platform/sound_formats.h"
#include "scene/scene.h"
#include "scene_tool.h"

namespace rdkit::game {
namespace {

namespace fs = std::filesystem;

// Sprites the session keeps beside a scene's: frame, pointer, the menubar's
// five, the action ring and its five buttons, the hero and his shadow.
constexpr int kSessionSprites = 14;

// Collects the findings of one check: each is printed at once as "file: kind: message", and only
// errors and warnings are counted.
class Report {
 public:
  // The comma operator prints first and then counts, so each call adds exactly one to its tally.
  void Error(const std::string& file, const std::string& message) { Say("error", file, message), ++errors_; }
  void Warning(const std::string& file, const std::string& message) { Say("warning", file, message), ++warnings_; }
  // What is worth knowing but needs no fixing: printed, not counted.
  void Note(const std::string& file, const std::string& message) { Say("note", file, message); }
  // Errors outrank warnings in the exit status: 3 errors and 5 warnings give 1, 0 errors and 2
  // warnings give 2, and nothing at all gives 0. Notes never change it.
  int Finish() const {
    std::printf("%d error(s), %d warning(s)\n", errors_, warnings_);
    return errors_ ? 1 : warnings_ ? 2 : 0;
  }

 private:
  static void Say(const char* what, const std::string& file, const std::string& message) {
    std::printf("%s: %s: %s\n", file.c_str(), what, message.c_str());
  }
  int errors_ = 0, warnings_ = 0;
};

// Splits on any whitespace. Empty or all-blank input gives no tokens.
std::vector<std::string> Tokens(const std::vector<uint8_t>& bytes) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

// Returns the loader's own message when the bytes do not load at all. A picture that loads but in
// the other format than its kind demands is also refused. An empty result means the picture is
// fine.
std::string CheckPicture(const SessionFile& f, const std::vector<uint8_t>& bytes) {
  std::vector<uint16_t> raw;
  PictureFormat format;
  std::string error;
  if (!LoadAnyPicture(bytes, f.name, raw, format, error)) return error;
  const PictureFormat want = f.kind == Kind::kRawPicture ? PictureFormat::kRaw : PictureFormat::kPacked8;
  if (format != want) return f.kind == Kind::kRawPicture ? "not a raw 16-bit picture" : "not a packed picture";
  return "";
}

// The text is read as name-value pairs. The loop stops before a dangling last name, so that name
// never enters the set, and a built-in left dangling also draws a "missing" warning. Duplicate
// names collapse in the set without a report.
void CheckVariables(const std::string& file, const std::vector<uint8_t>& bytes, Report& report) {
  const std::vector<std::string> tokens = Tokens(bytes);
  if (tokens.size() % 2) report.Error(file, "the last name has no value");
  std::set<std::string> names;
  for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
    char* end = nullptr;
    const long v = std::strtol(tokens[i + 1].c_str(), &end, 10);
    // The whole token must be decimal: "12x" leaves end on 'x', and 40000 is out of range. Either
    // case is an error, but the name is still counted as present.
    if (*end || v < -32768 || v > 32767)
      report.Error(file, tokens[i] + ": \"" + tokens[i + 1] + "\" is not a 16-bit value");
    names.insert(tokens[i]);
  }
  // Gives one warning for each built-in name that is absent.
  for (const std::string& name : BuiltInVariables())
    if (!names.count(name)) report.Warning(file, "the built-in variable " + name + " is missing");
}

// What is wrong with one session file's bytes (empty: nothing); texts report themselves.
std::string CheckContent(const SessionFile& f, const std::vector<uint8_t>& bytes, Report& report,
                         const std::string& where) {
  // Picture kinds defer to the loader. Anchors need whole records and at least one record per
  // frame: with record size R, 5R bytes for 6 frames is an error.
  switch (f.kind) {
    case Kind::kRawPicture:
    case Kind::kPackedPicture: return CheckPicture(f, bytes);
    case Kind::kAnchors:
      if (bytes.size() % kAnchorRecordBytes) return "its length is not a whole number of anchor records";
      if (bytes.size() / kAnchorRecordBytes < size_t(f.frames))
        return "holds " + std::to_string(bytes.size() / kAnchorRecordBytes) + " anchor records for " +
               std::to_string(f.frames) + " frames";
      return "";
    case Kind::kSampleRecord: {
      SampleRecord record;
      // A null reason means the record parsed.
      const char* why = ParseSampleRecord(bytes.data(), bytes.size(), &record);
      return why ? why : "";
    }
    case Kind::kMusicTrack: {
      PackedSoundHeader h;
      if (const char* why = ParseMusicHeader(bytes.data(), bytes.size(), &h)) return why;
      // A negative size is a status code and is turned into its text. A size of zero or more is
      // accepted.
      const int64_t need = PackedSoundOutputSize(bytes.data(), bytes.size());
      return need < 0 ? PackedSoundStatusText(int(need)) : "";
    }
    case Kind::kFont: {
      std::string error;
      // The font is loaded into slot 0 only to test it, and then unloaded, so the check leaves no
      // font behind.
      const int status = LoadFont(0, bytes, &error);
      UnloadFonts();
      return status < 0 ? error : "";
    }
    // Variables and item lists report under `where` themselves and return empty, so the caller
    // adds nothing more.
    case Kind::kVariables: CheckVariables(where, bytes, report); return "";
    case Kind::kItemList:
      // Seven tokens make two whole entries and one stray token, which gives a warning rather than
      // an error.
      if (Tokens(bytes).size() % 3) report.Warning(where, "entries are three tokens each; the last one is cut");
      return "";
    case Kind::kScrambledText: return bytes.empty() ? "is empty" : "";
    case Kind::kMarginTable: return bytes.empty() || bytes.size() % 2 ? "is not a table of 16-bit margins" : "";
  }
  // Reached only for a kind outside the switch, which is then treated as fine.
  return "";
}

// A store whose archive could not be read has no entry in `archives`.
struct Installation {
  fs::path root;
  std::map<Store, Entries> archives;
};

// Both archives are read first. A failed read is reported once under the store's path, and the
// files of that store are skipped below instead of each being called missing. Music files are
// looked up as loose files under MUSIC.
void CheckSessionFiles(Installation& in, Report& report) {
  for (Store store : {Store::kResource, Store::kGlobal}) {
    try {
      in.archives[store] = ReadArchiveEntries(HostPath(in.root, StorePath(store)).string());
    } catch (const ToolError& e) {
      report.Error(StorePath(store), e.what());
    }
  }
  for (const SessionFile& f : SessionFiles()) {
    const std::string name = Upper(f.name);
    const std::string where = std::string(StorePath(f.store)) + "\\" + name;
    std::vector<uint8_t> bytes;
    if (f.store == Store::kMusic) {
      std::error_code ec;
      if (!fs::is_regular_file(in.root / "MUSIC" / name, ec)) { report.Error(where, "missing"); continue; }
      bytes = ReadWholeFile(in.root / "MUSIC" / name);
    } else {
      auto archive = in.archives.find(f.store);
      if (archive == in.archives.end()) continue;  // reported above
      auto entry = archive->second.find(name);
      if (entry == archive->second.end()) { report.Error(where, "missing (" + f.role + ")"); continue; }
      bytes = entry->second;
    }
    // A file can draw both a content error and a size error.
    if (std::string why = CheckContent(f, bytes, report, where); !why.empty()) report.Error(where, why);
    // A max_bytes of 0 means the file has no size limit.
    if (f.max_bytes && bytes.size() > size_t(f.max_bytes))
      report.Error(where, std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(f.max_bytes) +
                              " the engine holds for a " + f.role + " picture");
  }
}

// The scene name is cut at the first dot after its first character, so "sc002.ccg" is looked for
// as ACTION/SC002.PHK.
bool ActionArchiveExists(const fs::path& root, const std::string& scene) {
  std::string base = Upper(scene);
  if (const size_t dot = base.find('.', 1); dot != std::string::npos) base.resize(dot);
  std::error_code ec;
  return fs::is_regular_file(root / "ACTION" / (base + ".PHK"), ec);
}

// Scene changes, music names and the sprite count of the scene just brought up.
void CheckSceneLinks(const fs::path& root, const std::string& scene, Report& report) {
  // These tables belong to whichever scene was brought up last, so this must run after BringUp.
  const SceneTables& s = Scene();
  for (int i = 0; i < s.line_count; ++i) {
    const MacroLine& line = s.line[static_cast<size_t>(i)];
    // A code with no keyword becomes empty and matches neither check.
    const std::string keyword = KeywordOf(line.code) ? KeywordOf(line.code) : "";
    if (keyword == "GOTOSCENE" && !ActionArchiveExists(root, line.name1))
      report.Error(scene, std::string("GOTOSCENE ") + line.name1 + " leads to no scene (ACTION\\ holds no archive)");
    std::error_code ec;
    if (keyword == "MUSIC" && !fs::is_regular_file(root / "MUSIC" / Upper(line.name1), ec))
      report.Error(scene, std::string("MUSIC ") + line.name1 + " names no track in MUSIC\\");
  }
  SkipTarget exit;
  // FindSkipExit relies on InitSkipArray having run first, in CheckScenes.
  if (FindSkipExit(SceneNumber(scene.c_str()), exit) && !ActionArchiveExists(root, exit.scene))
    report.Warning(scene, std::string("its Backspace exit leads to ") + exit.scene + ", which is not installed");
  // For example, 20 elements, 10 animas and 3 persons plus the session's 14 make 47 sprites, which
  // must not pass kMaxSprites.
  const int sprites = s.element_count + s.anima_count + s.person_count + kSessionSprites;
  if (sprites > kMaxSprites)
    report.Error(scene, std::to_string(sprites) + " sprites with the session's, more than the list's " +
                            std::to_string(kMaxSprites));
}

// Every .PHK in ACTION, whatever its case, becomes a STEM.CCG scene name. The names are sorted so
// the output order stays stable. A missing ACTION folder sets ec and yields no scenes.
void CheckScenes(const fs::path& root, Report& report) {
  std::vector<std::string> scenes;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root / "ACTION", ec))
    if (Upper(e.path().extension().string()) == ".PHK") scenes.push_back(Upper(e.path().stem().string()) + ".CCG");
  std::sort(scenes.begin(), scenes.end());
  // The start scene is checked apart from the listing, so its absence is reported even when ACTION
  // is empty or missing.
  if (!ActionArchiveExists(root, "SC001")) report.Error("ACTION\\SC001.PHK", "missing: every game starts there");
  InitSkipArray();
  for (const std::string& scene : scenes) {
    std::vector<scene_tool::Finding> found;
    try {
      // BringUp fills `found` as it goes. Those findings are reported below even when it throws,
      // and CloseInstallation runs after each scene so that the next one starts fresh.
      scene_tool::BringUp(root.string(), scene, found);
      for (const std::string& name : scene_tool::MissingCompanions())
        report.Note(scene, name + ": no companion file (its table stays empty)");
      CheckSceneLinks(root, scene, report);
    } catch (const scene_tool::SceneStop& stop) {
      report.Error(scene, stop.what());
    } catch (const ToolError& e) {
      report.Error(scene, e.what());
    }
    for (const scene_tool::Finding& f : found) report.Warning(scene, f.file + ": " + f.message);
    scene_tool::CloseInstallation();
  }
}

// A DIR that is not a folder throws instead of being reported. Otherwise session files, SAVEGAME
// and scenes are each checked, and the tallies decide the status.
int Check(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw ToolError(dir + ": not a folder");
  Report report;
  Installation in{dir, {}};
  CheckSessionFiles(in, report);
  if (!fs::is_directory(in.root / "SAVEGAME", ec)) report.Warning("SAVEGAME", "missing: saving a game fails");
  CheckScenes(in.root, report);
  return report.Finish();
}

}  // namespace

// The shared pointer keeps the parsed DIR alive inside the callback after this function returns.
void AddCheckCommand(CLI::App& game) {
  auto dir = std::make_shared<std::string>();
  CLI::App* check = game.add_subcommand("check", "report errors (exit 1) and warnings (exit 2) of an installation");
  check->add_option("DIR", *dir, "installation folder")->required();
  check->callback([dir] {
    // A status of 0 returns normally. Only 1 or 2 leaves through std::exit.
    if (const int status = Check(*dir)) std::exit(status);
  });
}

}  // namespace rdkit::game
