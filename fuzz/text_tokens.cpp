// Fuzzes the archive text readers (RPakTxt, ReadPakText) over one entry. The
// first input byte picks the delimiter range and the token size; the rest is
// the entry's text.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pak_directory.h"
#include "platform/paths.h"

#include "archive_folder.h"

namespace {

// An archive holding `text` as "T.TXT", followed by guard bytes that a read
// must never hand over.
bool WriteArchive(const uint8_t* text, size_t size) {
  const PakItem items[] = {{"T.TXT", std::vector<uint8_t>(text, text + size)}};
  std::vector<uint8_t> pak = BuildPakArchive(items);
  pak.insert(pak.end(), 64, '!');
  std::FILE* f = std::fopen((FuzzArchiveFolder() + "/T.PAK").c_str(), "wb");
  if (!f) return false;
  std::fwrite(pak.data(), 1, pak.size(), f);
  return std::fclose(f) == 0;
}

int OpenEntry(int* ph) {
  *ph = OpenPak("T.PAK", nullptr);
  char name[] = "t.txt";
  return *ph < 0 ? -1 : OpenPakFile(*ph, name);
}

void Tokens(uint8_t selector) {
  int ph;
  const int pf = OpenEntry(&ph);
  if (pf < 0) return;
  const int8_t first = static_cast<int8_t>(selector & 0xF0), last = static_cast<int8_t>(first + (selector & 0x0F) * 3);
  const uint32_t count = 1 + selector % 40;
  std::vector<char> token(count + 1);
  for (int i = 0; i < 10000 && RPakTxt(pf, token.data(), count, first, last) == 0; ++i) {
  }
  ClosePak(ph);
}

void Masks() {
  int ph;
  const int pf = OpenEntry(&ph);
  if (pf < 0) return;
  int d;
  unsigned x;
  float f;
  long ld;
  unsigned long lx;
  char c, word[16], line[64];
  for (int i = 0; i < 1000; ++i) {
    if (ReadPakText(pf, "%d %x %f\n%ld%lx %c%15s%63ls", &d, &x, &f, &ld, &lx, &c, word, line) == kErrEof) break;
  }
  ClosePak(ph);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || !WriteArchive(data + 1, size - 1)) return 0;
  Tokens(data[0]);
  Masks();
  return 0;
}
