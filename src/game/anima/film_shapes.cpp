// Window shapes of shaped film boxes: the "CM" margin files, the "IM"
// border pictures, and cutting a picture's corners.
#include <algorithm>
#include <cmath>

#include "game/anima/film.h"
#include "game/talk/talk_local.h"
#include "game/anima/film.h"
#include "game/talk/talk_local.h"
#include "platform/bytes.h"

namespace {

// A slot whose width is 0 counts as not installed; GetFilmShape fills it on first use.
std::array<FilmShape, kFilmShapes> shapes;  // per process: prepared at start-up

}  // namespace

// Exact match only: width 260 gives shape 2, while 250 gives -1 and the box stays plain.
int FilmShapeOf(int width) {
  for (int k = 0; k < kFilmShapes; ++k)
    if (kFilmShapeWidths[static_cast<size_t>(k)] == width) return k;
  return -1;
}

// The header is "CM", the width at byte 2 and the row count at byte 4, all checked before `shape`
// is touched, so a failed parse leaves it as it was; bytes past the margins are ignored.
bool ParseFilmShape(std::span<const uint8_t> bytes, FilmShape& shape, std::string& error) {
  if (bytes.size() < kFilmShapeHeaderBytes || bytes[0] != 'C' || bytes[1] != 'M') {
    error = "not a window shape (no \"CM\" header)";
    return false;
  }
  int width = LoadLe16(bytes.data() + 2), rows = LoadLe16(bytes.data() + 4);
  if (width <= 0 || width > kSurfaceWidth) {
    error = "window shape width " + std::to_string(width) + " out of range";
    return false;
  }
  if (bytes.size() < static_cast<size_t>(kFilmShapeHeaderBytes + rows)) {
    error = "window shape holds fewer margins than its " + std::to_string(rows) + " rows";
    return false;
  }
  shape.width = width;
  shape.margin.assign(bytes.begin() + kFilmShapeHeaderBytes, bytes.begin() + kFilmShapeHeaderBytes + rows);
  // The margin is clamped to half the width, so a width of 220 turns a margin of 150 into 110.
  for (uint8_t& m : shape.margin) m = static_cast<uint8_t>(std::min<int>(m, width / 2));
  return true;
}

// The row count written is the radius. Shape 0 has width 220 and radius 27: row 0 has dy 26.5,
// inside about 5.17 and margin 22, while row 26 has dy 0.5 and margin 0.
std::vector<uint8_t> MakeFilmShapeFile(int shape) {
  int width = kFilmShapeWidths[static_cast<size_t>(std::clamp(shape, 0, kFilmShapes - 1))];
  int radius = width / 8;
  std::vector<uint8_t> out = {'C', 'M'};
  PutLe16(out, static_cast<uint16_t>(width));
  PutLe16(out, static_cast<uint16_t>(radius));
  for (int row = 0; row < radius; ++row) {
    double dy = radius - row - 0.5;
    double inside = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    out.push_back(static_cast<uint8_t>(std::lround(radius - inside)));
  }
  return out;
}

// The output is the raw picture as little-endian u16 values, its width and height words first.
std::vector<uint8_t> MakeFilmBorderFile(int shape, int height) {
  int width = kFilmShapeWidths[static_cast<size_t>(std::clamp(shape, 0, kFilmShapes - 1))];
  int w = width + 2 * kFilmBorderExtra, h = std::max(1, height) + 2 * kFilmBorderExtra;
  std::vector<uint16_t> raw = talk_internal::MakeRaw(w, h);
  talk_internal::FillRaw(raw, 0, 0, w, h, 0x8410);
  talk_internal::DrawPanelFrame(raw);
  // Shaded by 1.5: every channel divided by 1.5.
  for (size_t i = 2; i < raw.size(); ++i) {
    int r = (raw[i] >> 11) & 31, g = (raw[i] >> 5) & 63, b = raw[i] & 31;
    raw[i] = static_cast<uint16_t>(((r * 2 / 3) << 11) | ((g * 2 / 3) << 5) | std::max(1, b * 2 / 3));
  }
  FilmShape rounded;
  std::string error;
  std::vector<uint8_t> cm = MakeFilmShapeFile(shape);
  ParseFilmShape(cm, rounded, error);
  // The margins keep the radius of the box's own width, not of the wider border.
  rounded.width = w;
  CutFilmCorners(raw, rounded);
  std::vector<uint8_t> out;
  for (uint16_t v : raw) PutLe16(out, v);
  return out;
}

void SetFilmShape(int shape, FilmShape value) {
  if (shape >= 0 && shape < kFilmShapes) shapes[static_cast<size_t>(shape)] = std::move(value);
}

// Out-of-range shapes are clamped to 0 .. 6. The reference points into the per-process table, so a
// later SetFilmShape changes what it reads.
const FilmShape& GetFilmShape(int shape) {
  int k = std::clamp(shape, 0, kFilmShapes - 1);
  FilmShape& s = shapes[static_cast<size_t>(k)];
  if (s.width == 0) {  // none installed: the shape the toolkit writes, without a border
    std::string error;
    ParseFilmShape(MakeFilmShapeFile(k), s, error);
  }
  return s;
}

// The picture must hold w x h pixels after its two header words. Only h / 2 rows are cut, so with
// h = 5 rows 0 and 4 and rows 1 and 3 lose their ends, while the middle row 2 is kept whole.
void CutFilmCorners(std::vector<uint16_t>& picture, const FilmShape& shape) {
  if (picture.size() < 2) return;
  int w = picture[0], h = picture[1];
  int rows = std::min<int>(static_cast<int>(shape.margin.size()), h / 2);
  for (int r = 0; r < rows; ++r) {
    int m = std::min<int>(shape.margin[static_cast<size_t>(r)], w / 2);
    for (int row : {r, h - 1 - r}) {
      uint16_t* line = picture.data() + 2 + static_cast<size_t>(row) * w;
      std::fill(line, line + m, 0);
      std::fill(line + w - m, line + w, 0);
    }
  }
}
