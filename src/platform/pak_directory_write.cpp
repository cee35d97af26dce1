// The archive writer: the directory parser's counterpart.
#include <cstdint>

#include "platform/bytes.h"
#include "platform/limits.h"
#include "platform/pak_directory.h"

size_t PlacePakEntries(std::vector<PakDirEntry>& entries) {
  uint64_t at = kPakHeaderSize;
  for (const PakDirEntry& e : entries) at += kPakEntryFixedSize + e.name.size() + 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    PakDirEntry& e = entries[i];
    if (at + e.length > UINT32_MAX) return i;
    e.offset = static_cast<uint32_t>(at);
    e.name_length = static_cast<uint32_t>(e.name.size() + 1);
    at += e.length;
  }
  return entries.size();
}

std::vector<uint8_t> WritePakDirectory(std::span<const PakDirEntry> entries) {
  std::vector<uint8_t> out = {'P', 'A', 'K', 0};
  PutLe32(out, static_cast<uint32_t>(entries.size()));
  out.resize(kPakHeaderSize, 0);
  for (const PakDirEntry& e : entries) {
    PutLe32(out, e.offset);
    PutLe32(out, e.length);
    PutLe32(out, static_cast<uint32_t>(e.name.size() + 1));
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> BuildPakArchive(std::span<const PakItem> items) {
  std::vector<PakDirEntry> entries;
  for (const PakItem& item : items) {
    if (item.data.size() > UINT32_MAX) return {};
    entries.push_back({0, static_cast<uint32_t>(item.data.size()), 0, item.name});
  }
  if (PlacePakEntries(entries) != entries.size()) return {};
  std::vector<uint8_t> out = WritePakDirectory(entries);
  for (const PakItem& item : items) out.insert(out.end(), item.data.begin(), item.data.end());
  return out;
}
