// The scene file backend over the installation's open PAK archives.
#include <string>

#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/limits.h"
#include "scene/scene_files.h"

namespace {

// Per-process: the archives scene files are read from (the session sets
// them as it opens and closes them).
SceneArchiveHandles handles;

int HandleOf(Archive a) {
  switch (a) {
    case Archive::Scene:
      return handles.scene;
    case Archive::Resource:
      return handles.resource;
    case Archive::Global:
      return handles.global;
  }
  return -1;
}

bool InArchive(int ph, std::string_view name) {
  if (ph < 0 || name.size() >= static_cast<size_t>(kMaxPakName)) return false;
  std::string upper(name);
  return ExistPakFile(ph, upper.data()) == 1;
}

std::optional<Bytes> LoadEntry(int ph, const std::string& name) {
  int length = LenPakFile(ph, name.c_str());
  if (length < 0) return std::nullopt;
  Bytes data(static_cast<size_t>(length));
  if (length > 0 && LoadPakFile(ph, name.c_str(), data.data(), static_cast<uint32_t>(length)) != 0)
    return std::nullopt;
  return data;
}

class ArchiveSceneFiles final : public SceneFiles {
 public:
  std::optional<Bytes> Load(Archive a, std::string_view name) override {
    const std::string upper = AsciiUpperCopy(name);
    int ph = HandleOf(a);
    // Scene files missing from the action archive may lie in the data archive.
    if (a == Archive::Scene && !InArchive(ph, upper) && InArchive(handles.data, upper)) ph = handles.data;
    if (ph < 0) return std::nullopt;
    return LoadEntry(ph, upper);  // a missing entry is reported by the file layer
  }
  bool Exists(Archive a, std::string_view name) override {
    return InArchive(HandleOf(a), name) || (a == Archive::Scene && InArchive(handles.data, name));
  }
};

}  // namespace

void SetSceneArchives(const SceneArchiveHandles& h) { handles = h; }

std::unique_ptr<SceneFiles> MakeArchiveSceneFiles() { return std::make_unique<ArchiveSceneFiles>(); }
