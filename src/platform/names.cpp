#include "platform/names.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/limits.h"

namespace {

// Per-process: GenName's result, valid until the next call.
char gen_name_buffer[kGenNameSize];

}  // namespace

void Decode(void* arr, size_t len) {
  auto* bytes = static_cast<uint8_t*>(arr);
  for (size_t i = 0; i < len; ++i) bytes[i] = static_cast<uint8_t>(~(bytes[i] - 7));
}

void Encode(void* arr, size_t len) {
  auto* bytes = static_cast<uint8_t*>(arr);
  for (size_t i = 0; i < len; ++i) bytes[i] = static_cast<uint8_t>(~bytes[i] + 7);
}

char* GenName(const char* wtxt, int i, const char* bm, int lp) {
  std::snprintf(gen_name_buffer, sizeof gen_name_buffer, "%s%s%d%s", wtxt ? wtxt : "",
                (i < 10 && lp == 2) ? "0" : "", i, bm ? bm : "");
  return gen_name_buffer;
}

void wytnij_do(char* text, char c, int keep) {
  if (!text || text[0] == 0) return;
  char* found = std::strchr(text + 1, c);
  if (!found || c == 0) return;
  found[keep == 0 ? 1 : 0] = 0;
}
