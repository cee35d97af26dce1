#pragma once
// Shared set-up of the scene tests: memory archives, collected reports, a
// fresh table set, and a text form of line records.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "builders.h"
#include "scene/lexer.h"
#include "toolkit/memory_archive.h"
#include "scene/scene.h"
#include "scene/scene_local.h"
#include "graphics/sprite.h"
#include "scene/scene_diagnostics.h"
#include "scene/scene_files.h"

namespace scene_test {

inline std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

inline void Collect(Severity severity, std::string_view file, const std::string& message) {
  Reports().push_back((severity == Severity::Loud ? "loud " : "quiet ") + std::string(file) + ": " + message);
}

// Empty memory archives, an empty sprite list, empty tables and variables,
// reports collected.
inline void FreshScene() {
  MemoryArchiveClear();
  UseMemoryArchives();
  SetSceneDiagnostics({&Collect});
  ClearSprites();
  ResetSceneSession();
  Reports().clear();
}

// Fatal messages go to standard output; death tests match standard error.
inline void StdoutToStderr() { dup2(2, 1); }

inline void AddVariable(const char* name, int16_t value = 0) {
  VariableTable& v = Variables();
  CopyText(v.var[static_cast<size_t>(v.count)].name, name);
  v.var[static_cast<size_t>(v.count++)].value = value;
}

// "c<code>" then every written slot: n1: n2: p1:..p7: f: m:
inline std::string Describe(const MacroLine& line) {
  std::string out = "c" + std::to_string(line.code);
  if (line.written & kSlotName1) out += std::string(" n1:") + line.name1;
  if (line.written & kSlotName2) out += std::string(" n2:") + line.name2;
  for (int p = 1; p <= 7; ++p)
    if (line.written & SlotPar(p)) out += " p" + std::to_string(p) + ":" + std::to_string(line.par[p]);
  if (line.written & kSlotParf1) {
    char f[32];
    std::snprintf(f, sizeof f, " f:%g", static_cast<double>(line.parf1));
    out += f;
  }
  if (line.written & kSlotMark) out += std::string(" m:") + line.mark;
  return out;
}

inline std::string DescribeAll(const SceneTables& s) {
  std::string out;
  for (int i = 0; i < s.line_count; ++i) out += (i ? " | " : "") + Describe(s.line[static_cast<size_t>(i)]);
  return out;
}

}  // namespace scene_test
