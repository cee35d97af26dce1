#pragma once
// The scene services over the engine's own layers: entries of the open PAK
// archives through the file layer, packed sounds through UnPackSFX. The
// session sets the archive handles when it opens them; the picture
// converter, the sprite list and the music calls are added by the session
// over the graphics and sound layers.
#include "scene/services.h"

struct SceneArchiveHandles {
  int scene = -1;     // ACTION\ archive of the scene (PH)
  int data = -1;      // optional DATA\ archive of the scene, searched after it
  int resource = -1;  // RESOURCE\RESOURCE.PAK
  int global = -1;    // GLOBAL.PAK
};

void SetSceneArchives(const SceneArchiveHandles& handles);

// Services whose load, exists and unpack_sfx calls use the file layer and the
// packed-sound decoder; every other call is left null (its default).
SceneServices EngineSceneServices();
