// rdkit game sheet DIR OUT.png: a contact sheet of an installation's session
// pictures (the hero in every view of both wardrobes, standing and turning,
// the cursors on a light and a dark ground, the menubar and a talking face),
// so that one look tells whether they belong to one game.
#include <algorithm>
#include <filesystem>

#include "command.h"
#include "game_tool.h"
#include "graphics/image.h"
#include "toolkit/picture_formats.h"
#include "graphics/screenshot.h"

namespace rdkit::game {
namespace {

namespace fs = std::filesystem;

// Pictures are laid out left to right within this fixed width.
constexpr int kSheetWidth = 1400;
constexpr int kGap = 8;
// The cursor set is shown twice, once on the light and once on the dark ground, so that edges
// meant for either ground show.
constexpr uint16_t kLightGround = 0xCE59, kDarkGround = 0x2104, kMidGround = 0x73AE;

// One band of the sheet: the entries it shows, the ground behind them, and whether the two
// composed faces are added after its pictures.
struct Row {
  std::vector<std::string> names;
  uint16_t ground;
  bool faces = false;  // the talking faces follow the pictures
};

// The face picture with its first eye and mouth frames in place.
struct FaceParts {
  const char* face;
  const char* eyes;
  const char* mouth;
  // The offsets within the face picture at which the first pixel of the eye frame and of the mouth
  // frame goes.
  int eyes_x, eyes_y, mouth_x, mouth_y;
};
constexpr FaceParts kFaces[] = {{"FACER.PBM", "OCRU1.PBM", "USRU3.PBM", 34, 48, 35, 72},
                                {"FACERUW.PBM", "ORUW1.PBM", "URUW3.PBM", 37, 45, 35, 71}};

// Built once on first use. The two cursor rows differ only in their last entry and in their
// ground.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {{"FRON1.PBM", "FRON4.PBM", "PROF1.PBM", "PROF4.PBM", "BACK1.PBM", "SKFR1.PBM", "SKBA1.PBM", "SSFR2.PBM",
        "SSPR2.PBM", "SSSP2.PBM"}, kMidGround},
      {{"FRONW1.PBM", "PROFW4.PBM", "BACKW1.PBM", "SKFRW1.PBM", "SKBAW1.PBM", "STFRW13.PBM", "STPRW13.PBM",
        "OBPL01.PBM", "OBPL02.PBM", "OBPL03.PBM", "OBPL04.PBM"}, kMidGround},
      {{"WSK.BM", "WSK_PLUS.BM", "STRZA_1.BM", "REKA_1.BM", "PIESC_1.BM", "LUPA_1.BM", "STRZA_2.BM", "CD00.BM",
        "CD10.BM", "STDN0001.BM", "SCLF0001.BM", "POCISK.BM"}, kLightGround},
      {{"WSK.BM", "WSK_PLUS.BM", "STRZA_1.BM", "REKA_1.BM", "PIESC_1.BM", "LUPA_1.BM", "STRZA_2.BM", "CD00.BM",
        "CD10.BM", "STDN0001.BM", "SCLF0001.BM", "POCISK2.BM"}, kDarkGround},
      {{"TOPMGR.BM"}, kMidGround, true},
      {{"BELKA.BM", "SH_FR01.PBM", "SHROT01.PBM"}, kMidGround},
  };
  return rows;
}

// A pixel buffer kSheetWidth wide that grows down one row at a time. It keeps a reference to the
// entries, so they must outlive the sheet, as they do in MakeSheet.
class Sheet {
 public:
  explicit Sheet(const Entries& resource) : resource_(resource) {}

  // The picture of an entry as a raw image, or an empty one when it is missing or broken.
  std::vector<uint16_t> Picture(const std::string& name) const {
    auto it = resource_.find(name);
    std::vector<uint16_t> raw;
    PictureFormat format;
    std::string error;
    if (it == resource_.end() || !LoadAnyPicture(it->second, name, raw, format, error)) return {};
    return raw;
  }

  // Pictures are bottom-aligned to the tallest one: with a tallest of 120 and a picture of 80,
  // that picture starts 40 rows lower. The row stops at the first picture that would cross the
  // right edge, and any later, smaller ones are dropped. An empty row still adds a band of 2*kGap
  // rows of ground.
  void AddRow(const std::vector<std::vector<uint16_t>>& pictures, uint16_t ground) {
    int x = kGap, height = 0;
    for (const auto& p : pictures) height = std::max(height, int(ImageHeight(p.data())));
    const int top = height_ + kGap;
    Grow(top + height + kGap, ground);
    for (const auto& p : pictures) {
      if (x + ImageWidth(p.data()) > kSheetWidth) break;
      Paste(p, x, top + height - ImageHeight(p.data()));
      x += ImageWidth(p.data()) + kGap;
    }
  }

  // A pixel value of 0 counts as transparent and leaves the ground showing. Anything past the
  // bottom or the right edge is clipped.
  void Paste(const std::vector<uint16_t>& p, int x, int y) {
    const int w = ImageWidth(p.data()), h = ImageHeight(p.data());
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        if (const uint16_t v = p[2 + size_t(r) * w + c]; v && y + r < height_ && x + c < kSheetWidth)
          pixels_[size_t(y + r) * kSheetWidth + x + c] = v;
  }

  // The pitch equals the width because rows are stored without padding. A write failure surfaces
  // as a ToolError.
  void Save(const std::string& path) const {
    PngPixels png;
    png.pixels = pixels_.data();
    png.width = png.pitch = kSheetWidth;
    png.height = height_;
    std::string error;
    if (!WritePng(path, png, error)) throw ToolError(error);
  }

 private:
  // Existing rows keep their pixels. Only the rows added below the old height are filled with the
  // new ground.
  void Grow(int height, uint16_t ground) {
    pixels_.resize(size_t(height) * kSheetWidth, 0);
    std::fill(pixels_.begin() + ptrdiff_t(height_) * kSheetWidth, pixels_.end(), ground);
    height_ = height;
  }
  const Entries& resource_;
  std::vector<uint16_t> pixels_;
  int height_ = 0;
};

// The eyes and mouth are drawn over a copy of the face, with 0 as transparent and clipping at the
// face's edges. A missing face gives an empty result and is left off the sheet, while a missing
// part is simply not drawn.
std::vector<uint16_t> Face(const Sheet& sheet, const FaceParts& f) {
  std::vector<uint16_t> face = sheet.Picture(f.face);
  if (face.empty()) return face;
  const int w = ImageWidth(face.data()), h = ImageHeight(face.data());
  auto put = [&](const std::vector<uint16_t>& part, int x, int y) {
    if (part.empty()) return;
    for (int r = 0; r < ImageHeight(part.data()); ++r)
      for (int c = 0; c < ImageWidth(part.data()); ++c)
        if (const uint16_t v = part[2 + size_t(r) * ImageWidth(part.data()) + c]; v && x + c < w && y + r < h)
          face[2 + size_t(y + r) * w + x + c] = v;
  };
  put(sheet.Picture(f.eyes), f.eyes_x, f.eyes_y);
  put(sheet.Picture(f.mouth), f.mouth_x, f.mouth_y);
  return face;
}

// Only the resource archive is read, and a failure to read it throws. Entries that are missing or
// broken are skipped without a word.
void MakeSheet(const std::string& dir, const std::string& out) {
  const Entries resource = ReadArchiveEntries((fs::path(dir) / "RESOURCE" / "RESOURCE.PAK").string());
  Sheet sheet(resource);
  for (const Row& row : Rows()) {
    std::vector<std::vector<uint16_t>> pictures;
    for (const std::string& name : row.names)
      if (std::vector<uint16_t> p = sheet.Picture(name); !p.empty()) pictures.push_back(std::move(p));
    if (row.faces)
      for (const FaceParts& f : kFaces)
        if (std::vector<uint16_t> p = Face(sheet, f); !p.empty()) pictures.push_back(std::move(p));
    sheet.AddRow(pictures, row.ground);
  }
  sheet.Save(out);
}

}  // namespace

// Both arguments live in one shared object that the callback keeps alive.
void AddSheetCommand(CLI::App& game) {
  struct Args {
    std::string dir, out;
  };
  auto args = std::make_shared<Args>();
  CLI::App* sheet = game.add_subcommand("sheet", "a contact sheet of the hero, cursors, menubar and faces");
  sheet->add_option("DIR", args->dir, "installation folder")->required();
  sheet->add_option("OUT", args->out, "PNG file to write")->required();
  sheet->callback([args] { MakeSheet(args->dir, args->out); });
}

}  // namespace rdkit::game
