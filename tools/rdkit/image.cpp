// rdkit image: converts PNG files to the game's picture formats and back, and
// describes picture files.
//
//   rdkit image to-bm IN.png OUT.BM              raw 5-6-5 picture
//   rdkit image to-pbm IN.png OUT.PBM [--dither] [--unpacked]
//   rdkit image to-png IN OUT.png                any game picture to PNG
//   rdkit image info FILE                        format, size, colour count
#include <cstdio>
#include <set>

#include "command.h"
#include "graphics/image.h"
#include "toolkit/picture_formats.h"
#include "graphics/screenshot.h"
#include "file_io.h"
#include "image_tool.h"

namespace rdkit {

namespace {

// The PNG goes through RawPictureBytes: a u16 width, a u16 height, then one 5-6-5 colour per
// pixel, where pixels with alpha below 128 become 0x0000.
void ToBm(const std::string& in, const std::string& out) { WriteFileReplacing(out, RawPictureBytes(ReadPng(in))); }

// PaletteImage either keeps the picture's exact colours or quantises them to at most 127.
// --unpacked writes that 8-bit image as it is; otherwise PackPBM packs it before writing.
void ToPbm(const std::string& in, const std::string& out, bool dither, bool unpacked) {
  const RgbaPicture picture = ReadPng(in);
  const std::vector<uint8_t> img8 = PaletteImage(in, picture, dither);
  WriteFileReplacing(out, unpacked ? img8 : PackPBM(img8));
}

// Loads a game picture file as a raw image; ToolError naming the file.
std::vector<uint16_t> LoadGamePicture(const std::string& path, PictureFormat& format) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  std::vector<uint16_t> raw;
  std::string error;
  // LoadAnyPicture finds the picture's format itself and reports it through `format`. Its error
  // text is prefixed with the path so the message names the file.
  if (!LoadAnyPicture(bytes, path, raw, format, error)) throw ToolError(path + ": " + error);
  return raw;
}

// The raw image keeps its width and height in its first two u16 words, and ImagePixels, ImageWidth
// and ImageHeight read them from there.
void ToPng(const std::string& in, const std::string& out) {
  PictureFormat format;
  const std::vector<uint16_t> raw = LoadGamePicture(in, format);
  PngPixels picture;
  picture.pixels = ImagePixels(raw.data());
  // The pitch equals the width because a raw image's rows follow one another with no padding.
  picture.width = picture.pitch = ImageWidth(raw.data());
  picture.height = ImageHeight(raw.data());
  // Colour 0x0000 is the game's transparent colour, so those pixels get alpha 0 in the PNG.
  picture.zeroTransparent = true;
  std::string error;
  if (!WritePng(out, picture, error)) throw ToolError(error);
}

const char* FormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::kRaw: return "raw 16-bit (BM)";
    case PictureFormat::kImage8: return "8-bit with palette";
    case PictureFormat::kPacked8: return "packed 8-bit (PBM)";
    default: return "unknown";
  }
}

// The loop starts at index 2 so that it skips the width and height words. Each 0x0000 pixel counts
// as transparent, and every other value goes into a set of distinct colours. For example, a 2 x 1
// picture holding 0x0000 and 0xF800 prints colours: 1 and transparent pixels: 1.
void Info(const std::string& path) {
  PictureFormat format;
  const std::vector<uint16_t> raw = LoadGamePicture(path, format);
  std::set<uint16_t> colours;
  size_t transparent = 0;
  for (size_t i = 2; i < raw.size(); ++i) {
    if (raw[i] == 0) ++transparent;
    else colours.insert(raw[i]);
  }
  std::printf("%s\nformat: %s\nsize: %d x %d\ncolours: %zu\ntransparent pixels: %zu\n", path.c_str(),
              FormatName(format), ImageWidth(raw.data()), ImageHeight(raw.data()), colours.size(), transparent);
}

// All four subcommands bind into one Args. This works because require_subcommand(1) lets only one
// of them run per call.
void AddImageCommands(CLI::App& app) {
  CLI::App* image = app.add_subcommand("image", "convert pictures between PNG and the game's formats");
  image->require_subcommand(1);

  struct Args {
    std::string in, out;
    bool dither = false, unpacked = false;
  };
  // The callbacks run later, during app.parse in main, so the shared_ptr copies in each lambda
  // keep Args alive after this function has returned.
  auto args = std::make_shared<Args>();

  CLI::App* bm = image->add_subcommand("to-bm", "PNG to a raw 5-6-5 picture (alpha below 128 is transparent)");
  bm->add_option("IN", args->in, "PNG file")->required();
  bm->add_option("OUT", args->out, "raw picture to write")->required();
  bm->callback([args] { ToBm(args->in, args->out); });

  CLI::App* pbm = image->add_subcommand("to-pbm", "PNG to a packed 8-bit picture of at most 127 colours");
  pbm->add_option("IN", args->in, "PNG file")->required();
  pbm->add_option("OUT", args->out, "picture to write")->required();
  pbm->add_flag("--dither", args->dither, "dither when the colours must be reduced");
  pbm->add_flag("--unpacked", args->unpacked, "write the unpacked 8-bit form");
  pbm->callback([args] { ToPbm(args->in, args->out, args->dither, args->unpacked); });

  CLI::App* png = image->add_subcommand("to-png", "any game picture to PNG (transparent pixels get alpha 0)");
  png->add_option("IN", args->in, "game picture")->required();
  png->add_option("OUT", args->out, "PNG file to write")->required();
  png->callback([args] { ToPng(args->in, args->out); });

  CLI::App* info = image->add_subcommand("info", "format, size and colour count of a game picture");
  info->add_option("FILE", args->in, "game picture")->required();
  info->callback([args] { Info(args->in); });
}

}  // namespace

// This adds AddImageCommands to the list that RegisterCommand fills before main runs; main then
// calls each adder on the root App.
RDKIT_COMMAND(AddImageCommands);

}  // namespace rdkit
