#pragma once
// Every file the program writes (toolkit outputs, the configuration,
// screenshots) goes to a temporary file beside the target and is renamed over
// it once complete, so a failed write never leaves a half-written file.
#include <cstdio>
#include <filesystem>
#include <functional>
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
