#include "platform/names.h"
#include "toolkit/memory_archive.h"

#include <array>
#include <map>
#include <string>

#include "platform/ascii.h"
#include "scene/lexer.h"

namespace {

// Per-process: the entries of the scene, resource and global archives.
std::array<std::map<std::string, Bytes>, 3> archives;

std::map<std::string, Bytes>& Of(Archive a) { return archives[static_cast<size_t>(a)]; }

class MemorySceneFiles final : public SceneFiles {
 public:
  std::optional<Bytes> Load(Archive a, std::string_view name) override {
    auto it = Of(a).find(AsciiUpperCopy(name));
    if (it == Of(a).end()) return std::nullopt;
    return it->second;
  }
  bool Exists(Archive a, std::string_view name) override { return Of(a).count(AsciiUpperCopy(name)) != 0; }
};

}  // namespace

void MemoryArchiveClear() {
  for (auto& a : archives) a.clear();
}

void MemoryArchivePut(Archive archive, std::string_view name, Bytes data) { Of(archive)[AsciiUpperCopy(name)] = std::move(data); }

void MemoryArchivePutText(Archive archive, std::string_view name, std::string_view text) {
  Bytes data(text.begin(), text.end());
  Encode(data.data(), data.size());
  MemoryArchivePut(archive, name, std::move(data));
}

std::unique_ptr<SceneFiles> MakeMemorySceneFiles() { return std::make_unique<MemorySceneFiles>(); }

void UseMemoryArchives() { SelectSceneFiles(MakeMemorySceneFiles()); }
