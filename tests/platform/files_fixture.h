#pragma once
// Test helpers for the file layer: a temporary data root, archives written by
// hand in the PAK format, and a scripted error handler.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/pak_directory.h"
#include "platform/paths.h"

namespace files_test {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Writes an archive the way another program might: header bytes 8 to 15 set,
// entries in the given order, data stored in reverse directory order.
inline Bytes BuildPak(const std::vector<PakItem>& items, bool reverse_data = true) {
  std::vector<PakDirEntry> entries;
  for (const PakItem& item : items)
    entries.push_back({0, static_cast<uint32_t>(item.data.size()), 0, item.name});
  PlacePakEntries(entries);
  uint32_t at = entries.empty() ? 0 : entries.front().offset;
  for (size_t k = 0; k < items.size(); ++k) {
    PakDirEntry& e = entries[reverse_data ? items.size() - 1 - k : k];
    e.offset = at;
    at += e.length;
  }
  Bytes out = WritePakDirectory(entries);
  const uint8_t filler[] = {0xDE, 0xAD, 0xBE, 0xEF, 1, 2, 3, 4};
  std::memcpy(out.data() + 8, filler, sizeof filler);
  for (size_t k = 0; k < items.size(); ++k) {
    const Bytes& d = items[reverse_data ? items.size() - 1 - k : k].data;
    out.insert(out.end(), d.begin(), d.end());
  }
  return out;
}

// A fresh folder under /tmp, registered as the only data root while it lives.
class TempRoot {
 public:
  TempRoot() {
    char pattern[] = "/tmp/rd_files_XXXXXX";
    path_ = mkdtemp(pattern);
    SetDataRoots({path_});
  }
  ~TempRoot() {
    SetDataRoots({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string Write(const std::string& name, const Bytes& bytes) const {
    std::filesystem::path p = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  Bytes Read(const std::string& name) const {
    std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

// A scripted handler: records each call and answers from a queue (0 when the
// queue is empty). Install with SetPakErrFn/SetFileErrFn or pass to OpenPak.
struct HandlerCall {
  int code;
  std::string text;
  bool operator==(const HandlerCall&) const = default;
};
inline std::vector<HandlerCall> handler_calls;
inline std::deque<uint8_t> handler_answers;

inline uint8_t ScriptedHandler(int8_t nr, const char* text) {
  handler_calls.push_back({nr, text ? text : ""});
  if (handler_answers.empty()) return 0;
  uint8_t a = handler_answers.front();
  handler_answers.pop_front();
  return a;
}

// Installs the scripted handler on both sides and clears the tables around each test.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handler_calls.clear();
    handler_answers.clear();
    SetPakErrFn(ScriptedHandler);
    SetFileErrFn(ScriptedHandler);
  }
  void TearDown() override {
    CloseAllPak();
    CloseAllFiles();
    SetPakErrFn(nullptr);
    SetFileErrFn(nullptr);
  }
  TempRoot root;
};

}  // namespace files_test
