/*
 * Chooses where the instance lock file lives: a hashed per-folder name in the runtime directory,
 * or a fixed name inside the configuration's own folder.
 */
#include "platform/instance.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

// FNV-1a: a stable name for a folder, the same in every build.
uint64_t NameHash(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3u;
  }
  return hash;
}

}  // namespace

std::filesystem::path InstanceLockFile(const std::filesystem::path& config_file) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(config_file, error).parent_path();
  // Normalising first gives different spellings of one folder the same hash.
  folder = std::filesystem::weakly_canonical(folder, error);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return folder / "rusk.lock";
  char name[64];
  // Sixteen hex digits plus the fixed text fit well within the 64-byte buffer.
  std::snprintf(name, sizeof name, "rusk-dorvano-%016llx.lock",
                static_cast<unsigned long long>(NameHash(folder.string())));
  return std::filesystem::path(runtime) / name;
}
