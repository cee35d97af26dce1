#pragma once
// Shared by the file layer's own files (files_*.cpp) only.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/limits.h"
#include "platform/pak_directory.h"

namespace files_internal {

inline constexpr int64_t kPositionUnknown = -1;

// One open archive. A record is in use exactly when its header starts with
// "PAK\0". Written by OpenPak, ClosePak, CloseAllPak and the entry reads
// (cached_pos only).
struct PakArchive {
  uint8_t header[kPakHeaderSize] = {};
  int descriptor = -1;
  int64_t cached_pos = kPositionUnknown;  // where the descriptor stands, or unknown
  std::string name;                       // the name given to OpenPak
  FileErrorHandler handler = nullptr;
  std::vector<PakDirEntry> directory;
  std::unordered_map<std::string_view, uint32_t> index;  // name -> first entry of that name

  bool InUse() const { return header[0] == 'P' && header[1] == 'A' && header[2] == 'K' && header[3] == 0; }
};

// One open archive entry. Written by OpenPakFile, ClosePakFile, ClosePak,
// CloseAllPak and the reads of that entry.
struct PakFileSlot {
  bool in_use = false;
  uint32_t offset = 0;       // data offset in the archive file
  uint32_t length = 0;       // data length
  char name[kMaxPakName] = {};
  uint32_t position = 0;     // read position from the start of the entry's data
  int archive = -1;          // the PH it was opened from
  uint8_t* destination = nullptr;  // where the next read stores its bytes
};

// ---- The host's file calls (files_posix.cpp: the only file of the layer
// that includes the operating system's headers) ----

// Opens the regular file `path` read-only; -1 (with `why`, when given) when it
// cannot be opened or is not a regular file.
int HostOpenRegular(const std::string& path, std::string* why = nullptr);
// Tells the host the file will be read from start to end.
void HostAdviseSequential(int fd);
// The size of the open file, 0 when it cannot be told.
int64_t HostFileSize(int fd);
// The descriptor under a stream.
int HostDescriptor(std::FILE* stream);
// True when the open stream is a regular file (a folder is not).
bool HostIsRegular(std::FILE* stream);
// Reads `count` bytes at offset `at` (kPositionUnknown: at the current
// position), going on after interrupted and short reads; the bytes read.
size_t HostReadFully(int fd, uint8_t* to, size_t count, int64_t at = kPositionUnknown);
bool HostSeek(int fd, int64_t at);
// Closes `fd`; the descriptor is released even when it returns false.
bool HostClose(int fd);

FileErrorHandler PakErrorHandler();
FileErrorHandler PlainErrorHandler();

// Asks `handler` about a failure; true means repeat the failed step.
bool AskRetry(FileErrorHandler handler, int code, const char* text);

// The open entry PF, or nullptr after reporting a handle error naming `op`.
PakFileSlot* CheckedSlot(int PF, const char* op);
PakArchive& ArchiveOf(const PakFileSlot& slot);

// Reads `count` bytes of the entry at its position into its destination,
// seeking only when the archive's cached position differs; retries through
// the archive's handler. 0, -1 or -2.
int ReadEntryBytes(PakFileSlot& slot, uint32_t count);

}  // namespace files_internal

namespace files_internal {

// One open plain file. Written by OpenFile, CloseFile and CloseAllFiles.
struct FileSlot {
  bool in_use = false;
  std::FILE* stream = nullptr;
  int descriptor = -1;  // the stream's own descriptor, for length queries
  std::string name;     // the name given to OpenFile
};

// The open file FH, or nullptr after reporting a handle error naming `op`.
FileSlot* CheckedFile(int FH, const char* op);

}  // namespace files_internal
