// Fuzz target: the persons, faces, talks, sounds and variable parsers, and
// the lip-sync builders over the talk texts.
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (scene_fuzz::Setup(), true);
  (void)ready;
  std::span<const uint8_t> text(data, size);
  SceneTables& s = Scene();
  scene_fuzz::Guarded([&] { scene_internal::ParsePersons(s, text, "FUZZ.PCS"); });
  scene_fuzz::Guarded([&] { scene_internal::ParseFaces(s, text, "FUZZ.FCC"); });
  scene_fuzz::Guarded([&] { scene_internal::ParseSounds(s, text, "FUZZ.SSD"); });
  scene_fuzz::Guarded([&] { scene_internal::ParseTalks(s, text, "FUZZ.DCN"); });
  for (int i = 0; i < s.talk_count && i < 8; ++i) {
    GenRecTalk(s.talk[static_cast<size_t>(i)].text);
    GenRecWithoutTalk(s.talk[static_cast<size_t>(i)].text);
  }
  scene_fuzz::Guarded([&] { scene_internal::ParseVariables(Variables(), text, "VARIABLE.ALL"); });
  return 0;
}
