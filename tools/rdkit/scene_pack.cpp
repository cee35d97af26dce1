// rdkit scene pack: a scene folder -> its action archive. The scene's text
// files (description and companion files) are scrambled as the engine reads
// them; pictures, sounds and everything else are stored as they are.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "file_io.h"
#include "command.h"
#include "platform/limits.h"
#include "platform/names.h"
#include "scene_tool.h"

namespace rdkit::scene_tool {
namespace {

namespace fs = std::filesystem;

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

constexpr const char* kTextExtensions[] = {".CCG", ".ACI", ".ACE", ".MCC", ".DCN",
                                           ".ICS", ".FCM", ".PCS", ".FCC", ".SSD"};

}  // namespace

bool IsSceneText(const std::string& name) {
  for (const char* ext : kTextExtensions) {
    size_t n = std::strlen(ext);
    if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
  }
  return false;
}

std::vector<uint8_t> ArchiveBytes(const std::map<std::string, std::vector<uint8_t>>& entries, const std::string& out) {
  std::vector<uint8_t> bytes = {'P', 'A', 'K', 0};
  PutLe32(bytes, static_cast<uint32_t>(entries.size()));
  bytes.resize(16, 0);
  uint64_t offset = bytes.size();
  for (const auto& [name, data] : entries) offset += 12 + name.size() + 1;
  for (const auto& [name, data] : entries) {
    if (offset + data.size() > 0xFFFFFFFFu) throw ToolError(out + ": the archive would exceed 4 GiB");
    PutLe32(bytes, static_cast<uint32_t>(offset));
    PutLe32(bytes, static_cast<uint32_t>(data.size()));
    PutLe32(bytes, static_cast<uint32_t>(name.size() + 1));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    offset += data.size();
  }
  for (const auto& [name, data] : entries) bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

void Pack(const std::string& src_dir, const std::string& out) {
  std::error_code ec;
  if (!fs::is_directory(src_dir, ec)) throw ToolError(src_dir + ": not a folder");
  std::map<std::string, std::vector<uint8_t>> entries;  // sorted by name: the same input gives the same bytes
  for (const auto& e : fs::directory_iterator(src_dir)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().filename().string();
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (name.size() >= static_cast<size_t>(kMaxPakName)) throw ToolError(e.path().string() + ": name too long");
    std::vector<uint8_t> data = ReadWholeFile(e.path());
    if (IsSceneText(name)) Encode(data.data(), data.size());
    if (!entries.emplace(name, std::move(data)).second)
      throw ToolError(e.path().string() + ": two files are named " + name);
  }
  WriteFileReplacing(out, ArchiveBytes(entries, out));
}

}  // namespace rdkit::scene_tool
