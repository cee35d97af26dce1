#include "file_io.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rdkit {

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw ToolError(path.string() + ": is a folder, not a file");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw ToolError(path.string() + ": " + std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) throw ToolError(path.string() + ": read error");
  return bytes;
}

TempOutput::TempOutput(const std::filesystem::path& target) : target_(target.string()) {
  std::string pattern = target_ + ".tmp-XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) throw ToolError(target_ + ": cannot create a temporary file: " + std::strerror(errno));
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

void TempOutput::Commit() {
  if (fd_ >= 0 && close(std::exchange(fd_, -1)) != 0)
    throw ToolError(target_ + ": cannot write: " + std::strerror(errno));
  if (std::rename(path_.c_str(), target_.c_str()) != 0)
    throw ToolError(target_ + ": cannot rename the finished file: " + std::strerror(errno));
  path_.clear();
}

void WriteFileReplacing(const std::filesystem::path& path, const std::function<void(std::FILE*)>& fill) {
  TempOutput temp(path);
  std::FILE* f = fdopen(temp.fd(), "wb");
  if (!f) throw ToolError(path.string() + ": " + std::strerror(errno));
  temp.Release();
  try {
    fill(f);
    if (std::fflush(f) != 0 || std::ferror(f)) throw ToolError(path.string() + ": write error");
  } catch (...) {
    std::fclose(f);
    throw;
  }
  if (std::fclose(f) != 0) throw ToolError(path.string() + ": write error");
  temp.Commit();
}

void WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  WriteFileReplacing(path, [&](std::FILE* f) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
      throw ToolError(path.string() + ": write error");
  });
}

}  // namespace rdkit
