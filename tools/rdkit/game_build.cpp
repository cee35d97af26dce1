// rdkit game build SRC OUT: a game's source folder to the installation folder
// the engine plays. SRC/manifest.txt says what goes where, one line each:
//
//   pak    RESOURCE\RESOURCE.PAK  resource          an archive from a folder's files
//   music  MUSIC\TR02-22.PMS      music/theme.flac [LOOP-START-SECONDS]
//   folder SAVEGAME                                  an empty folder
//
// Each file of a pak folder is converted by its name (game_convert.h). With
// --fonts DIR, FONT0.FNT and FONT1.FNT from DIR join the resource archive;
// with --placeholders, every session file the sources lack is filled with a
// generated placeholder. The same sources always give the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>

#include "command.h"
#include "file_io.h"
#include "game_convert.h"
#include "game_tool.h"
#include "scene_tool.h"

namespace rdkit::game {
namespace {

namespace fs = std::filesystem;

struct ManifestLine {
  std::string what, target, source;
  double loop_start = 0;
  int line = 0;
};

std::vector<ManifestLine> ReadManifest(const fs::path& src) {
  const fs::path path = src / "manifest.txt";
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<ManifestLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::istringstream words(text.substr(0, text.find('#')));
    ManifestLine m;
    m.line = number;
    if (!(words >> m.what)) continue;
    words >> m.target >> m.source;
    const std::string where = path.string() + ":" + std::to_string(number) + ": ";
    if (m.what == "music") words >> m.loop_start;
    if (m.what != "pak" && m.what != "music" && m.what != "folder")
      throw ToolError(where + "unknown line \"" + m.what + "\" (pak, music or folder)");
    if (m.target.empty() || (m.what != "folder" && m.source.empty()))
      throw ToolError(where + m.what + " needs a target and a source");
    if (words.fail() && !words.eof()) throw ToolError(where + "the loop start is not a number");
    lines.push_back(m);
  }
  return lines;
}

Entries ConvertFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw ToolError(folder.string() + ": not a folder");
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
  std::sort(files.begin(), files.end());
  Entries entries;
  for (const fs::path& file : files) {
    const std::string name = EntryName(file.filename().string());
    if (name.size() >= 260) throw ToolError(file.string() + ": name too long");
    if (entries.count(name)) throw ToolError(file.string() + ": a second source for the entry " + name);
    entries.emplace(name, ConvertSource(file));
  }
  return entries;
}

// Adds what the session needs of `store` and the sources did not give.
int FillFromTable(Store store, Entries& entries, const std::string& fonts, bool placeholders) {
  int filled = 0;
  for (const SessionFile& f : SessionFiles()) {
    const std::string name = Upper(f.name);
    if (f.store != store || entries.count(name)) continue;
    if (f.kind == Kind::kFont && !fonts.empty()) {
      entries.emplace(name, ReadWholeFile(fs::path(fonts) / name));
    } else if (placeholders) {
      std::vector<uint8_t> bytes = Placeholder(f);
      if (bytes.empty()) continue;
      entries.emplace(name, std::move(bytes));
      ++filled;
    }
  }
  return filled;
}

struct BuildOptions {
  std::string src, out, fonts;
  bool placeholders = false;
};

void BuildLine(const BuildOptions& o, const ManifestLine& m, int& filled) {
  const fs::path target = HostPath(o.out, m.target);
  fs::create_directories(m.what == "folder" ? target : target.parent_path());
  if (m.what == "folder") return;
  const fs::path source = fs::path(o.src) / m.source;
  if (m.what == "music") {
    WriteFileReplacing(target, MusicTrack(source.string(), m.loop_start));
    return;
  }
  Entries entries = ConvertFolder(source);
  for (Store store : {Store::kResource, Store::kGlobal})
    if (Upper(m.target) == StorePath(store)) filled += FillFromTable(store, entries, o.fonts, o.placeholders);
  WriteFileReplacing(target, scene_tool::ArchiveBytes(entries, target.string()));
}

void Build(const BuildOptions& o) {
  const std::vector<ManifestLine> lines = ReadManifest(o.src);
  int filled = 0;
  for (const ManifestLine& m : lines) BuildLine(o, m, filled);
  if (filled) std::fprintf(stderr, "rdkit: %s: %d session file(s) are placeholders\n", o.src.c_str(), filled);
}

void AddGameCommands(CLI::App& app) {
  CLI::App* game = app.add_subcommand("game", "build, check and show a whole game installation");
  game->require_subcommand(1);
  auto o = std::make_shared<BuildOptions>();
  CLI::App* build = game->add_subcommand("build", "make the installation folder from a game's source folder");
  build->add_option("SRC", o->src, "source folder with manifest.txt")->required();
  build->add_option("OUT", o->out, "installation folder to write")->required();
  build->add_option("--fonts", o->fonts, "folder with FONT0.FNT and FONT1.FNT (rdkit font build)");
  build->add_flag("--placeholders", o->placeholders, "fill session files the sources lack with placeholders");
  build->callback([o] { Build(*o); });
  AddCheckCommand(*game);
  AddSheetCommand(*game);
}

}  // namespace

RDKIT_COMMAND(AddGameCommands);

}  // namespace rdkit::game
