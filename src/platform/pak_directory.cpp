#include "platform/pak_directory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/bytes.h"
#include "platform/limits.h"

namespace {

PakDirParse Bad(PakDirParse&& parse, std::string why) {
  parse.status = PakDirStatus::kBad;
  parse.error = std::move(why);
  parse.entries.clear();
  return std::move(parse);
}

// The bytes ran out at `needed`: more to read if the file goes on.
PakDirParse Short(PakDirParse&& parse, std::span<const uint8_t> bytes, uint64_t file_size,
                  const char* what) {
  if (bytes.size() < file_size) {
    parse.status = PakDirStatus::kNeedMore;
    parse.entries.clear();
    return std::move(parse);
  }
  return Bad(std::move(parse), what);
}

std::string EntryLabel(uint32_t index) { return "entry " + std::to_string(index); }

// Parses entry `index` at bytes[at]; on success advances `at`. Returns kOk,
// kNeedMore when the bytes end inside it, or kBad with `error` set.
PakDirStatus ParseEntry(std::span<const uint8_t> bytes, size_t& at, uint32_t index, uint64_t file_size,
                        PakDirEntry& entry, std::string& error) {
  if (bytes.size() - at < static_cast<size_t>(kPakEntryFixedSize)) {
    error = EntryLabel(index) + ": short entry";
    return PakDirStatus::kNeedMore;
  }
  entry.offset = LoadLe32(bytes.data() + at);
  entry.length = LoadLe32(bytes.data() + at + 4);
  entry.name_length = LoadLe32(bytes.data() + at + 8);
  if (entry.name_length == 0 || entry.name_length > static_cast<uint32_t>(kMaxPakName)) {
    error = EntryLabel(index) + ": name length " + std::to_string(entry.name_length) + " (must be 1 to 260)";
    return PakDirStatus::kBad;
  }
  if (bytes.size() - at - kPakEntryFixedSize < entry.name_length) {
    error = EntryLabel(index) + ": short name";
    return PakDirStatus::kNeedMore;
  }
  std::string_view stored(reinterpret_cast<const char*>(bytes.data() + at + kPakEntryFixedSize),
                          entry.name_length);
  const size_t zero = stored.find('\0');
  if (zero == std::string_view::npos) {
    error = EntryLabel(index) + ": name is not zero-terminated";
    return PakDirStatus::kBad;
  }
  entry.name.assign(stored.substr(0, zero));
  // Lengths reach callers as int (LenPakFile): a longer entry could not be
  // sized by them, so the archive is refused.
  if (entry.length > static_cast<uint32_t>(INT32_MAX)) {
    error = EntryLabel(index) + " (" + entry.name + "): length " + std::to_string(entry.length) +
            " is over 2 GiB";
    return PakDirStatus::kBad;
  }
  if (uint64_t{entry.offset} + entry.length > file_size) {
    error = EntryLabel(index) + " (" + entry.name + "): data at " + std::to_string(entry.offset) + "+" +
            std::to_string(entry.length) + " runs past the end of the file";
    return PakDirStatus::kBad;
  }
  at += kPakEntryFixedSize + entry.name_length;
  return PakDirStatus::kOk;
}

}  // namespace

PakDirParse ParsePakDirectory(std::span<const uint8_t> bytes, uint64_t file_size) {
  PakDirParse parse;
  bytes = bytes.first(std::min<uint64_t>(bytes.size(), file_size));
  if (bytes.size() < static_cast<size_t>(kPakHeaderSize))
    return Short(std::move(parse), bytes, file_size, "short header");
  if (std::memcmp(bytes.data(), "PAK", 4) != 0) return Bad(std::move(parse), "not a PAK archive");
  parse.count = LoadLe32(bytes.data() + 4);
  const uint64_t room = (file_size - kPakHeaderSize) / kMinPakEntrySize;
  if (parse.count > room) {
    return Bad(std::move(parse), "entry count " + std::to_string(parse.count) + " is more than a " +
                                     std::to_string(file_size) + "-byte file can hold");
  }
  // Reserve only for entries the bytes at hand can hold.
  parse.entries.reserve(std::min<uint64_t>(parse.count, bytes.size() / kMinPakEntrySize));
  size_t at = kPakHeaderSize;
  for (uint32_t i = 0; i < parse.count; ++i) {
    PakDirEntry entry;
    std::string error;
    const PakDirStatus status = ParseEntry(bytes, at, i, file_size, entry, error);
    if (status == PakDirStatus::kNeedMore) return Short(std::move(parse), bytes, file_size, error.c_str());
    if (status == PakDirStatus::kBad) return Bad(std::move(parse), error);
    parse.entries.push_back(std::move(entry));
  }
  parse.status = PakDirStatus::kOk;
  return parse;
}
