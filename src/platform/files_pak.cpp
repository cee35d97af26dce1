// The archive side of the file layer: the archive and entry tables, opening,
// looking up, seeking and reading entries.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/files_local.h"
#include "platform/ascii.h"
#include "platform/paths.h"
#include "platform/program_name.h"
#include "platform/shutdown.h"

using namespace files_internal;

namespace {

// Per-process tables, zero at start; CloseAllPak empties both.
std::array<PakArchive, kMaxPaks> archives;
// Entry slots are shared by every archive. A PF handle is an index here, and each slot names its
// archive by PH, so closing an archive must clear the slots that point to it.
std::array<PakFileSlot, kMaxPakFiles> pak_files;
// Counts the seeks and reads ReadEntryBytes attempts, failed ones included; GetPakIoCounters hands
// out a copy.
PakIoCounters io_counters;
std::string last_error;  // why the last archive open failed
bool echo_errors = true;  // SetArchiveErrorEcho

// Works in place, so OpenPakFile and ExistPakFile change the caller's FName buffer.
void UpperCase(char* text) {
  for (; *text; ++text) {
    *text = AsciiUpper(*text);
  }
}

// Each failure overwrites the last one, so LastArchiveError tells only of the latest failed open.
void NoteError(const char* name, const std::string& why) {
  last_error = std::string(name) + ": " + why;
  if (echo_errors) std::fprintf(stderr, "%s: archive %s\n", ProgramName(), last_error.c_str());
}

// Reads and checks the directory; on success fills `pak` except its name.
bool LoadDirectory(int fd, uint64_t file_size, PakArchive& pak, std::string* why) {
  std::vector<uint8_t> bytes;
  // The first read never goes past the file's end; a size of 0 gives an empty first read.
  uint64_t want = std::min<uint64_t>(file_size, kPakDirFirstRead);
  for (;;) {
    const size_t have = bytes.size();
    bytes.resize(want);
    // Only the new tail is read, at its own file offset, so earlier bytes are not read again and
    // the descriptor's position is not used. A short read counts as failure.
    if (HostReadFully(fd, bytes.data() + have, want - have, static_cast<int64_t>(have)) != want - have) {
      *why = "read failed";
      return false;
    }
    PakDirParse parse = ParsePakDirectory(bytes, file_size);
    if (parse.status == PakDirStatus::kBad) {
      *why = parse.error;
      return false;
    }
    if (parse.status == PakDirStatus::kOk) {
      // Copying the header is what makes the record count as in use, so it happens only after the
      // parse succeeded.
      std::memcpy(pak.header, bytes.data(), kPakHeaderSize);
      pak.directory = std::move(parse.entries);
      return true;
    }
    // The parse needs more bytes, so the prefix is doubled (for example 2N bytes after N), capped
    // at the file size.
    want = std::min<uint64_t>(file_size, want * 2);
  }
}

// Steps 3 and 4 of an open: the file, its header and directory.
bool OpenArchiveFile(PakArchive& pak, const char* FName, std::string* why) {
  ResolvedPath path = ResolveDataPath(FName);
  // The comma expression stores the path's error text and returns false.
  if (!path.ok()) return *why = path.error, false;
  const int fd = HostOpenRegular(path.host, why);
  if (fd < 0) return false;
  HostAdviseSequential(fd);
  // HostFileSize gives 0 when the size cannot be told, and the directory is then parsed from no
  // bytes.
  if (!LoadDirectory(fd, static_cast<uint64_t>(HostFileSize(fd)), pak, why)) {
    HostClose(fd);
    return false;
  }
  // The index keys are string_views into the directory's names, so the directory must not change
  // while the index is in use.
  pak.descriptor = fd;
  pak.index.clear();
  pak.index.max_load_factor(0.5f);  // short bucket chains: lookups run on every load
  pak.index.reserve(pak.directory.size());
  // emplace leaves an existing key alone, so with duplicate names the first entry wins.
  for (uint32_t i = 0; i < pak.directory.size(); ++i) pak.index.emplace(pak.directory[i].name, i);
  return true;
}

void FreeArchive(PakArchive& pak) {
  // The header is zeroed, which frees the record; the descriptor is not closed here, so callers
  // close it first or after.
  pak = PakArchive{};
}

PakArchive* CheckedArchive(int PH, const char* op) {
  if (PH >= 0 && PH < kMaxPaks && archives[PH].InUse()) return &archives[PH];
  // An invalid handle has no archive handler, so the default one is told and its answer is
  // ignored.
  AskRetry(PakErrorHandler(), kErrHandle, op);
  return nullptr;
}

const PakDirEntry* FindEntry(const PakArchive& pak, std::string_view upper_name) {
  // The match is exact, so the name must already be upper-cased, as every caller does.
  auto it = pak.index.find(upper_name);
  return it == pak.index.end() ? nullptr : &pak.directory[it->second];
}

// OpenPakFile over an already upper-cased name.
int OpenEntry(int PH, const char* upper_name) {
  PakArchive* pak = CheckedArchive(PH, "OpenPakFile");
  if (!pak) return kErrHandle;
  auto free_slot = std::find_if(pak_files.begin(), pak_files.end(),
                                [](const PakFileSlot& s) { return !s.in_use; });
  // The slot is picked before the lookup, so a retry below repeats only the lookup. When no slot
  // is free, the answer to the report is ignored.
  if (free_slot == pak_files.end()) {
    AskRetry(pak->handler, kErrHandle, "OpenPakFile");
    return kErrHandle;
  }
  for (;;) {
    if (const PakDirEntry* entry = FindEntry(*pak, upper_name)) {
      PakFileSlot& slot = *free_slot;
      slot.in_use = true;
      slot.offset = entry->offset;
      slot.length = entry->length;
      std::memcpy(slot.name, entry->name.c_str(), entry->name.size() + 1);  // at most 260 bytes
      slot.position = 0;
      slot.archive = PH;
      slot.destination = nullptr;
      // The PF handle is the slot's index in pak_files.
      return static_cast<int>(free_slot - pak_files.begin());
    }
    if (!AskRetry(pak->handler, kErrOpenFile, upper_name)) return kErrOpenFile;
  }
}

// Copies `FName` upper-cased into `out` (kMaxPakName bytes). A name too long
// for any entry becomes a name no entry has.
void UpperCopy(const char* FName, char (&out)[kMaxPakName + 1]) {
  size_t n = 0;
  for (; FName && FName[n] && n < kMaxPakName; ++n) {
    out[n] = AsciiUpper(FName[n]);
  }
  out[n] = 0;
}

}  // namespace

namespace files_internal {

PakFileSlot* CheckedSlot(int PF, const char* op) {
  if (PF >= 0 && PF < kMaxPakFiles && pak_files[PF].in_use && archives[pak_files[PF].archive].InUse())
    return &pak_files[PF];
  AskRetry(PakErrorHandler(), kErrHandle, op);
  return nullptr;
}

PakArchive& ArchiveOf(const PakFileSlot& slot) { return archives[slot.archive]; }

int ReadEntryBytes(PakFileSlot& slot, uint32_t count) {
  PakArchive& pak = ArchiveOf(slot);
  for (;;) {
    // Example: offset 1000 and position 200 give 1200; after a 50-byte read, cached_pos is 1250,
    // so the entry's next read needs no seek. Reads that alternate between entries seek at each
    // switch.
    const int64_t wanted = int64_t{slot.offset} + slot.position;
    if (pak.cached_pos != wanted) {
      ++io_counters.seeks;
      if (!HostSeek(pak.descriptor, wanted)) {
        // After a failed seek or read the descriptor's place is not known, so the next attempt
        // seeks again. The slot's position only moves on success, so a retry repeats the same
        // span.
        pak.cached_pos = kPositionUnknown;
        if (!AskRetry(pak.handler, kErrSeek, slot.name)) return kErrSeek;
        continue;
      }
      pak.cached_pos = wanted;
    }
    ++io_counters.reads;
    if (HostReadFully(pak.descriptor, slot.destination, count) != count) {
      pak.cached_pos = kPositionUnknown;
      if (!AskRetry(pak.handler, kErrRead, slot.name)) return kErrRead;
      continue;
    }
    pak.cached_pos += count;
    slot.position += count;
    // Advancing the destination lets calls without an address fill one buffer end to end.
    slot.destination += count;
    return 0;
  }
}

}  // namespace files_internal

int OpenPak(const char* FName, FileErrorHandler ErrAdr) {
  // Registers CloseAllPak for the shutdown step on each call.
  SetStopRoutine(StopStep::Archives, CloseAllPak);
  const char* name = FName ? FName : "";
  PakArchive* pak = nullptr;
  while (!pak) {
    auto it = std::find_if(archives.begin(), archives.end(), [](const PakArchive& a) { return !a.InUse(); });
    if (it != archives.end()) {
      pak = &*it;
    } else if (!AskRetry(PakErrorHandler(), kErrOpenPak, name)) {
      return kErrOpenPak;
    }
  }
  const FileErrorHandler handler = ErrAdr ? ErrAdr : PakErrorHandler();
  for (;;) {
    std::string why;
    if (OpenArchiveFile(*pak, name, &why)) break;
    // A failed attempt leaves the record freed before the next try reuses it.
    FreeArchive(*pak);
    NoteError(name, why);
    if (!AskRetry(handler, kErrOpenPak, name)) return kErrOpenPak;
  }
  pak->handler = handler;
  pak->name = name;
  // The first read of any entry therefore seeks.
  pak->cached_pos = kPositionUnknown;
  return static_cast<int>(pak - archives.data());
}

int ClosePak(int PH) {
  if (PH < 0 || PH >= kMaxPaks) {
    AskRetry(PakErrorHandler(), kErrHandle, "ClosePak");
    return kErrHandle;
  }
  PakArchive& pak = archives[PH];
  // A free record in range is refused without a report.
  if (!pak.InUse()) return kErrHandle;
  // Entries are cleared first, so no PF is left pointing at a freed record.
  for (PakFileSlot& slot : pak_files) {
    if (slot.in_use && slot.archive == PH) slot = PakFileSlot{};
  }
  // These are copied because FreeArchive resets them before the close.
  const int fd = pak.descriptor;
  const FileErrorHandler handler = pak.handler;
  const std::string name = pak.name;
  FreeArchive(pak);
  // A descriptor is released even when close fails, so it is never closed twice.
  if (!HostClose(fd)) {
    AskRetry(handler, kErrClose, name.c_str());
    return kErrClose;
  }
  return 0;
}

void CloseAllPak() {
  for (PakArchive& pak : archives) {
    // Close failures are ignored, and free records are reset too.
    if (pak.InUse()) HostClose(pak.descriptor);
    FreeArchive(pak);
  }
  pak_files.fill(PakFileSlot{});
}

int OpenPakFile(int PH, char* FName) {
  if (!FName) return OpenEntry(PH, "");
  // An invalid handle returns before the caller's name is upper-cased.
  if (!CheckedArchive(PH, "OpenPakFile")) return kErrHandle;
  UpperCase(FName);
  return OpenEntry(PH, FName);
}

int ClosePakFile(int PF) {
  PakFileSlot* slot = CheckedSlot(PF, "ClosePakFile");
  if (!slot) return kErrHandle;
  // The other fields stay stale until OpenEntry overwrites them all.
  slot->in_use = false;
  slot->length = 0;
  return 0;
}

int SeekPakFile(int PF, uint32_t count, int type) {
  PakFileSlot* slot = CheckedSlot(PF, "SeekPakFile");
  if (!slot) return kErrHandle;
  for (;;) {
    uint32_t position = slot->position;
    // Type 0 is absolute, 1 forward and 2 back; any other type keeps the position. Going back past
    // the start wraps: position 10 back 20 gives a huge value above length and is refused. The
    // entry's end itself is allowed.
    if (type == 0) position = count;
    if (type == 1) position = slot->position + count;
    if (type == 2) position = slot->position - count;
    if (position <= slot->length) {
      slot->position = position;
      return 0;
    }
    if (!AskRetry(ArchiveOf(*slot).handler, kErrSeek, slot->name)) return kErrSeek;
  }
}

int ReadPakFile(int PF, void* adr, uint32_t count) {
  PakFileSlot* slot = CheckedSlot(PF, "ReadPakFile");
  if (!slot) return kErrHandle;
  // A null address continues where the previous read of this entry stopped.
  if (adr) slot->destination = static_cast<uint8_t*>(adr);
  const FileErrorHandler handler = ArchiveOf(*slot).handler;
  // A read that starts inside the entry is not shortened at its end: it runs
  // on into the bytes that follow in the archive (never past the file's end,
  // which is a read error), and the next read reports the end of the entry.
  if (slot->position >= slot->length) {
    AskRetry(handler, kErrEof, slot->name);
    return kErrEof;
  }
  // A zero count succeeds before the destination is checked.
  if (count == 0) return 0;
  if (!slot->destination) {
    AskRetry(PakErrorHandler(), kErrHandle, "ReadPakFile");
    return kErrHandle;
  }
  return ReadEntryBytes(*slot, count);
}

int LenPakFile(int PH, const char* FName) {
  char name[kMaxPakName + 1];
  UpperCopy(FName, name);
  const int pf = OpenEntry(PH, name);
  // Every failure of the temporary open, including a full slot table, is reported as kErrOpenPak.
  if (pf < 0) return kErrOpenPak;
  const uint32_t length = pak_files[pf].length;
  ClosePakFile(pf);
  return static_cast<int>(length);  // the directory holds no entry over INT32_MAX
}

int LoadPakFile(int PH, const char* FName, void* adr, uint32_t size) {
  char name[kMaxPakName + 1];
  UpperCopy(FName, name);
  const int pf = OpenEntry(PH, name);
  if (pf < 0) return kErrOpenPak;
  PakFileSlot& slot = pak_files[pf];
  slot.destination = static_cast<uint8_t*>(adr);
  // A size of 0, or one past the entry, loads the whole entry: 0 with a 300-byte entry loads 300.
  // Unlike LoadFile, success returns 0 and not the length.
  const uint32_t total = (size == 0 || size > slot.length) ? slot.length : size;
  for (uint32_t done = 0; done < total;) {
    const uint32_t piece = std::min(kLoadPieceSize, total - done);
    // A null address makes each piece follow the previous one in the caller's buffer.
    if (ReadPakFile(pf, nullptr, piece) != 0) {
      ClosePakFile(pf);
      return kErrRead;
    }
    done += piece;
  }
  ClosePakFile(pf);
  return 0;
}

int ExistPakFile(int PH, char* FName) {
  // Reports an invalid handle under the name OpenPakFile. It uses no slot, and a missing name is
  // not reported.
  PakArchive* pak = CheckedArchive(PH, "OpenPakFile");
  if (!pak) return kErrHandle;
  if (!FName) return 0;
  UpperCase(FName);
  return FindEntry(*pak, FName) ? 1 : 0;
}

PakIoCounters GetPakIoCounters() { return io_counters; }

const char* LastArchiveError() { return last_error.c_str(); }

void SetArchiveErrorEcho(bool on) { echo_errors = on; }
