// The persons' insertion player: a person's insertion lines shown one per
// insertion frame delay, shaded and scaled like its other frames, with their
// sound cues; the end wakes the macro that started it.
#include <map>
#include <string>

#include "game/figures/figures_local.h"
#include "game/script/interpreter.h"
#include "game/figures/person.h"
#include "game/sound/sound_game.h"
#include "scene/scene.h"
#include "scene/scene_diagnostics.h"
#include "scene/scene_files.h"

namespace {

// Per scene: the pictures read for the persons' insertions.
std::map<std::string, std::vector<uint8_t>, std::less<>> g_pictures;

const std::vector<uint8_t>& Picture(const char* name) {
  auto it = g_pictures.find(name);
  if (it != g_pictures.end()) return it->second;
  std::vector<uint8_t> image;
  auto bytes = ChosenSceneFiles().Load(Archive::Scene, name);
  std::string error;
  if (!bytes) SceneReport(Severity::Loud, name, std::string("insertion picture ") + name + ": missing");
  else if (!LoadPackedImage(*bytes, image, error) && !LoadImage8(*bytes, image, error))
    SceneReport(Severity::Loud, name, std::string("insertion picture ") + name + ": " + error);
  return g_pictures.emplace(name, std::move(image)).first->second;
}

void EndInsertion(int index) {
  PersonState& p = PersonAt(index);
  p.insertion = 0;
  figures_internal::ForgetPersonPicture(index);  // its standing frame is drawn afresh
  if (p.insertion_counted && p.insertion_owner >= 0) WakeOwner(p.insertion_owner);
  p.insertion_counted = 0;
  p.insertion_owner = -1;
}

}  // namespace

namespace figures_internal {

void ResetPersonInsertions() { g_pictures.clear(); }

bool StartPersonInsertion(int index, const char* name, int16_t owner) {
  if (!IsScenePerson(index) || !FindIns(index, name, 0, 0)) return false;
  PersonState& p = PersonAt(index);
  p.insertion = 1;
  p.insertion_owner = owner;
  p.insertion_counted = 0;
  p.insertion_countdown = 0;
  p.keep_pose = 1;
  p.walking = 0;  // an insertion stops a walk where it is
  return true;
}

void RunPersonInsertionFrame(int index) {
  PersonState& p = PersonAt(index);
  if (!p.insertion) return;
  if (p.insertion_countdown > 0 && --p.insertion_countdown > 0) return;
  p.insertion_countdown = kInsertionFrameDelay;
  PlayerCursor& cursor = PersonInsertion(index);
  if (cursor.current >= cursor.end || cursor.current < 0 || cursor.current >= kMaxInsertionLines) {
    EndInsertion(index);
    return;
  }
  const InsertionLine& line = Scene().insertion_line[static_cast<size_t>(cursor.current)];
  ++cursor.current;
  if (!p.hidden) {
    ShowPersonPicture(index, Picture(line.image), {line.value[0], line.value[1], line.value[2]}, p.facing < 0);
    ShowPersonInsertionShadow(index, {line.value[3], line.value[4]});  // a person has the first shadow's pair
  }
  if (line.effect >= 0) PlayCue(line.effect, line.effect_value1, line.effect_value2);
}

}  // namespace figures_internal
