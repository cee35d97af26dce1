// rdkit scene pack: a scene folder -> its action archive. The scene's text
// files (description and companion files) are scrambled as the engine reads
// them; pictures, sounds and everything else are stored as they are.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "file_io.h"
#include "command.h"
#include "platform/ascii.h"
#include "platform/limits.h"
#include "platform/names.h"
#include "platform/pak_directory.h"
#include "scene_tool.h"

namespace rdkit::scene_tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTextExtensions[] = {".CCG", ".ACI", ".ACE", ".MCC", ".DCN",
                                           ".ICS", ".FCM", ".PCS", ".FCC", ".SSD"};

bool IsSceneText(const std::string& name) {
  for (const char* ext : kTextExtensions) {
    size_t n = std::strlen(ext);
    if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
  }
  return false;
}

}  // namespace

void Pack(const std::string& src_dir, const std::string& out) {
  std::error_code ec;
  if (!fs::is_directory(src_dir, ec)) throw ToolError(src_dir + ": not a folder");
  std::map<std::string, std::vector<uint8_t>> entries;  // sorted by name: the same input gives the same bytes
  for (const auto& e : fs::directory_iterator(src_dir)) {
    if (!e.is_regular_file()) continue;
    const std::string name = AsciiUpperCopy(e.path().filename().string());
    if (name.size() >= static_cast<size_t>(kMaxPakName)) throw ToolError(e.path().string() + ": name too long");
    std::vector<uint8_t> data = ReadWholeFile(e.path());
    if (IsSceneText(name)) Encode(data.data(), data.size());
    if (!entries.emplace(name, std::move(data)).second)
      throw ToolError(e.path().string() + ": two files are named " + name);
  }
  std::vector<PakItem> items;
  for (auto& [name, data] : entries) items.push_back({name, std::move(data)});
  const std::vector<uint8_t> bytes = BuildPakArchive(items);
  if (bytes.empty()) throw ToolError(out + ": the archive would exceed 4 GiB");
  WriteFileReplacing(out, bytes);
}

}  // namespace rdkit::scene_tool
