#pragma once
// Whole-file input and output for rdkit commands. Outputs go to a temporary
// file beside the target and are renamed over it once complete, so a failed
// command never leaves a half-written file.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "command.h"

namespace rdkit {

// Reads a whole host file; ToolError names the file and the reason.
inline std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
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

// Creates `path` through a temporary file: `fill` writes the contents to the
// stream it is given, or throws to abandon the output.
inline void WriteFileReplacing(const std::filesystem::path& path,
                               const std::function<void(std::FILE*)>& fill) {
  std::string temp = path.string() + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) throw ToolError(path.string() + ": cannot create a temporary file: " + std::strerror(errno));
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);  // an ordinary file, not the temporary's private mode
  std::FILE* f = fdopen(fd, "wb");
  try {
    if (!f) throw ToolError(path.string() + ": " + std::strerror(errno));
    fill(f);
    if (std::fflush(f) != 0 || std::ferror(f)) throw ToolError(path.string() + ": write error");
  } catch (...) {
    f ? std::fclose(f) : close(fd);
    std::remove(temp.c_str());
    throw;
  }
  const bool closed = std::fclose(f) == 0;
  if (!closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw ToolError(path.string() + ": cannot write: " + std::strerror(errno));
  }
}

inline void WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  WriteFileReplacing(path, [&](std::FILE* f) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
      throw ToolError(path.string() + ": write error");
  });
}

}  // namespace rdkit
