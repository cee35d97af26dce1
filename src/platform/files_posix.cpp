// The file layer's calls of a POSIX host.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files_local.h"

namespace files_internal {

int HostOpenRegular(const std::string& path, std::string* why) {
  // O_CLOEXEC keeps the descriptor out of programs started with exec.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return -1;
  }
  struct stat st;
  // fstat's check turns away folders and other files that are not regular.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    if (why) *why = "not a regular file";
    return -1;
  }
  return fd;
}

void HostAdviseSequential(int fd) { posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL); }

int64_t HostFileSize(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? st.st_size : 0;
}

int HostDescriptor(std::FILE* stream) { return fileno(stream); }

bool HostIsRegular(std::FILE* stream) {
  struct stat st;
  return fstat(fileno(stream), &st) == 0 && S_ISREG(st.st_mode);
}

size_t HostReadFully(int fd, uint8_t* to, size_t count, int64_t at) {
  size_t done = 0;
  while (done < count) {
    // A negative `at` reads at the current position and moves it; otherwise pread reads at at+done
    // and leaves the position alone. An interrupted call is repeated, while an end of file or an
    // error stops with a short count.
    ssize_t got = at < 0 ? read(fd, to + done, count - done) : pread(fd, to + done, count - done, at + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

// Succeeds only when the new offset is the requested one.
bool HostSeek(int fd, int64_t at) { return lseek(fd, at, SEEK_SET) == at; }

bool HostClose(int fd) { return close(fd) == 0; }

}  // namespace files_internal
