#include "file_io.h"

#include <cerrno>
#include <cstring>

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

void WriteFileReplacing(const std::filesystem::path& path, const std::function<void(std::FILE*)>& fill) {
  std::string error;
  const auto filled = [&](std::FILE* f) {
    fill(f);
    return true;
  };
  if (!::WriteFileReplacing(path, filled, error)) throw ToolError(error);
}

void WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  WriteFileReplacing(path, [&](std::FILE* f) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
      throw ToolError(path.string() + ": write error");
  });
}

}  // namespace rdkit
