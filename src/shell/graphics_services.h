#pragma once
// The scene services over the graphics layer: type 8 and -8 element pictures
// expanded by the packed-picture decoder, element sprites on the sprite list.
#include "scene/services.h"

// Fills convert_picture, new_sprite and delete_sprite of `services` when the
// graphics layer is part of the build; leaves them alone otherwise.
void AddGraphicsServices(SceneServices& services);
bool GraphicsServicesAvailable();
