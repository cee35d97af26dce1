#pragma once
// Set-up shared by the scene fuzz targets: fatal stops become exceptions the
// target catches (a fatal stop with its message is a correct outcome), the
// reports are dropped, and a few pictures and sounds exist in the memory
// archives.
#include <span>
#include <stdexcept>

#include "scene/lexer.h"
#include "toolkit/memory_archive.h"
#include "scene/scene.h"
#include "scene/scene_diagnostics.h"
#include "scene/scene_local.h"

namespace scene_fuzz {

struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline void Throw(FatalKind, const std::string& message, int) { throw Stop(message); }
inline void Drop(Severity, std::string_view, const std::string&) {}

inline void Setup() {
  UseMemoryArchives();
  SetSceneDiagnostics({&Drop, &Throw});
  for (const char* name : {"A.BM", "B.BM", "A", "B", "KNOCK.PSD"}) MemoryArchivePut(Archive::Scene, name, Bytes(9, 1));
  MemoryArchivePut(Archive::Scene, "P8", Bytes{3, 0, 2, 0, 1, 2, 3});
}

// Names the compiler and the insertion loader resolve against.
inline void NamedTables() {
  SceneTables& s = Scene();
  CopyText(s.person[0].name, "ANNA"), s.person_count = 1;
  CopyText(s.element[0].name, "A"), s.element_count = 1;
  CopyText(s.anima[0].name, "A"), s.anima_count = 1;
  CopyText(s.anima[1].name, "SHAD0"), s.shadow_count = 1;
  CopyText(s.sound[0].name, "KNOCK.SND"), s.sound_count = 1;
  CopyText(s.area[0].name, "DOOR"), s.last_area = 0;
  s.talk[0].number = 10, s.talk_count = 1;
  s.dialogue[0].number = 200, s.dialogue_count = 1;
  VariableTable& v = Variables();
  CopyText(v.var[0].name, "POSX"), v.count = 1;
}

template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const Stop&) {
  }
}

}  // namespace scene_fuzz
