#pragma once
// Every file the program writes (toolkit outputs, the configuration,
// screenshots) goes to a temporary file beside the target and is renamed over
// it once complete, so a failed write never leaves a half-written file.
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// A temporary file beside `target`, with the permissions of an ordinary new
// file. It is removed on destruction unless Commit renamed it over the target.
class TempOutput {
 public:
  explicit TempOutput(const std::filesystem::path& target);
  ~TempOutput();
  TempOutput(const TempOutput&) = delete;
  TempOutput& operator=(const TempOutput&) = delete;

  // False when the temporary file could not be made (error() says why).
  bool made() const { return !path_.empty(); }
  const std::string& error() const { return error_; }
  int fd() const { return fd_; }
  // Hands the descriptor to a stream or library that will close it.
  int Release();
  // Closes the descriptor (unless released) and renames the file into place;
  // false with error() naming the target when either fails.
  bool Commit();

 private:
  std::string target_, path_, error_;
  int fd_ = -1;
};

// Creates `target` through a temporary file: `fill` writes the contents to the
// stream it is given and returns false (or throws) to abandon the output.
// False with `error` naming the target when anything fails; the target is then
// as it was.
bool WriteFileReplacing(const std::filesystem::path& target,
                        const std::function<bool(std::FILE*)>& fill, std::string& error);

// Writes `bytes` to `target` so that it survives a crash or a power cut at
// any moment: a temporary file beside the target, written whole and flushed
// to the disk, renamed over the target, and the folder flushed. The target
// holds either its old contents or all of the new ones, never a part.
// `progress` (tests) is called after each block with the bytes written so
// far; false abandons the write as a failure. False with `error` naming the
// target when anything fails; the target is then as it was.
bool ReplaceFileDurably(const std::filesystem::path& target, std::span<const uint8_t> bytes, std::string& error,
                        const std::function<bool(size_t)>& progress = {});
