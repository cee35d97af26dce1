/*
 * Builds a throwaway game installation for session tests. Installation::SetUp makes a folder under
 * /tmp and copies GLOBAL.PAK and two scene files from the build's scenes folder into it. It then
 * writes RESOURCE\RESOURCE.PAK from ResourceEntries, which starts from the fixture's own resource
 * archive and adds a tiny picture for each session resource and pointer set. WritePak and
 * EntriesOf write and read the archive layout, and Picture makes the raw images. TearDown ends the
 * session, closes the archives, resets process state and removes the folder; WriteResources lets a
 * test rewrite the archive with an entry skipped or replaced.
 */
#pragma once
// A small installation made at test time: RESOURCE\RESOURCE.PAK with every
// session resource as a tiny picture, and the scene fixtures' GLOBAL.PAK and
// ACTION\SC001.PHK (packed by rdkit at build time).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pak_directory.h"
#include "scene/scene.h"
#include "shell/session.h"

namespace session_test {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  Bytes data;
};

inline void PutLe32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Layout: a 16-byte header ("PAK", NUL, le32 count, zero padding), then per entry le32 offset,
// le32 length, le32 name length including the NUL and the name with its NUL, then all data in the
// same order. For entries "A" (3 bytes) and "BC" (5 bytes), dir = 14 + 15 = 29, so the offsets are
// 45 and 48.
inline Bytes WritePak(const std::vector<Entry>& entries) {
  Bytes out = {'P', 'A', 'K', 0};
  PutLe32(out, static_cast<uint32_t>(entries.size()));
  out.resize(16, 0);
  size_t dir = 0;
  for (const Entry& e : entries) dir += 12 + e.name.size() + 1;
  uint32_t at = static_cast<uint32_t>(16 + dir);
  for (const Entry& e : entries) {
    PutLe32(out, at);
    PutLe32(out, static_cast<uint32_t>(e.data.size()));
    PutLe32(out, static_cast<uint32_t>(e.name.size() + 1));
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.push_back(0);
    at += static_cast<uint32_t>(e.data.size());
  }
  for (const Entry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

inline Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& p, const Bytes& b) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A w x h raw picture of one colour.
inline Bytes Picture(int w, int h, uint16_t colour = 0x1234) {
  // Width and height come first as little-endian 16-bit values, then w*h pixels, low byte first;
  // Picture(2, 2) is 4 + 8 = 12 bytes.
  Bytes b = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8)};
  for (int i = 0; i < w * h; ++i) {
    b.push_back(static_cast<uint8_t>(colour));
    b.push_back(static_cast<uint8_t>(colour >> 8));
  }
  return b;
}

// The entries of a packed archive file.
inline std::vector<Entry> EntriesOf(const fs::path& pak) {
  const Bytes bytes = ReadAll(pak);
  const PakDirParse dir = ParsePakDirectory(bytes, bytes.size());
  std::vector<Entry> out;
  // Entries keep the directory's order, and each one's bytes are copied out of the whole file by
  // its offset and length.
  for (const PakDirEntry& e : dir.entries)
    out.push_back({e.name, Bytes(bytes.begin() + e.offset, bytes.begin() + e.offset + e.length)});
  return out;
}

inline fs::path FixtureRoot() { return fs::path(RD_BINARY_DIR) / "scenes"; }

// Every resource of the list plus the pointer sets and the fixture's
// VARIABLE.ALL; `skip` leaves one out, `replace` swaps one's bytes.
inline std::vector<Entry> ResourceEntries(const std::string& skip = "", const Entry& replace = {}) {
  std::vector<Entry> entries = EntriesOf(FixtureRoot() / "RESOURCE" / "RESOURCE.PAK");
  std::set<std::string> seen;
  auto add = [&](const std::string& name) {
    // A name is added at most once and never when it equals `skip`; a name matching `replace` gets
    // its bytes instead of a 2x2 picture.
    if (name == skip || !seen.insert(name).second) return;
    entries.push_back({name, name == replace.name ? replace.data : Picture(2, 2)});
  };
  for (const SessionResource& r : SessionResourceList())
    if (r.life != ResourceLife::NameOnly) add(r.name);
  for (const char* n : {"POCISK.BM", "STRZA_1.BM", "REKA_1.BM", "PIESC_1.BM", "LUPA_1.BM", "POCISK2.BM",
                        "STRZA_2.BM", "REKA_2.BM", "PIESC_2.BM", "LUPA_2.BM"})
    add(n);
  return entries;
}

// A fresh installation folder under /tmp for each test.
class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/rd_session_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array.
    root_ = mkdtemp(pattern);
    fs::copy_file(FixtureRoot() / "GLOBAL.PAK", root_ / "GLOBAL.PAK");
    fs::create_directories(root_ / "ACTION");
    fs::copy_file(FixtureRoot() / "ACTION" / "SC001.PHK", root_ / "ACTION" / "SC001.PHK");
    fs::copy_file(FixtureRoot() / "ACTION" / "SC003.PHK", root_ / "ACTION" / "SC003.PHK");
    WriteResources(ResourceEntries());
    // Process-wide session state is reset after the files are in place, so each test starts from
    // the same state.
    ResetSessionProcess();
  }
  void TearDown() override {
    // The session ends before the archives it may read from are closed.
    EndSession();
    CloseAllPak();
    ResetSessionProcess();
    fs::remove_all(root_);
  }
  void WriteResources(const std::vector<Entry>& entries) {
    WriteAll(root_ / "RESOURCE" / "RESOURCE.PAK", WritePak(entries));
  }
  SessionSetup InstallationSetup() const {
    SessionSetup s;
    s.install_root = root_;
    s.seed = 1;
    return s;
  }
  fs::path root_;
};

}  // namespace session_test
