// Fuzz target: the macro compiler over arbitrary descrambled script text.
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (scene_fuzz::Setup(), scene_fuzz::NamedTables(), true);
  (void)ready;
  scene_fuzz::Guarded([&] { scene_internal::CompileMacros(Scene(), {data, size}, "FUZZ.MCC"); });
  return 0;
}
