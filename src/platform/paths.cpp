#include "platform/paths.h"

#include <algorithm>

#include "platform/ascii.h"
#include "platform/paths_local.h"

using namespace paths_internal;

namespace {

// Per-process: written by the start-up configuration (and by tools and tests).
std::vector<std::string> data_roots;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAbsoluteName(std::string_view name) {
  if (!name.empty() && IsSeparator(name[0])) return true;
  return name.size() >= 2 && name[1] == ':';  // drive letter
}

// The name under which `component` exists in `dir`: as written, else the first
// case-insensitive match in byte order, else as written.
std::string MatchComponent(const std::string& dir, std::string_view component) {
  std::string exact = dir + std::string(component);
  if (HostExists(exact)) return std::string(component);
  std::string best;
  HostForEachName(dir, [&](std::string_view entry) {
    if (AsciiEqualNoCase(entry, component) && (best.empty() || entry < best)) best = entry;
  });
  return best.empty() ? std::string(component) : best;
}

// The root `name` starts with, as an index into data_roots, or -1.
int MatchingRoot(std::string_view name, std::string_view* rest) {
  for (size_t i = 0; i < data_roots.size(); ++i) {
    std::string_view root = data_roots[i];
    while (root.size() > 1 && IsSeparator(root.back())) root.remove_suffix(1);
    if (root.empty() || name.size() <= root.size() || name.substr(0, root.size()) != root) continue;
    if (!IsSeparator(name[root.size()]) && !IsSeparator(root.back())) continue;
    size_t skip = IsSeparator(root.back()) ? root.size() : root.size() + 1;
    *rest = name.substr(skip);
    return static_cast<int>(i);
  }
  return -1;
}

std::string RootDir(std::string_view root) {
  if (root.empty()) return {};
  std::string dir(root);
  if (!IsSeparator(dir.back())) dir += '/';
  return dir;
}

}  // namespace

void SetDataRoots(std::vector<std::string> roots) { data_roots = std::move(roots); }

const std::vector<std::string>& DataRoots() { return data_roots; }

std::vector<std::string_view> SplitDataName(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      parts.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string CheckRelativeDataName(std::string_view name) {
  if (name.empty()) return "empty name";
  if (IsAbsoluteName(name)) return "absolute name outside the data roots";
  if (name.find('\0') != std::string_view::npos) return "name holds a zero byte";
  for (std::string_view part : SplitDataName(name)) {
    if (part.empty()) return "empty path component";
    if (part == "." || part == "..") return "'" + std::string(part) + "' component would leave the data root";
  }
  return {};
}

ResolvedPath ResolveDataPath(std::string_view name) {
  std::string_view rest = name;
  int root = MatchingRoot(name, &rest);
  std::string dir = RootDir(root >= 0 ? data_roots[root] : data_roots.empty() ? "" : data_roots[0]);
  if (std::string why = CheckRelativeDataName(rest); !why.empty()) return {{}, why};
  std::vector<std::string_view> parts = SplitDataName(rest);
  for (size_t i = 0; i < parts.size(); ++i) {
    dir += MatchComponent(dir, parts[i]);
    if (i + 1 < parts.size()) dir += '/';
  }
  return {dir, {}};
}
