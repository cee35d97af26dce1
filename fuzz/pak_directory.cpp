// Fuzzes the archive directory reader: the byte-level parser, then the whole
// open-and-load path over the same bytes written as an archive file.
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

void CheckParse(const uint8_t* data, size_t size) {
  const PakDirParse parse = ParsePakDirectory({data, size}, size);
  if (parse.status == PakDirStatus::kNeedMore) std::abort();  // the whole file was given
  for (const PakDirEntry& e : parse.entries) {
    if (uint64_t{e.offset} + e.length > size || e.name.size() >= 260) std::abort();
  }
  // A prefix must never be taken for a whole directory it does not hold.
  const PakDirParse prefix = ParsePakDirectory({data, size / 2}, size);
  if (prefix.status == PakDirStatus::kOk && parse.status != PakDirStatus::kOk) std::abort();
}

void OpenAndLoad(const uint8_t* data, size_t size) {
  const std::string path = FuzzArchiveFolder() + "/F.PAK";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  const int ph = OpenPak("F.PAK", nullptr);
  if (ph < 0) return;
  const PakDirParse parse = ParsePakDirectory({data, size}, size);
  std::vector<uint8_t> buffer;
  for (const PakDirEntry& e : parse.entries) {
    const int length = LenPakFile(ph, e.name.c_str());
    if (length < 0) continue;
    buffer.assign(static_cast<size_t>(length) + 1, 0);
    LoadPakFile(ph, e.name.c_str(), buffer.data(), 0);
  }
  ClosePak(ph);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckParse(data, size);
  OpenAndLoad(data, size);
  return 0;
}
