// Commands: shadows cast by pictures of the scene.
#include <algorithm>
#include <vector>

#include "game/script/commands.h"
#include "game/talk/talk_local.h"
#include "graphics/draw.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "scene/scene_files.h"

using namespace actors_internal;

namespace {

// A picture as a raw 16-bit image and the place its top-left corner names.
struct ShadowPicture {
  std::vector<uint16_t> raw;
  int x = 0, y = 0;
};

// An 8-bit element picture through its palette (colour 0 stays transparent).
std::vector<uint16_t> FromImage8(const Bytes& image) {
  if (image.size() < kImage8HeaderBytes) return {};
  int w = Image8Width(image.data()), h = Image8Height(image.data());
  if (w <= 0 || h <= 0 || image.size() < Image8Bytes(w, h)) return {};
  std::vector<uint16_t> raw = talk_internal::MakeRaw(w, h);
  const uint8_t* pixels = Image8Pixels(image.data());
  for (size_t i = 0; i + 2 < raw.size(); ++i) raw[i + 2] = Image8Colour(image.data(), pixels[i] >> 1);
  return raw;
}

// GetDataBm: the picture of the scene element of that name at the element's
// position, else the picture file of that name in the scene archive at (0, 0).
bool GetDataBm(const char* name, ShadowPicture& out) {
  int16_t e = IdxEStr(name);
  if (e >= 0) {
    const Element& el = Scene().element[static_cast<size_t>(e)];
    out.raw = el.type == 8 ? FromImage8(el.image) : talk_internal::DecodePicture(el.image);
    out.x = el.x, out.y = el.y;
  } else if (std::optional<Bytes> file = ChosenSceneFiles().Load(Archive::Scene, name)) {
    out.raw = talk_internal::DecodePicture(*file);
  }
  return out.raw.size() > 2;
}

// ShadowBy: the scene's background is darkened by `level` under every opaque
// pixel of the picture drawn at (x, y); the shadow stays until the scene ends.
void ShadowBy(const std::vector<uint16_t>& picture, int x, int y, int level) {
  Bytes& bg = Scene().background;
  if (bg.size() < kRawHeaderBytes || picture.size() < 2) return;
  auto* back = reinterpret_cast<uint16_t*>(bg.data());
  int bw = back[0], bh = back[1], w = picture[0], h = picture[1];
  if (bg.size() < RawImageBytes(bw, bh)) return;
  level = std::clamp(level, 0, kDarkLevels - 1);
  int x1 = std::max(x, 0), y1 = std::max(y, 0), x2 = std::min(x + w, bw), y2 = std::min(y + h, bh);
  if (x1 >= x2 || y1 >= y2) return;
  for (int row = y1; row < y2; ++row)
    for (int col = x1; col < x2; ++col) {
      uint16_t& c = back[2 + static_cast<size_t>(row) * bw + col];
      if (picture[2 + static_cast<size_t>(row - y) * w + (col - x)]) c = DarkColour(c, level);
    }
  RedrawRect(x1, y1, x2, y2, 1);
}

}  // namespace

void CmdShadowBy(LineContext& c) {
  ShadowPicture picture;
  if (!GetDataBm(c.line.name1, picture)) {
    ReportLine(c, "no element or picture named %s casts a shadow; the line does nothing", c.line.name1);
    return;
  }
  ShadowBy(picture.raw, c.line.par[1] + picture.x, c.line.par[2] + picture.y, c.line.par[3]);
}

void CmdShadowOne(LineContext& c) {
  Play().shadow_one = 1;
  Play().shadow_one_value = c.line.par[1];
}
