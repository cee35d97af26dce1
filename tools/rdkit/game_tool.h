#pragma once
// rdkit game: what the build, check and sheet commands share: the table of
// the files a game session loads, and the conversions of source files into
// the game's formats.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace rdkit::game {

// Where a session file lives in an installation.
enum class Store { kResource, kGlobal, kMusic };

// What a session file holds, which decides how it is made and checked.
enum class Kind {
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

// One file the session loads. Names are as the engine asks for them; the
// archives hold them upper-cased.
struct SessionFile {
  Store store;
  std::string name;
  Kind kind;
  int width = 0, height = 0;  // pictures: the size a placeholder gets
  int frames = 0;             // anchors: records the file must hold
  int max_bytes = 0;          // when above 0, the largest file the engine holds
  std::string role;           // what the file is, for messages and the contact sheet
};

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
