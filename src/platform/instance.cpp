#include "platform/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/shutdown.h"

namespace {

// Per-process: the open lock file, -1 when none is held.
int lock_fd = -1;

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
  folder = std::filesystem::weakly_canonical(folder, error);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return folder / "rusk.lock";
  char name[64];
  std::snprintf(name, sizeof name, "rusk-dorvano-%016llx.lock",
                static_cast<unsigned long long>(NameHash(folder.string())));
  return std::filesystem::path(runtime) / name;
}

InstanceLock TakeInstanceLock(const std::filesystem::path& lock_file) {
  if (lock_fd >= 0) return InstanceLock::Taken;
  std::error_code error;
  std::filesystem::create_directories(lock_file.parent_path(), error);
  const int fd = open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return InstanceLock::Unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? InstanceLock::Busy : InstanceLock::Unavailable;
  }
  lock_fd = fd;
  SetStopRoutine(StopStep::Mutex, ReleaseInstanceLock);
  return InstanceLock::Taken;
}

void ReleaseInstanceLock() {
  if (lock_fd < 0) return;
  flock(lock_fd, LOCK_UN);
  close(lock_fd);
  lock_fd = -1;
}
