// Reducing a picture to an 8-bit image of at most 127 colours plus the
// transparent colour: exact when the picture has no more colours than that,
// otherwise through libimagequant.
#include <libimagequant.h>

#include <map>
#include <memory>

#include "command.h"
#include "graphics/image.h"
#include "graphics/limits.h"
#include "image_tool.h"
#include "platform/bytes.h"

namespace rdkit {

namespace {

constexpr int kOpaqueColours = kPaletteColours - 1;  // colour 0 is the transparent one

// An 8-bit image of the given size with every byte 0 (all transparent).
std::vector<uint8_t> EmptyImage8(int w, int h) {
  std::vector<uint8_t> img(Image8Bytes(w, h), 0);
  StoreLe16(img.data(), static_cast<uint16_t>(w)), StoreLe16(img.data() + 2, static_cast<uint16_t>(h));
  return img;
}

void SetColour(std::vector<uint8_t>& img, int index, uint16_t c) {
  StoreLe16(img.data() + kRawHeaderBytes + 2 * index, c);
}

// The picture's colours given one palette entry each, or false when there are too many.
bool ExactPalette(const std::vector<uint16_t>& colours, int w, int h, std::vector<uint8_t>& img) {
  std::map<uint16_t, int> index;
  img = EmptyImage8(w, h);
  uint8_t* pixels = Image8Pixels(img.data());
  for (size_t i = 0; i < colours.size(); ++i) {
    if (colours[i] == 0) continue;
    auto [it, added] = index.emplace(colours[i], static_cast<int>(index.size()) + 1);
    if (added) {
      if (it->second > kOpaqueColours) return false;
      SetColour(img, it->second, colours[i]);
    }
    pixels[i] = static_cast<uint8_t>(2 * it->second);
  }
  return true;
}

struct LiqDeleter {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// Quantises to at most `maxColours` palette entries (the transparent one included).
std::vector<uint8_t> Quantise(const std::string& path, const RgbaPicture& picture, bool dither, int maxColours) {
  // Hard transparency: drawn pixels become fully opaque, the others fully transparent.
  std::vector<uint8_t> rgba = picture.rgba;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    if (rgba[i + 3] < kOpaqueAlpha) rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 0;
    else rgba[i + 3] = 255;
  }
  std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
  if (!attr || liq_set_max_colors(attr.get(), maxColours) != LIQ_OK) throw ToolError(path + ": cannot set up the quantiser");
  std::unique_ptr<liq_image, LiqDeleter> image(
      liq_image_create_rgba(attr.get(), rgba.data(), picture.width, picture.height, 0));
  liq_result* raw = nullptr;
  if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
    throw ToolError(path + ": cannot reduce the picture's colours");
  std::unique_ptr<liq_result, LiqDeleter> result(raw);
  liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);
  std::vector<uint8_t> remapped(static_cast<size_t>(picture.width) * picture.height);
  if (liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size()) != LIQ_OK)
    throw ToolError(path + ": cannot remap the picture to its palette");
  const liq_palette* palette = liq_get_palette(result.get());
  std::vector<uint8_t> img = EmptyImage8(picture.width, picture.height);
  uint8_t slot[256] = {};
  int used = 0;
  for (unsigned k = 0; k < palette->count; ++k) {
    const liq_color& e = palette->entries[k];
    const uint8_t px[4] = {e.r, e.g, e.b, e.a};
    const uint16_t c = GameColour(px);
    if (c == 0) continue;  // the transparent entry maps to colour 0
    if (++used > kOpaqueColours) return {};
    slot[k] = static_cast<uint8_t>(used);
    SetColour(img, used, c);
  }
  uint8_t* pixels = Image8Pixels(img.data());
  for (size_t i = 0; i < remapped.size(); ++i) pixels[i] = static_cast<uint8_t>(2 * slot[remapped[i]]);
  return img;
}

}  // namespace

std::vector<uint8_t> PaletteImage(const std::string& path, const RgbaPicture& picture, bool dither) {
  std::vector<uint8_t> img;
  if (ExactPalette(GameColours(picture), picture.width, picture.height, img)) return img;
  // The quantiser keeps one entry for transparency when the picture has any,
  // so ask for one more; should it still give too many, ask for fewer.
  for (int maxColours = kPaletteColours; maxColours >= 2; --maxColours) {
    img = Quantise(path, picture, dither, maxColours);
    if (!img.empty()) return img;
  }
  throw ToolError(path + ": cannot reduce the picture to 127 colours");
}

}  // namespace rdkit
