/*
 * Holds the session's archive handle in one file-scope variable and loads named entries from it.
 * loaddR asks LenPakFile for the size, then has LoadPakFile fill a zeroed heap block that the
 * caller owns.
 */
#include "platform/resource.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"

namespace {

// Per-session: set by the session driver when it opens the resource archive.
int resource_archive = -1;

}  // namespace

void SetResourceArchive(int PH) { resource_archive = PH; }

int ResourceArchive() { return resource_archive; }

int loadR(const char* n, void* w) { return LoadPakFile(resource_archive, n, w, 0); }

int loaddR(const char* n, void** ptr) {
  *ptr = nullptr;
  const int length = LenPakFile(resource_archive, n);
  if (length < 0) return length;
  // Length 10 gives 12 bytes and length 11 gives 12, so at least one zero byte always follows the
  // data.
  const size_t block = (static_cast<size_t>(length) | 1) + 1;
  void* data = std::calloc(block, 1);
  if (!data) return kErrRead;
  if (int r = LoadPakFile(resource_archive, n, data, 0); r < 0) {
    std::free(data);
    return r;
  }
  *ptr = data;
  return length;
}

