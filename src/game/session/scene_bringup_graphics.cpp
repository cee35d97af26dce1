// The scene services over the graphics layer: type 8 and -8 element pictures
// expanded by the packed-picture decoder, element sprites on the sprite list.
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "game/session/scene_bringup.h"

namespace {

// Type 8 files are packed 8-bit pictures; the element keeps them expanded.
void ExpandPicture(const Bytes& file, Bytes& out) {
  if (UnpackPBM(file.data(), file.size(), out.data(), out.size()) == kUnpackBadHeader) out.assign(out.size(), 0);
}

int16_t NewSprite(const uint8_t* picture, int order, float factor, int clip_w, int clip_h) {
  return static_cast<int16_t>(AddSprite(picture, order, factor, 0, 0, clip_w, clip_h, 0));
}

void DeleteSprite(int16_t sprite) { DelSprite(sprite); }

}  // namespace

void AddGraphicsServices(SceneServices& services) {
  services.convert_picture = &ExpandPicture;
  services.new_sprite = &NewSprite;
  services.delete_sprite = &DeleteSprite;
}
