#pragma once
// Whole-file input and output for rdkit commands. Outputs go to a temporary
// file beside the target and are renamed over it once complete, so a failed
// command never leaves a half-written file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "command.h"

namespace rdkit {

// Reads a whole host file; ToolError names the file and the reason.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

// A temporary file beside `target`, with the permissions of an ordinary new
// file. It is removed on destruction unless Commit renamed it over the target.
class TempOutput {
 public:
  explicit TempOutput(const std::filesystem::path& target);
  ~TempOutput();
  TempOutput(const TempOutput&) = delete;
  TempOutput& operator=(const TempOutput&) = delete;

  int fd() const { return fd_; }
  // Hands the descriptor to a stream or library that will close it.
  int Release();
  // Closes the descriptor (unless released) and renames the file into place.
  void Commit();

 private:
  std::string target_, path_;
  int fd_ = -1;
};

// Creates `path` through a temporary file: `fill` writes the contents to the
// stream it is given, or throws to abandon the output.
void WriteFileReplacing(const std::filesystem::path& path, const std::function<void(std::FILE*)>& fill);
void WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace rdkit
