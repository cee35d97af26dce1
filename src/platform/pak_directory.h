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

// ---- Writing: the toolkit, the test fixtures, fuzz targets and benchmarks ----

// Gives each of `entries` (name and length set) its stored name length and its
// offset: the data back to back after the directory, in the entries' order.
// Returns how many entries were placed: all of them unless the archive would
// pass 4 GiB, else the index of the entry that would pass it.
size_t PlacePakEntries(std::vector<PakDirEntry>& entries);

// The header ("PAK\0", count, 8 zero bytes) and the directory of `entries`
// (each with its offset, length and name; the stored name length is the
// name's plus its terminating zero).
std::vector<uint8_t> WritePakDirectory(std::span<const PakDirEntry> entries);

// One entry of an archive made in memory.
struct PakItem {
  std::string name;
  std::vector<uint8_t> data;
};

// A whole archive of `items`, data in directory order; empty when it would
// pass 4 GiB.
std::vector<uint8_t> BuildPakArchive(std::span<const PakItem> items);
