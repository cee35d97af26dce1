// Fuzz target: the crash report's linker map reader. The first 8 bytes are the
// address to place (little-endian), the rest is the map. Whatever the map,
// the reader stays within it and its buffers, and what it finds is a
// NUL-terminated name within the map's own bytes' reach.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/crash_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  uint64_t address = 0;
  for (int i = 7; i >= 0; --i) address = address << 8 | data[i];
  const std::string_view map(reinterpret_cast<const char*>(data + 8), size - 8);
  MapLocation where;
  if (!LocateInMap(map, address, " AppWin", 0x10433000, where)) return 0;
  if (where.function[sizeof where.function - 1] != '\0' || where.source[sizeof where.source - 1] != '\0') std::abort();
  if (std::strlen(where.function) == 0 || where.line < 0) std::abort();
  return 0;
}
