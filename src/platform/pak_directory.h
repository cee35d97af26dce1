#pragma once
// The PAK archive format, as bytes: the directory parser the archive side
// uses at open, kept a pure function over bytes so it can be fuzzed and so
// tools can read an archive at any host path.
//
// Archive layout (integers u32 little-endian): "PAK\0", entry count, 8 bytes
// not interpreted, then the entries back to back: data offset, data length,
// name length (1 to 260, the terminating zero included), name bytes. Entry
// data lies anywhere in the file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One directory entry as parsed; `name` stops at the first zero byte.
struct PakDirEntry {
  uint32_t offset = 0;
  uint32_t length = 0;
  uint32_t name_length = 0;  // as stored, the terminating zero included
  std::string name;
};

enum class PakDirStatus {
  kOk,        // every entry parsed and checked
  kNeedMore,  // the bytes end inside the directory but the file goes on
  kBad,       // the archive is malformed; `error` says how
};

struct PakDirParse {
  PakDirStatus status = PakDirStatus::kBad;
  std::string error;
  uint32_t count = 0;  // entry count from the header (once the header is read)
  std::vector<PakDirEntry> entries;
};

// Parses the header and directory from `bytes`, the first bytes of an archive
// file of `file_size` bytes in all. The entry count must fit in the file
// (each entry takes at least 13 bytes), every name length must be 1 to 260
// and hold a zero byte, and every entry's data must lie inside the file.
// Nothing is allocated for entries the bytes do not hold.
PakDirParse ParsePakDirectory(std::span<const uint8_t> bytes, uint64_t file_size);

// Little-endian u32 at `p`.
inline uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
