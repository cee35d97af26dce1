// The two bitmap fonts: loading from a font image with every index entry checked.
#include <string>
#include <vector>

#include "graphics/text.h"
#include "graphics/text_local.h"
#include "platform/bytes.h"

namespace {

// Per-process: the loaded font images; LoadFont is their only writer.
struct Fonts {
  std::vector<uint8_t> image[kFontCount];
};

Fonts& LoadedFonts() {
  // Per-process: loaded once at start-up.
  static Fonts fonts;
  return fonts;
}

int Slot(int font) { return font == 0 ? 0 : 1; }

struct IndexEntry {
  uint32_t offset;
  int width;
  int height;
};

IndexEntry ReadEntry(const std::vector<uint8_t>& f, int c) {
  const uint8_t* e = f.data() + c * kFontIndexEntryBytes;
  return {LoadLe16(e), e[2], e[3]};
}

bool Refuse(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// Every glyph must lie inside the image (after the index when it has pixels).
bool CheckIndex(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() < static_cast<size_t>(kFontIndexBytes))
    return Refuse(error, "font: " + std::to_string(bytes.size()) +
                             " bytes, shorter than its 1024-byte index");
  for (int c = 0; c < kFontGlyphs; ++c) {
    const uint8_t* e = bytes.data() + c * kFontIndexEntryBytes;
    size_t offset = LoadLe16(e);
    size_t size = static_cast<size_t>(e[2]) * e[3];
    if (size == 0) continue;
    if (offset < static_cast<size_t>(kFontIndexBytes) || offset + size > bytes.size())
      return Refuse(error, "font: glyph " + std::to_string(c) + " (" + std::to_string(e[2]) +
                               " x " + std::to_string(e[3]) + " at offset " +
                               std::to_string(offset) + ") lies outside the font's " +
                               std::to_string(bytes.size()) + " bytes");
  }
  return true;
}

}  // namespace

int LoadFont(int font, std::span<const uint8_t> bytes, std::string* error) {
  if (!CheckIndex(bytes, error)) return -1;
  LoadedFonts().image[Slot(font)].assign(bytes.begin(), bytes.end());
  return 0;
}

void UnloadFonts() {
  for (auto& image : LoadedFonts().image) image.clear();
}

bool FontLoaded(int font) { return !LoadedFonts().image[Slot(font)].empty(); }

Glyph FontGlyph(int font, uint8_t c) {
  const std::vector<uint8_t>& f = LoadedFonts().image[Slot(font)];
  if (f.empty()) return {};
  IndexEntry e = ReadEntry(f, c);
  if (e.width == 0 || e.height == 0) return {nullptr, e.width, 0};
  return {f.data() + e.offset, e.width, e.height};
}

int GlyphWidth(int font, uint8_t c) { return FontGlyph(font, c).width; }
int GlyphHeight(int font, uint8_t c) { return FontGlyph(font, c).height; }
