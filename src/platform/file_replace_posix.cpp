// The temporary output files on POSIX hosts.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/file_replace.h"

// mkstemp replaces the trailing XXXXXX in place, so pattern then holds the created name; path_
// stays empty on failure, which is what made() reports.
TempOutput::TempOutput(const std::filesystem::path& target) : target_(target.string()) {
  std::string pattern = target_ + ".tmp-XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) {
    error_ = target_ + ": cannot create a temporary file: " + std::strerror(errno);
    return;
  }
  path_ = pattern;
  // mkstemp makes the file private; the output gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
}

// An uncommitted file is closed and deleted, so an abandoned output leaves the target as it was.
TempOutput::~TempOutput() {
  if (fd_ >= 0) close(fd_);
  if (!path_.empty()) std::remove(path_.c_str());
}

int TempOutput::Release() { return std::exchange(fd_, -1); }

bool TempOutput::Commit() {
  if (path_.empty()) return false;
  // fd_ is cleared before the result of close is checked, so the destructor never closes the
  // descriptor again; after a failure it still removes the temporary file.
  if (fd_ >= 0 && close(std::exchange(fd_, -1)) != 0) {
    error_ = target_ + ": cannot write: " + std::strerror(errno);
    return false;
  }
  if (std::rename(path_.c_str(), target_.c_str()) != 0) {
    error_ = target_ + ": cannot rename the finished file: " + std::strerror(errno);
    return false;
  }
  // Clearing path_ keeps the destructor from deleting the file that now has the target's name.
  path_.clear();
  return true;
}

bool WriteFileReplacing(const std::filesystem::path& target,
                        const std::function<bool(std::FILE*)>& fill, std::string& error) {
  TempOutput temp(target);
  if (!temp.made()) return error = temp.error(), false;
  // The stream now owns the descriptor, and Release stops TempOutput from closing it too; the
  // deleter closes the stream only if fill throws.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fdopen(temp.fd(), "wb"), &std::fclose);
  if (!file) return error = target.string() + ": " + std::strerror(errno), false;
  temp.Release();
  const bool filled = fill(file.get());
  const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
  if (std::fclose(file.release()) != 0 || !flushed) return error = target.string() + ": write error", false;
  // A refused fill is reported only after the stream is closed; any error text that fill set is
  // kept.
  if (!filled) {
    if (error.empty()) error = target.string() + ": not written";
    return false;
  }
  if (!temp.Commit()) return error = temp.error(), false;
  return true;
}

namespace {

constexpr size_t kDurableBlock = 4096;

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    // A write interrupted by a signal is repeated; a write of zero bytes counts as a failure, so
    // the loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ReplaceFileDurably(const std::filesystem::path& target, std::span<const uint8_t> bytes, std::string& error,
                        const std::function<bool(size_t)>& progress) {
  TempOutput temp(target);
  if (!temp.made()) return error = temp.error(), false;
  // Writes in 4096-byte blocks so that progress sees each one: 10000 bytes call it with 4096, 8192
  // and 10000. An empty span writes nothing and still commits an empty file.
  for (size_t done = 0; done < bytes.size();) {
    const size_t n = std::min(kDurableBlock, bytes.size() - done);
    if (!WriteAll(temp.fd(), bytes.data() + done, n))
      return error = target.string() + ": cannot write: " + std::strerror(errno), false;
    done += n;
    if (progress && !progress(done)) return error = target.string() + ": the write was abandoned", false;
  }
  // The data reaches the disk before the name points at it.
  if (fsync(temp.fd()) != 0) return error = target.string() + ": cannot flush: " + std::strerror(errno), false;
  if (!temp.Commit()) return error = temp.error(), false;
  // The rename itself reaches the disk with the folder.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // If the folder cannot be opened or flushed, the call still succeeds, because the file is
  // already in place.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}
