#pragma once
// One temporary folder for a whole fuzzing run, registered as the data root
// and removed at exit; the archive-side error handler gives up at once.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"

inline const std::string& FuzzArchiveFolder() {
  // Never destroyed: the exit handler still needs it.
  static const std::string& folder = *new std::string([] {
    char pattern[] = "/tmp/rd_fuzz_XXXXXX";
    std::string made = mkdtemp(pattern);
    std::atexit([] { std::filesystem::remove_all(FuzzArchiveFolder()); });
    SetDataRoots({made});
    SetPakErrFn([](int8_t, const char*) -> uint8_t { return 0; });
    return made;
  }());
  return folder;
}
