// Fuzz target: the scene description parser, the element geometry and the
// anima and area parsers over the same arbitrary text.
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (scene_fuzz::Setup(), true);
  (void)ready;
  std::span<const uint8_t> text(data, size);
  SceneTables& s = Scene();
  scene_fuzz::Guarded([&] {
    DelElements();
    scene_internal::ParseElements(s, text, "FUZZ.CCG");
    for (int i = 0; i < s.element_count; ++i) scene_internal::ComputeGeometry(s.element[static_cast<size_t>(i)]);
    NewMainSprites();
  });
  scene_fuzz::Guarded([&] { scene_internal::ParseAnima(s, text, "FUZZ.ACI"); });
  scene_fuzz::Guarded([&] { scene_internal::ParseAreas(s, text, "FUZZ.ACE"); });
  return 0;
}
