#pragma once
// Where the scene loaders (and the game's parts that read scene, resource
// and global files) get their files from: one backend, chosen once by
// whoever runs them. The engine and the toolkit read an installation's PAK
// archives (MakeArchiveSceneFiles); tests, fuzz targets and benchmarks read
// archives held in memory (tools/toolkit/memory_archive.h).
//
// State: per process (the chosen backend and the archive handles).
#include <memory>
#include <optional>
#include <string_view>

#include "scene/scene.h"

// The archives a scene reads from.
enum class Archive { Scene, Resource, Global };

class SceneFiles {
 public:
  virtual ~SceneFiles() = default;
  // The whole entry; nullopt when the archive does not hold `name`.
  virtual std::optional<Bytes> Load(Archive archive, std::string_view name) = 0;
  virtual bool Exists(Archive archive, std::string_view name) = 0;
};

// The file layer's archive handles the archive backend reads (-1: none).
struct SceneArchiveHandles {
  int scene = -1;     // ACTION\ archive of the scene (PHK)
  int data = -1;      // optional DATA\ archive of the scene (PH2), searched after it
  int resource = -1;  // RESOURCE\RESOURCE.PAK
  int global = -1;    // GLOBAL.PAK
};
// Which open archives the archive backend reads (the session sets them as it
// opens and closes them).
void SetSceneArchives(const SceneArchiveHandles& handles);

// The backend over the open PAK archives of SetSceneArchives. Names are
// looked up upper-cased; a scene file missing from the action archive is
// looked for in the data archive.
std::unique_ptr<SceneFiles> MakeArchiveSceneFiles();

// Chooses the backend every scene read goes through (nullptr: none).
void SelectSceneFiles(std::unique_ptr<SceneFiles> files);
// The chosen backend. With none chosen, a read is a fatal scene error whose
// message names SelectSceneFiles (reading nothing would look like an empty
// scene and hide the missing choice).
SceneFiles& ChosenSceneFiles();
