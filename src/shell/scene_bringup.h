#pragma once
// The scene services over the engine's own layers: entries of the open PAK
// archives through the file layer, packed sounds through UnPackSFX, pictures
// and sprites through the graphics layer. The session sets the archive
// handles when it opens them and adds the music, pointer and hero calls.
#include "scene/services.h"

struct SceneArchiveHandles {
  int scene = -1;     // ACTION\ archive of the scene (PH)
  int data = -1;      // optional DATA\ archive of the scene, searched after it
  int resource = -1;  // RESOURCE\RESOURCE.PAK
  int global = -1;    // GLOBAL.PAK
};

void SetSceneArchives(const SceneArchiveHandles& handles);

// Services whose load, exists and unpack_sfx calls use the file layer and the
// packed-sound decoder, and whose picture and sprite calls use the graphics
// layer; every other call is left null (its default).
SceneServices EngineSceneServices();
