#include "shell/graphics_services.h"

// The graphics layer's picture decoders and sprite list are joined to the
// scene services here; until they are part of the build the defaults stay.
#if __has_include("graphics/sprite.h") && __has_include("graphics/image.h")
#include "graphics/image.h"
#include "graphics/sprite.h"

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

bool GraphicsServicesAvailable() { return true; }

#else

void AddGraphicsServices(SceneServices&) {}
bool GraphicsServicesAvailable() { return false; }

#endif
