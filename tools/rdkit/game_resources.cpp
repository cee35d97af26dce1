// The session's files as the toolkit sees them: the engine's one table
// (shell/session_resource_table.cpp), where each store lies in an
// installation, and the names every game must give.
#include <algorithm>
#include <cstdio>

#include "game_tool.h"

namespace rdkit::game {
namespace {

using enum ResourceStore;  // clang 14 takes no alias here

}  // namespace

const std::vector<SessionFile>& SessionFiles() { return SessionResourceList(); }

const char* StorePath(Store store) {
  switch (store) {
    case kResource: return "RESOURCE\\RESOURCE.PAK";
    case kGlobal: return "GLOBAL.PAK";
    case kMusic: return "MUSIC";
  }
  return "";
}

const std::vector<std::string>& BuiltInVariables() {
  static const std::vector<std::string> names = {"GUN",    "LAST", "RAND",  "MOUSEX", "MOUSEY",
                                                 "RUSKX",  "RUSKY", "MENU", "SHOOT",  "SLAP",
                                                 "SHIFTX", "MARZECZY", "RUSKISWOJ", "RUSKISMENU"};
  return names;
}

std::filesystem::path HostPath(const std::filesystem::path& root, const std::string& target) {
  std::filesystem::path path = root;
  size_t start = 0;
  while (start <= target.size()) {
    const size_t end = std::min(target.find('\\', start), target.size());
    if (end > start) path /= target.substr(start, end - start);
    start = end + 1;
  }
  return path;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace rdkit::game
