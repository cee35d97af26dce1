#pragma once
// A scene file backend for tests whose files are made on request: every read
// is answered by one function (a missing file: nullopt). Tests whose files
// are fixed beforehand put them in the memory archives instead.
#include <memory>
#include <optional>
#include <string_view>

#include "scene/scene_files.h"

using ServeFn = std::optional<Bytes> (*)(Archive archive, std::string_view name);

class ServedFiles final : public SceneFiles {
 public:
  explicit ServedFiles(ServeFn serve) : serve_(serve) {}
  std::optional<Bytes> Load(Archive archive, std::string_view name) override { return serve_(archive, name); }
  bool Exists(Archive archive, std::string_view name) override { return serve_(archive, name).has_value(); }

 private:
  ServeFn serve_;
};

// Every scene read is answered by `serve`.
inline void ServeSceneFiles(ServeFn serve) { SelectSceneFiles(std::make_unique<ServedFiles>(serve)); }

// Nothing exists: the scenes of tests that read no files.
inline std::optional<Bytes> NoFiles(Archive, std::string_view) { return std::nullopt; }
