// The instance lock on a POSIX host: flock on the lock file.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/instance.h"
#include "platform/shutdown.h"

namespace {

// Per-process: the open lock file, -1 when none is held.
int lock_fd = -1;

}  // namespace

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
  SetStopRoutine(StopStep::InstanceLock, ReleaseInstanceLock);
  return InstanceLock::Taken;
}

void ReleaseInstanceLock() {
  if (lock_fd < 0) return;
  flock(lock_fd, LOCK_UN);
  close(lock_fd);
  lock_fd = -1;
}
