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
// Per-session: emptied by ResetSceneSession, filled by the session.
HeroFaceTable hero_faces;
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
HeroFaceTable& HeroFaces() { return hero_faces; }

const Face* FaceAt(int index) {
  if (index < 0) return nullptr;
  if (index < kHeroFaces) return &hero_faces[static_cast<size_t>(index)];
  const SceneTables& s = Scene();
  return index < s.face_count && index < kMaxFaces ? &s.face[static_cast<size_t>(index)] : nullptr;
}

void ResetSceneTables() {
  SceneTables& s = Scene();
  std::destroy_at(&s);
  std::construct_at(&s);
  scene_internal::ResetPlayers();
  scene_internal::ResetLipSync();
}

void ResetSceneSession() {
  hero_faces = HeroFaceTable{};
  ResetSceneTables();
  Variables() = VariableTable{};
}
