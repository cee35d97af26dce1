// Look-ups by name or number over the scene's tables.
#include "scene/scene_local.h"

using namespace scene_internal;

namespace scene_internal {

namespace {
// Searches the name field linearly over [from, to); the first match wins, and a miss returns -1.
template <typename Table>
int16_t ByName(const Table& table, int from, int to, std::string_view name) {
  for (int i = from; i < to; ++i)
    if (Same(table[static_cast<size_t>(i)].name, name)) return static_cast<int16_t>(i);
  return -1;
}
// Clamps a count to the table size, so a count out of range cannot take the search past the table.
int Clamp(int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); }
}  // namespace

int16_t PersonIndex(const SceneTables& s, std::string_view name) {
  // "RUSK" is answered with kHeroPerson before the person table is searched.
  if (name == "RUSK") return kHeroPerson;
  return ByName(s.person, 0, Clamp(s.person_count, kMaxPersons), name);
}

int16_t ElementIndex(const SceneTables& s, std::string_view name) {
  return ByName(s.element, 0, Clamp(s.element_count, kMaxElements), name);
}

int16_t AnimaIndex(const SceneTables& s, std::string_view name) {
  return ByName(s.anima, 0, Clamp(s.anima_count, kMaxAnimas), name);
}

int16_t ShadowIndex(const SceneTables& s, std::string_view name) {
  // Shadows follow the animas in the same table, so the search starts at the anima count and
  // covers shadow_count entries.
  int from = Clamp(s.anima_count, kMaxAnimas);
  return ByName(s.anima, from, Clamp(from + s.shadow_count, kMaxAnimas), name);
}

int16_t EffectIndex(const SceneTables& s, std::string_view name) {
  return ByName(s.sound, 0, Clamp(s.sound_count, kMaxSounds), name);
}

int16_t FaceIndex(const SceneTables& s, std::string_view name) {
  // Indices below kHeroFaces are the hero faces from HeroFaces(); scene faces are searched from
  // kHeroFaces onward.
  const int16_t hero = ByName(HeroFaces(), 0, kHeroFaces, name);
  return hero >= 0 ? hero : ByName(s.face, kHeroFaces, Clamp(s.face_count, kMaxFaces), name);
}

int16_t TalkIndex(const SceneTables& s, int16_t id) {
  for (int i = 0; i < Clamp(s.talk_count, kMaxTalks); ++i)
    if (s.talk[static_cast<size_t>(i)].number == id) return static_cast<int16_t>(i);
  return -1;
}

int16_t DialogueIndex(const SceneTables& s, int32_t id) {
  for (int i = 0; i < Clamp(s.dialogue_count, kMaxDialogues); ++i)
    if (s.dialogue[static_cast<size_t>(i)].number == id) return static_cast<int16_t>(i);
  return -1;
}

int16_t VariableIndex(const VariableTable& v, std::string_view name) {
  return ByName(v.var, 0, Clamp(v.count, kMaxVariables), name);
}

}  // namespace scene_internal

int16_t IdxP(const char* name) { return PersonIndex(Scene(), name); }
int16_t IdxEStr(const char* name) { return ElementIndex(Scene(), name); }
int16_t IdAnima(const char* name) { return AnimaIndex(Scene(), name); }
int16_t IdShadow(const char* name) { return ShadowIndex(Scene(), name); }
int16_t FindEffect(const char* name) { return EffectIndex(Scene(), name); }
int16_t FindFace(const char* t) { return FaceIndex(Scene(), t); }

// A miss returns 0, the same as the first record; FindDialog and FindVariable below behave the
// same way.
int16_t FindTalk(int16_t id) {
  int16_t i = TalkIndex(Scene(), id);
  return i < 0 ? 0 : i;
}

int16_t FindDialog(int32_t id, char /*rodz*/) {
  int16_t i = DialogueIndex(Scene(), id);
  return i < 0 ? 0 : i;
}

int16_t FindVariable(const char* name) {
  int16_t i = VariableIndex(Variables(), name);
  return i < 0 ? 0 : i;
}

// An unknown name is ignored. The value is stored as int16_t, so 65535 becomes -1.
void SetVariable(const char* name, uint16_t value) {
  int16_t i = VariableIndex(Variables(), name);
  if (i >= 0) Variables().var[static_cast<size_t>(i)].value = static_cast<int16_t>(value);
}

int16_t GetVariable(const char* name) {
  const VariableTable& v = Variables();
  // Searches from the last entry backward, so with a duplicated name the later entry is read;
  // returns 0 when the name is absent.
  for (int i = v.count - 1; i >= 0; --i)
    if (Same(v.var[static_cast<size_t>(i)].name, name)) return v.var[static_cast<size_t>(i)].value;
  return 0;
}
