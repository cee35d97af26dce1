// The scene's tables, the script variables and the exit table: where each
// lives and the one reset of each lifetime.
#include <algorithm>
#include <array>
#include <memory>

#include "scene/scene_local.h"

namespace {

// Per-scene: emptied by ResetSceneTables (EndScene).
SceneTables* scene_tables = nullptr;
// Per-session: emptied by ResetSceneSession, filled by LoadVariables.
VariableTable* variable_table = nullptr;
// Per-process: filled by InitSkipArray at start-up.
SkipTableData* skip_table = nullptr;

// Each table lives until the process ends (they are too large for the stack).
template <typename T>
T& Instance(T*& table) {
  if (!table) table = new T();
  return *table;
}

}  // namespace

SceneTables& Scene() { return Instance(scene_tables); }
VariableTable& Variables() { return Instance(variable_table); }
SkipTableData& SkipTable() { return Instance(skip_table); }

void ResetSceneTables() {
  SceneTables& s = Scene();
  std::array<Face, kHeroFaces> hero_faces;
  std::copy_n(s.face.begin(), kHeroFaces, hero_faces.begin());
  std::destroy_at(&s);
  std::construct_at(&s);
  std::copy_n(hero_faces.begin(), kHeroFaces, s.face.begin());
  scene_internal::ResetPlayers();
  scene_internal::ResetLipSync();
}

void ResetSceneSession() {
  SceneTables& s = Scene();
  for (int i = 0; i < kHeroFaces; ++i) s.face[static_cast<size_t>(i)] = Face{};
  ResetSceneTables();
  Variables() = VariableTable{};
}
