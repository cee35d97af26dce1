// rdkit pak: builds, lists and unpacks PAK archives.
//
// create: files are stored under their own name, a folder's files under their
// path inside the folder with '\' between components ("SCENES\SC001.CCG");
// names are upper-cased, entries sorted by name and their data stored in the
// same order after the directory, header bytes 8 to 15 zero, so the same
// inputs always give the same bytes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "file_io.h"
#include "command.h"
#include "platform/ascii.h"
#include "platform/limits.h"
#include "platform/pak_directory.h"
#include "platform/paths.h"

namespace rdkit {
namespace {

namespace fs = std::filesystem;

// ---- create ----

// Entry name -> host file, sorted by entry name.
using Inputs = std::map<std::string, fs::path>;

// Names are upper-cased first, so "a.txt" and "A.TXT" collide. The same file given twice also
// collides. Names longer than kMaxPakName - 1 bytes are refused, and the message shows only their
// first 40 bytes.
void AddInput(Inputs& inputs, std::string name, const fs::path& file) {
  name = AsciiUpperCopy(std::move(name));
  if (name.size() > static_cast<size_t>(kMaxPakName - 1)) {
    throw ToolError(file.string() + ": entry name " + name.substr(0, 40) + "... is " +
                    std::to_string(name.size()) + " bytes (at most 259)");
  }
  auto [it, added] = inputs.emplace(name, file);
  if (!added) {
    throw ToolError(file.string() + ": its entry name " + name + " collides with " + it->second.string());
  }
}

// A file argument is stored under its file name alone. A folder argument is walked recursively,
// and its own name is not part of the entry names. Anything else is an error.
Inputs CollectInputs(const std::vector<std::string>& paths) {
  Inputs inputs;
  for (const std::string& arg : paths) {
    const fs::path path(arg);
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
      AddInput(inputs, path.filename().string(), path);
    } else if (fs::is_directory(path, ec)) {
      std::vector<fs::path> files;
      fs::recursive_directory_iterator it(path, ec);
      for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const bool regular = it->is_regular_file(ec);
        if (ec) throw ToolError(it->path().string() + ": " + ec.message());
        if (regular) files.push_back(it->path());
      }
      if (ec) throw ToolError(arg + ": " + ec.message());
      // Sorting makes the order of the AddInput calls, and so which collision is reported, the
      // same on every run.
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) {
        std::string name;
        // Lexically: fs::relative would follow a linked file to its target.
        for (const auto& part : file.lexically_relative(path)) name += (name.empty() ? "" : "\\") + part.string();
        // For example, the folder "data" holding SCENES/sc001.ccg gives the entry
        // SCENES\SC001.CCG.
        AddInput(inputs, name, file);
      }
    } else {
      throw ToolError(arg + ": no such file or folder");
    }
  }
  return inputs;
}

// `sizes` is filled in map order, parallel to `entries`, so Create can check each file against it
// later. Offsets start at 0 for PlacePakEntries to assign.
std::vector<uint8_t> BuildDirectory(const Inputs& inputs, std::vector<uint64_t>& sizes) {
  std::vector<PakDirEntry> entries;
  std::vector<fs::path> files;
  for (const auto& [name, file] : inputs) {
    // fs::file_size throws a filesystem_error on failure, and main reports it as a std::exception.
    sizes.push_back(fs::file_size(file));
    if (sizes.back() > UINT32_MAX) throw ToolError(file.string() + ": the archive would pass 4 GiB");
    entries.push_back({0, static_cast<uint32_t>(sizes.back()), 0, name});
    files.push_back(file);
  }
  if (const size_t placed = PlacePakEntries(entries); placed != entries.size())
    throw ToolError(files[placed].string() + ": the archive would pass 4 GiB");
  return WritePakDirectory(entries);
}

void Create(const std::string& out_path, const std::vector<std::string>& input_paths) {
  const Inputs inputs = CollectInputs(input_paths);
  std::vector<uint64_t> sizes;
  const std::vector<uint8_t> directory = BuildDirectory(inputs, sizes);
  // The directory comes first, then each file's data in the same sorted order, which matches the
  // offsets placed above.
  WriteFileReplacing(out_path, [&](std::FILE* out) {
    std::fwrite(directory.data(), 1, directory.size(), out);
    size_t i = 0;
    for (const auto& [name, file] : inputs) {
      const std::vector<uint8_t> data = ReadWholeFile(file);
      // A file whose size changed would move every later entry away from its recorded offset, so
      // the build stops instead.
      if (data.size() != sizes[i++]) throw ToolError(file.string() + ": changed while it was being stored");
      // An empty file is skipped because data() of an empty vector need not point to anything.
      if (!data.empty()) std::fwrite(data.data(), 1, data.size(), out);
    }
  });
}

// ---- reading ----

struct Archive {
  std::string path;
  std::vector<uint8_t> bytes;
  std::vector<PakDirEntry> entries;
};

Archive ReadArchive(const std::string& path) {
  Archive archive{path, ReadWholeFile(path), {}};
  // The parse is limited to the bytes actually read.
  PakDirParse parse = ParsePakDirectory(archive.bytes, archive.bytes.size());
  if (parse.status != PakDirStatus::kOk) throw ToolError(path + ": " + parse.error);
  archive.entries = std::move(parse.entries);
  return archive;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);  // bytes are shown as code page points
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void List(const std::string& path, bool json) {
  const Archive archive = ReadArchive(path);
  if (json) std::printf("[");
  for (size_t i = 0; i < archive.entries.size(); ++i) {
    const PakDirEntry& e = archive.entries[i];
    if (json) {
      std::printf("%s\n  {\"name\": %s, \"offset\": %u, \"length\": %u}", i ? "," : "",
                  JsonString(e.name).c_str(), e.offset, e.length);
    } else {
      // The text form is one tab-separated line per entry: name, offset, length.
      std::printf("%s\t%u\t%u\n", e.name.c_str(), e.offset, e.length);
    }
  }
  // An empty archive prints as [].
  if (json) std::printf("%s]\n", archive.entries.empty() ? "" : "\n");
}

fs::path OutputPath(const std::string& archive, const fs::path& dir, const std::string& name) {
  // The name is checked before it is split, and its components are joined under `dir`.
  if (std::string why = CheckRelativeDataName(name); !why.empty())
    throw ToolError(archive + ": entry \"" + name + "\" cannot be extracted: " + why);
  fs::path out = dir;
  for (std::string_view part : SplitDataName(name)) out /= std::string(part);
  return out;
}

void Extract(const std::string& path, const std::string& dir, const std::vector<std::string>& wanted) {
  const Archive archive = ReadArchive(path);
  // For duplicate names, emplace keeps the first entry in directory order. The map also makes a
  // full extraction run in name order.
  std::map<std::string, const PakDirEntry*> first;  // the entry a lookup finds
  for (const PakDirEntry& e : archive.entries) first.emplace(e.name, &e);
  std::vector<const PakDirEntry*> chosen;
  if (wanted.empty()) {
    for (const auto& [name, entry] : first) chosen.push_back(entry);
  } else {
    for (const std::string& name : wanted) {
      // The lookup is upper-cased, so lower-case names given on the command line find their
      // entries.
      auto it = first.find(AsciiUpperCopy(name));
      if (it == first.end()) throw ToolError(path + ": no entry named " + AsciiUpperCopy(name));
      chosen.push_back(it->second);
    }
  }
  // Every name is checked before anything is written.
  std::vector<fs::path> outputs;
  // A single bad name throws here, before any file is created.
  for (const PakDirEntry* e : chosen) outputs.push_back(OutputPath(path, dir, e->name));
  for (size_t i = 0; i < chosen.size(); ++i) {
    std::error_code ec;
    fs::create_directories(outputs[i].parent_path(), ec);
    if (ec) throw ToolError(outputs[i].parent_path().string() + ": " + ec.message());
    // Each entry's bytes are a slice of the archive at its parsed offset and length.
    WriteFileReplacing(outputs[i], std::span(archive.bytes).subspan(chosen[i]->offset, chosen[i]->length));
  }
}

// ---- registration ----

struct PakArgs {
  std::string archive, dir;
  std::vector<std::string> inputs, names;
  bool json = false;
};

void AddPakCommands(CLI::App& app) {
  // The args are shared across all three subcommands; only one subcommand runs per call.
  auto args = std::make_shared<PakArgs>();
  CLI::App* pak = app.add_subcommand("pak", "build, list and unpack PAK archives");
  pak->require_subcommand(1);

  CLI::App* create = pak->add_subcommand("create", "build an archive from files and folders");
  create->add_option("OUT", args->archive, "archive to write")->required();
  create->add_option("INPUTS", args->inputs, "files and folders to store")->required();
  create->callback([args] { Create(args->archive, args->inputs); });

  CLI::App* list = pak->add_subcommand("list", "list an archive's entries: name, offset, length");
  list->add_option("PAK", args->archive, "archive to read")->required();
  list->add_flag("--json", args->json, "print a JSON array");
  list->callback([args] { List(args->archive, args->json); });

  CLI::App* extract = pak->add_subcommand("extract", "unpack entries into a folder");
  extract->add_option("PAK", args->archive, "archive to read")->required();
  extract->add_option("DIR", args->dir, "folder to write into")->required();
  // When no names are given, `names` stays empty and Extract unpacks every entry.
  extract->add_option("NAMES", args->names, "entries to unpack (default: all)");
  extract->callback([args] { Extract(args->archive, args->dir, args->names); });
}

}  // namespace

// This registers the pak commands before main, the same way as the image and movie commands.
RDKIT_COMMAND(AddPakCommands);

}  // namespace rdkit
