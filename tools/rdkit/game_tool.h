#pragma once
// rdkit game: what the build, check and sheet commands share: the table of
// the files a game session loads, and the conversions of source files into
// the game's formats.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/session/session.h"

namespace CLI {
class App;
}

namespace rdkit::game {

// The engine's own table of the session's files (shell/session.h).
using Store = ResourceStore;
using Kind = ResourceKind;
using SessionFile = SessionResource;

// Every file a session loads, in the order the session asks for them.
const std::vector<SessionFile>& SessionFiles();

// The installation path of a store's archive or folder ("RESOURCE\RESOURCE.PAK", ...).
const char* StorePath(Store store);

// A placeholder with the size and kind of `file`: a framed, labelled pattern
// for pictures, a short tone for samples, default anchors. Empty for the
// kinds that must come from the sources (texts, fonts, music).
std::vector<uint8_t> Placeholder(const SessionFile& file);

// The built-in variables every "VARIABLE.ALL" must name.
const std::vector<std::string>& BuiltInVariables();

// The host path of an installation path ("ACTION\SC001.PHK") under `root`.
std::filesystem::path HostPath(const std::filesystem::path& root, const std::string& target);

// Upper case, ASCII only.
std::string Upper(std::string text);

// Entry name -> bytes, sorted by name.
using Entries = std::map<std::string, std::vector<uint8_t>>;

// The entries of an archive file of an installation; ToolError naming the file.
Entries ReadArchiveEntries(const std::string& path);

// The "game check" and "game sheet" subcommands, added to the "game" command.
void AddCheckCommand(CLI::App& game);
void AddSheetCommand(CLI::App& game);

}  // namespace rdkit::game
