// rdkit font: renders the game's two bitmap fonts from a TrueType font.
//
//   rdkit font build FONT.ttf OUTDIR   writes OUTDIR/FONT0.FNT (large) and FONT1.FNT (small)
//   rdkit font info FILE               prints the glyph sizes of a font file
//
// Every byte value of the Mazovia code page gets a glyph: fill pixels (2) with
// a one-pixel outline (1) around them. Capitals are forced to fixed widths
// (10 pixels; "I" 8; "M", "N", "W", "X", "Z" 11) by fitting each one's
// horizontal size; other glyphs are as wide as their ink plus the outline.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "command.h"
#include "file_io.h"
#include "graphics/text.h"
#include "platform/codepage.h"
#include "platform/bytes.h"

namespace rdkit {
namespace {

// The shape of one font. Rows: `top` blank rows, then the capitals' outline
// and fill down to `capRows`; the baseline lies under row baseRow.
struct FontShape {
  const char* file;
  int top;      // blank rows above the capitals
  int capRows;  // rows of a capital's glyph, blank rows included
  int maxRows;  // no glyph is taller
  int spaceWidth;
};
constexpr FontShape kLarge{"FONT0.FNT", 3, 19, 28, 5};
constexpr FontShape kSmall{"FONT1.FNT", 2, 12, 16, 4};

int CapitalWidth(int byte) {
  switch (byte) {
    case 'I': return 8;
    case 'M': case 'N': case 'W': case 'X': case 'Z': return 11;
  }
  return 10;
}

bool IsCapital(int byte) { return byte >= 'A' && byte <= 'Z'; }

// Fill pixels of one glyph: ink columns and rows relative to the baseline.
struct Ink {
  int width = 0, height = 0;
  int top = 0;  // rows of ink above the baseline
  std::vector<uint8_t> on;
};

class Renderer {
 public:
  explicit Renderer(const std::string& path) {
    if (FT_Init_FreeType(&lib_)) throw ToolError("freetype: cannot start");
    if (FT_New_Face(lib_, path.c_str(), 0, &face_)) {
      FT_Done_FreeType(lib_);  // the destructor does not run for a throwing constructor
      throw ToolError(path + ": not a font FreeType can read");
    }
    if (!FT_IS_SCALABLE(face_)) {  // fixed bitmaps cannot be fitted to the widths the fonts need
      FT_Done_Face(face_);
      FT_Done_FreeType(lib_);
      throw ToolError(path + ": not a scalable font (only fixed bitmap sizes)");
    }
  }
  ~Renderer() {
    FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
  }
  bool Has(char32_t u) const { return u && FT_Get_Char_Index(face_, u) != 0; }
  int CapHeightUnits() {
    FT_Set_Char_Size(face_, 0, 64 * 64, 72, 72);
    Ink h = Render(U'H', 64.0, 64.0);
    return h.top;  // in 1/64 of the em at 64 pixels
  }
  // Renders at the given horizontal and vertical pixel sizes (ppem).
  Ink Render(char32_t u, double ppemX, double ppemY) {
    FT_Set_Char_Size(face_, static_cast<FT_F26Dot6>(ppemX * 64), static_cast<FT_F26Dot6>(ppemY * 64),
                     72, 72);
    Ink ink;
    // Outlines only: an embedded bitmap may hold one bit per pixel.
    if (FT_Load_Char(face_, u, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return ink;
    const FT_Bitmap& b = face_->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.pitch < 0) return ink;  // a byte per pixel, rows down
    // Crop to the pixels that are at least half covered.
    int x0 = b.width, x1 = -1, y0 = b.rows, y1 = -1;
    for (unsigned r = 0; r < b.rows; ++r)
      for (unsigned c = 0; c < b.width; ++c)
        if (b.buffer[r * b.pitch + c] >= 128) {
          x0 = std::min<int>(x0, c), x1 = std::max<int>(x1, c);
          y0 = std::min<int>(y0, r), y1 = std::max<int>(y1, r);
        }
    if (x1 < 0) return ink;
    ink.width = x1 - x0 + 1;
    ink.height = y1 - y0 + 1;
    ink.top = face_->glyph->bitmap_top - y0;
    ink.on.resize(static_cast<size_t>(ink.width) * ink.height);
    for (int r = 0; r < ink.height; ++r)
      for (int c = 0; c < ink.width; ++c)
        ink.on[r * ink.width + c] = b.buffer[(y0 + r) * b.pitch + x0 + c] >= 128;
    return ink;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

struct Cell {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// Places the ink in a cell: one column of margin on each side, the baseline
// under the capitals' last fill row. Ink above the room for accents is
// squeezed into it; ink below the tallest allowed glyph is cut.
Cell Place(const Ink& ink, int width, const FontShape& shape) {
  int baseRow = shape.capRows - 2;          // last fill row of a capital
  int capFillTop = shape.top + 1;           // first fill row of a capital
  std::map<int, std::vector<uint8_t>> rows;  // cell row -> fill flags
  int firstRow = baseRow + 1 - ink.top;
  int lowest = 1;
  for (int r = 0; r < ink.height; ++r) {
    int row = firstRow + r;
    if (firstRow < 1 && row < capFillTop - 1) {
      // Squeeze rows [firstRow, capFillTop - 2] into [1, capFillTop - 2].
      int span = capFillTop - 1 - firstRow, room = capFillTop - 2;
      row = room <= 0 ? 1 : 1 + (row - firstRow) * room / span;
    }
    if (row > shape.maxRows - 2) break;
    auto& line = rows[row];
    line.resize(width);
    int off = (width - ink.width) / 2;
    for (int c = 0; c < ink.width; ++c)
      if (ink.on[r * ink.width + c] && c + off >= 1 && c + off < width - 1) line[c + off] = 1;
    lowest = std::max(lowest, row);
  }
  Cell cell;
  cell.width = width;
  cell.height = std::clamp(std::max(shape.capRows, lowest + 2), 0, shape.maxRows);
  cell.pixels.assign(static_cast<size_t>(width) * cell.height, 0);
  for (auto& [row, line] : rows)
    for (int c = 0; c < width; ++c)
      if (line[c]) cell.pixels[row * width + c] = 2;
  // The outline: every empty pixel next to a fill pixel (8 neighbours).
  auto fill = [&](int r, int c) {
    return r >= 0 && r < cell.height && c >= 0 && c < width && cell.pixels[r * width + c] == 2;
  };
  for (int r = 0; r < cell.height; ++r)
    for (int c = 0; c < width; ++c) {
      if (cell.pixels[r * width + c]) continue;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if (fill(r + dr, c + dc)) cell.pixels[r * width + c] = 1;
    }
  return cell;
}

// A capital rendered at the horizontal size that makes its ink exactly the
// width the font wants (the nearest size to the base that does).
Ink FitWidth(Renderer& ft, char32_t u, int inkWidth, double baseX, double ppemY) {
  Ink best = ft.Render(u, baseX, ppemY);
  for (int i = 0; i <= 60 && best.width != inkWidth; ++i) {
    for (double sign : {-1.0, 1.0}) {
      Ink tried = ft.Render(u, baseX * (1.0 + sign * 0.01 * i), ppemY);
      if (tried.width == inkWidth) return tried;
    }
  }
  return best;
}

// Capitals keep to the capital rows: one that reaches below the baseline
// ("J", "Q") is drawn a little lower in size so that it fits, top-aligned.
Ink FitCapital(Renderer& ft, char32_t u, int inkWidth, double baseX, double ppemY, int capFill) {
  Ink ink = FitWidth(ft, u, inkWidth, baseX, ppemY);
  for (double y = ppemY; ink.height > capFill && y > ppemY / 2; y *= 0.97)
    ink = FitWidth(ft, u, inkWidth, baseX, y);
  ink.top = capFill;
  return ink;
}

std::vector<uint8_t> BuildFont(Renderer& ft, const FontShape& shape) {
  int capFill = shape.capRows - shape.top - 2;
  double ppemY = capFill * 64.0 / ft.CapHeightUnits();
  // Horizontal size: the base at which "H" has the standard capital width.
  double baseX = ppemY;
  for (int i = 0; i < 40 && ft.Render(U'H', baseX, ppemY).width != 8; ++i)
    baseX *= ft.Render(U'H', baseX, ppemY).width < 8 ? 1.03 : 0.97;

  std::vector<Cell> cells(256);
  for (int b = 0; b < 256; ++b) {
    char32_t u = MazoviaToUnicode(static_cast<uint8_t>(b));
    Ink ink;
    int width = shape.spaceWidth;
    if (ft.Has(u) && u != U' ' && u != 0xA0) {
      if (IsCapital(b)) {
        width = CapitalWidth(b);
        ink = FitCapital(ft, u, width - 2, baseX, ppemY, capFill);
      } else {
        ink = ft.Render(u, baseX, ppemY);
        if (ink.width) width = ink.width + 2;
      }
    }
    cells[b] = Place(ink, std::min(width, 255), shape);
  }
  // Index, then the pixels; identical cells (the blank ones) share their bytes.
  std::vector<uint8_t> out(kFontIndexBytes);
  std::map<std::vector<uint8_t>, size_t> shared;
  for (int b = 0; b < 256; ++b) {
    const Cell& c = cells[b];
    auto [it, added] = shared.try_emplace(c.pixels, out.size());
    if (added) out.insert(out.end(), c.pixels.begin(), c.pixels.end());
    if (it->second > 0xFFFF)
      throw ToolError(std::string(shape.file) + ": glyphs pass the 64 KB the index can address");
    StoreLe16(out.data() + b * 4, static_cast<uint16_t>(it->second));
    out[b * 4 + 2] = static_cast<uint8_t>(c.width);
    out[b * 4 + 3] = static_cast<uint8_t>(c.height);
  }
  return out;
}

void Build(const std::string& ttf, const std::string& outDir) {
  Renderer ft(ttf);
  // Both sizes are set from the ink height of "H" (BuildFont divides by it).
  if (ft.CapHeightUnits() <= 0) throw ToolError(ttf + ": has no capital H to measure the sizes by");
  for (const FontShape& shape : {kLarge, kSmall}) {
    std::vector<uint8_t> bytes = BuildFont(ft, shape);
    std::string error;
    if (LoadFont(0, bytes, &error) != 0) throw ToolError(std::string(shape.file) + ": " + error);
    WriteFileReplacing(std::filesystem::path(outDir) / shape.file, bytes);
  }
  UnloadFonts();
}

void Info(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw ToolError(path + ": cannot open");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string error;
  if (LoadFont(0, bytes, &error) != 0) throw ToolError(path + ": " + error);
  int tallest = 0;
  for (int b = 0; b < 256; ++b) tallest = std::max(tallest, GlyphHeight(0, static_cast<uint8_t>(b)));
  std::printf("%s: font, %zu bytes, capitals %d x %d, tallest glyph %d rows\n", path.c_str(),
              bytes.size(), GlyphWidth(0, 'A'), GlyphHeight(0, 'A'), tallest);
  UnloadFonts();
}

void AddFontCommands(CLI::App& app) {
  CLI::App* font = app.add_subcommand("font", "the game's two bitmap fonts");
  font->require_subcommand(1);
  auto* build = font->add_subcommand("build", "render FONT0.FNT (large) and FONT1.FNT (small)");
  static std::string ttf, outDir, infoPath;
  build->add_option("ttf", ttf, "TrueType font to render")->required()->check(CLI::ExistingFile);
  build->add_option("outdir", outDir, "folder for the two font files")->required()->check(
      CLI::ExistingDirectory);
  build->callback([] { Build(ttf, outDir); });
  auto* info = font->add_subcommand("info", "glyph sizes of a font file");
  info->add_option("file", infoPath, "font file")->required();
  info->callback([] { Info(infoPath); });
}

}  // namespace

RDKIT_COMMAND(AddFontCommands);

}  // namespace rdkit
