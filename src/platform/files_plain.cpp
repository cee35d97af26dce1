// The plain-file side of the file layer: buffered streams in a table of ten.
#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/files.h"
#include "platform/files_local.h"
#include "platform/paths.h"
#include "platform/program_name.h"
#include "platform/shutdown.h"

using namespace files_internal;

namespace {

// Per-process table, zero at start; CloseAllFiles empties it.
std::array<FileSlot, kMaxFiles> files;

// Opens the regular file `FName` read-only through the descriptor interface, or -1.
int OpenForQuery(const char* FName) {
  ResolvedPath path = ResolveDataPath(FName ? FName : "");
  // Path errors give -1 without a message; the caller gets only a descriptor, no slot.
  return path.ok() ? HostOpenRegular(path.host) : -1;
}

std::FILE* OpenStream(const char* FName, const char* oflag) {
  ResolvedPath path = ResolveDataPath(FName ? FName : "");
  if (!path.ok()) {
    // Only path errors are printed; a failed fopen returns nullptr silently.
    std::fprintf(stderr, "%s: file %s: %s\n", ProgramName(), FName ? FName : "", path.error.c_str());
    return nullptr;
  }
  std::FILE* stream = std::fopen(path.host.c_str(), oflag ? oflag : "rb");
  // fopen for reading may succeed on a folder, so the stream is checked and dropped.
  if (stream && !HostIsRegular(stream)) {  // a folder is not a file
    std::fclose(stream);
    return nullptr;
  }
  return stream;
}

}  // namespace

namespace files_internal {

FileSlot* CheckedFile(int FH, const char* op) {
  if (FH >= 0 && FH < kMaxFiles && files[FH].in_use) return &files[FH];
  AskRetry(PlainErrorHandler(), kErrHandle, op);
  return nullptr;
}

}  // namespace files_internal

int OpenFile(const char* FName, const char* oflag) {
  SetStopRoutine(StopStep::Files, CloseAllFiles);
  const char* name = FName ? FName : "";
  for (;;) {
    auto slot = std::find_if(files.begin(), files.end(), [](const FileSlot& f) { return !f.in_use; });
    if (slot != files.end()) {
      if (std::FILE* stream = OpenStream(name, oflag)) {
        *slot = FileSlot{true, stream, HostDescriptor(stream), name};
        return static_cast<int>(slot - files.begin());
      }
    }
    // A full table and a failed open ask the same question; a retry scans the table again.
    if (!AskRetry(PlainErrorHandler(), kErrOpenFile, name)) return kErrOpenFile;
  }
}

int CloseFile(int FH) {
  FileSlot* file = CheckedFile(FH, "CloseFile");
  if (!file) return kErrHandle;
  // Flushing can be repeated; the close itself releases the stream whatever it reports.
  while (std::fflush(file->stream) != 0) {
    // Declining a retry stops flushing, but the close still happens.
    if (!AskRetry(PlainErrorHandler(), kErrClose, file->name.c_str())) break;
  }
  // The name is copied because the slot is reset before the report.
  const std::string name = file->name;
  const int closed = std::fclose(file->stream);
  *file = FileSlot{};
  if (closed != 0) {
    AskRetry(PlainErrorHandler(), kErrClose, name.c_str());
    return kErrClose;
  }
  return 0;
}

void CloseAllFiles() {
  for (FileSlot& file : files) {
    // fclose flushes what is buffered; its errors are ignored here.
    if (file.in_use) std::fclose(file.stream);
    file = FileSlot{};
  }
}

int ReadFile(int FH, void* adr, int32_t count) {
  FileSlot* file = CheckedFile(FH, "ReadFile");
  if (!file) return kErrHandle;
  if (count < 1) return 0;
  for (;;) {
    const size_t got = std::fread(adr, 1, static_cast<size_t>(count), file->stream);
    if (got == static_cast<size_t>(count)) return 0;
    if (!AskRetry(PlainErrorHandler(), kErrRead, file->name.c_str())) return kErrRead;
    std::clearerr(file->stream);
    // Seeks back over what the short read took, so a retry reads the full count again from the
    // same start. For example, asked for 100 and got 40, it goes back 40. A failed seek returns
    // without asking.
    if (std::fseek(file->stream, -static_cast<long>(got), SEEK_CUR) != 0) return kErrSeek;
  }
}

int WriteFile(int FH, const void* adr, int32_t count) {
  FileSlot* file = CheckedFile(FH, "WriteFile");
  if (!file) return kErrHandle;
  size_t done = 0;
  while (count > 0 && done < static_cast<size_t>(count)) {
    // A short write is resumed after what was written, and a retry writes only the rest.
    done += std::fwrite(static_cast<const char*>(adr) + done, 1, static_cast<size_t>(count) - done,
                        file->stream);
    if (done == static_cast<size_t>(count)) break;
    if (!AskRetry(PlainErrorHandler(), kErrWrite, file->name.c_str())) return kErrWrite;
    std::clearerr(file->stream);
  }
  return 0;
}

int SeekFile(int FH, int32_t count, int type) {
  FileSlot* file = CheckedFile(FH, "SeekFile");
  if (!file) return kErrHandle;
  // Types other than 1 and 2 count from the start.
  const int whence = type == 1 ? SEEK_CUR : type == 2 ? SEEK_END : SEEK_SET;
  while (std::fseek(file->stream, count, whence) != 0) {
    if (!AskRetry(PlainErrorHandler(), kErrSeek, file->name.c_str())) return kErrSeek;
  }
  return 0;
}

int EoFile(int FH) {
  FileSlot* file = CheckedFile(FH, "End Of File");
  if (!file) return kErrHandle;
  // True only once a read has hit the end, not when the position merely stands there.
  return std::feof(file->stream) != 0;
}

int LenFile(const char* FName) {
  const char* name = FName ? FName : "";
  int fd;
  while ((fd = OpenForQuery(name)) < 0) {
    if (!AskRetry(PlainErrorHandler(), kErrOpenFile, name)) return kErrOpenFile;
  }
  const int64_t length = HostFileSize(fd);
  if (!HostClose(fd)) {
    AskRetry(PlainErrorHandler(), kErrClose, name);
    return kErrClose;
  }
  // Lengths are capped at INT32_MAX; an unknown size reads as 0.
  return static_cast<int>(std::min<int64_t>(length, INT32_MAX));
}

int ExistFile(const char* FName) {
  const int fd = OpenForQuery(FName);
  if (fd < 0) return 0;
  // The close result is ignored; 1 means a regular file that could be opened.
  HostClose(fd);
  return 1;
}

int LoadFile(const char* FName, void* adr, uint32_t size) {
  const int fh = OpenFile(FName, "rb");
  if (fh < 0) return kErrOpenFile;
  const int64_t length = HostFileSize(files[fh].descriptor);
  const uint32_t full = static_cast<uint32_t>(std::min<int64_t>(length, INT32_MAX));
  // Returns the full length, not the count loaded: a 5000-byte file with size 1000 loads 1000 and
  // returns 5000.
  const uint32_t total = (size == 0 || size > full) ? full : size;
  for (uint32_t done = 0; done < total;) {
    const uint32_t piece = std::min(kLoadPieceSize, total - done);
    if (ReadFile(fh, static_cast<char*>(adr) + done, static_cast<int32_t>(piece)) != 0) {
      CloseFile(fh);
      return kErrRead;
    }
    done += piece;
  }
  CloseFile(fh);
  return static_cast<int>(full);
}

int SaveFile(const char* FName, const void* adr, uint32_t size) {
  const char* name = FName ? FName : "";
  for (;;) {
    const int fh = OpenFile(name, "wb");
    if (fh < 0) return kErrOpenFile;
    // A size of 0 leaves an empty file. After a short write a retry reopens with "wb", which
    // empties the file, and writes the whole buffer again.
    if (size == 0 || std::fwrite(adr, 1, size, files[fh].stream) == size) return CloseFile(fh);
    CloseFile(fh);
    if (!AskRetry(PlainErrorHandler(), kErrWrite, name)) return kErrWrite;
  }
}
