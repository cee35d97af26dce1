// Fuzz target: the insertion and film parsers and a merge from a global
// insertion file, over the same arbitrary text.
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (scene_fuzz::Setup(), scene_fuzz::NamedTables(), true);
  (void)ready;
  std::span<const uint8_t> text(data, size);
  SceneTables& s = Scene();
  scene_fuzz::Guarded([&] { scene_internal::ParseInsertions(s, text, "FUZZ.ICS"); });
  scene_fuzz::Guarded([&] { scene_internal::MergeInsertionText(s, text, "WAVE"); });
  scene_fuzz::Guarded([&] { scene_internal::ParseFilms(s, text, "FUZZ.FCM"); });
  return 0;
}
