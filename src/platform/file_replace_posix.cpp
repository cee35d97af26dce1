// The temporary output files on POSIX hosts.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/file_replace.h"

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

TempOutput::~TempOutput() {
  if (fd_ >= 0) close(fd_);
  if (!path_.empty()) std::remove(path_.c_str());
}

int TempOutput::Release() { return std::exchange(fd_, -1); }

bool TempOutput::Commit() {
  if (path_.empty()) return false;
  if (fd_ >= 0 && close(std::exchange(fd_, -1)) != 0) {
    error_ = target_ + ": cannot write: " + std::strerror(errno);
    return false;
  }
  if (std::rename(path_.c_str(), target_.c_str()) != 0) {
    error_ = target_ + ": cannot rename the finished file: " + std::strerror(errno);
    return false;
  }
  path_.clear();
  return true;
}

bool WriteFileReplacing(const std::filesystem::path& target,
                        const std::function<bool(std::FILE*)>& fill, std::string& error) {
  TempOutput temp(target);
  if (!temp.made()) return error = temp.error(), false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fdopen(temp.fd(), "wb"), &std::fclose);
  if (!file) return error = target.string() + ": " + std::strerror(errno), false;
  temp.Release();
  const bool filled = fill(file.get());
  const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
  if (std::fclose(file.release()) != 0 || !flushed) return error = target.string() + ": write error", false;
  if (!filled) {
    if (error.empty()) error = target.string() + ": not written";
    return false;
  }
  if (!temp.Commit()) return error = temp.error(), false;
  return true;
}
