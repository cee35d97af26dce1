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

#include "game/host.h"
#include "builders.h"
#include "platform/files.h"
#include "platform/pak_directory.h"
#include "scene/scene.h"
#include "game/session/session.h"

namespace session_test {

namespace fs = std::filesystem;

// One archive entry: a name and its bytes (archives are made by BuildPakArchive).
using Entry = PakItem;

inline Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& p, const Bytes& b) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The entries of a packed archive file.
inline std::vector<Entry> EntriesOf(const fs::path& pak) {
  const Bytes bytes = ReadAll(pak);
  const PakDirParse dir = ParsePakDirectory(bytes, bytes.size());
  std::vector<Entry> out;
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
    if (name == skip || !seen.insert(name).second) return;
    entries.push_back({name, name == replace.name ? replace.data : RawPictureFile(2, 2, 0x1234)});
  };
  for (const SessionResource& r : SessionResourceList())
    if (r.life != ResourceLife::NameOnly) add(r.name);
  for (const char* n : {"POCISK.BM", "STRZA_1.BM", "REKA_1.BM", "PIESC_1.BM", "LUPA_1.BM", "POCISK2.BM",
                        "STRZA_2.BM", "REKA_2.BM", "PIESC_2.BM", "LUPA_2.BM"})
    add(n);
  return entries;
}

// The host of a run with no window: nothing to pump or show, and the
// program is never asked to close.
struct QuietHost final : GameHost {
  bool Pump() override { return false; }
  void Present() override {}
};
inline QuietHost& TestHost() {
  static QuietHost host;
  return host;
}

// A fresh installation folder under /tmp for each test.
class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHost(&TestHost());
    char pattern[] = "/tmp/rd_session_XXXXXX";
    root_ = mkdtemp(pattern);
    fs::copy_file(FixtureRoot() / "GLOBAL.PAK", root_ / "GLOBAL.PAK");
    fs::create_directories(root_ / "ACTION");
    fs::copy_file(FixtureRoot() / "ACTION" / "SC001.PHK", root_ / "ACTION" / "SC001.PHK");
    fs::copy_file(FixtureRoot() / "ACTION" / "SC003.PHK", root_ / "ACTION" / "SC003.PHK");
    WriteResources(ResourceEntries());
    ResetSessionProcess();
  }
  void TearDown() override {
    EndSession();
    CloseAllPak();
    ResetSessionProcess();
    fs::remove_all(root_);
    InstallHost(nullptr);
  }
  void WriteResources(const std::vector<Entry>& entries) {
    WriteAll(root_ / "RESOURCE" / "RESOURCE.PAK", BuildPakArchive(entries));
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
