#pragma once
// Bringing a scene of an installation up, as the session and the toolkit both
// do: the scene services over the engine's own layers (entries of the open
// archives through the file layer, packed sounds through UnPackSFX, element
// pictures and sprites through the graphics layer), the archives a scene is
// read from, and the sequence that opens them and runs InitScene.
#include <string>

#include "scene/services.h"

struct SceneArchiveHandles {
  int scene = -1;     // ACTION\ archive of the scene (PH)
  int data = -1;      // optional DATA\ archive of the scene, searched after it
  int resource = -1;  // RESOURCE\RESOURCE.PAK
  int global = -1;    // GLOBAL.PAK
};

// The archives the engine's services read (the session sets them when it
// opens them; OpenSceneInstallation does it too).
void SetSceneArchives(const SceneArchiveHandles& handles);

// Services whose load, exists and unpack_sfx calls use the file layer and the
// packed-sound decoder, and whose picture and sprite calls use the graphics
// layer; every other call is left null (its default).
SceneServices EngineSceneServices();
// Sets only convert_picture, new_sprite and delete_sprite of `services`.
void AddGraphicsServices(SceneServices& services);

// Opens the archives of `scene` ("SC001.CCG") under the data roots, after
// closing every open one: "RESOURCE\RESOURCE.PAK", "GLOBAL.PAK", "ACTION\" +
// its PHK archive and, when there is one, "DATA\" + its PH2 archive, and sets
// them as the scene archives (and in `*opened` when given). False with
// `error` (LastArchiveError) when a required one does not open.
bool OpenSceneInstallation(const std::string& scene, std::string& error,
                           SceneArchiveHandles* opened = nullptr);
// Closes every archive and forgets the scene archives.
void CloseSceneInstallation();

// Installs `services`, starts from a fresh session's tables (ResetSceneSession),
// loads the variables and runs InitScene on `scene`, whose archives are open.
void BringUpScene(const std::string& scene, const SceneServices& services);
