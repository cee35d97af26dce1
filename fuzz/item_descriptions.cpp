// Fuzzes the "ELEM.LST" reader (OpisEl) over arbitrary list bytes; the first
// byte's low bits choose which of a few names is looked up.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/screens/pointing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr const char* kNames[] = {"MONEY.BM", "KEY.BM", "", "???"};
  const std::string_view list(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string description = OpisEl(list, kNames[data[0] & 3]);
  if (description.size() > list.size() && description != "???") __builtin_trap();
  return 0;
}
