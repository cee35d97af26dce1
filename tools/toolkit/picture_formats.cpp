/*
 * Reads the game's picture files and packs 8-bit images. DetectPictureFormat reads the width and
 * height from the first two little-endian words and checks the file's length against the raw and
 * 8-bit sizes for those dimensions; it also runs a validity check for the packed form, and a
 * file-name extension breaks ties. LoadAnyPicture loads the detected format; the raw format is
 * returned as it is, and the 8-bit and packed forms are expanded into a raw image through the
 * image's own palette. PackPBM does the reverse of the packed loader by run-length coding the
 * pixel bytes of an 8-bit image.
 */
#include "toolkit/picture_formats.h"

#include <algorithm>

#include "graphics/image.h"
#include "platform/ascii.h"
#include "platform/bytes.h"

namespace {

// The extension counts only when the last dot comes after the last slash or backslash. So
// "a/b.pbm" gives "PBM", while "dir.v/FILE" and "FILE" both give "".
std::string UpperExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return AsciiUpperCopy(std::string_view(name).substr(dot + 1));
}

// Converts an 8-bit image (already checked) to a raw image through its palette.
void Image8ToRaw(const std::vector<uint8_t>& img8, std::vector<uint16_t>& out) {
  const int w = Image8Width(img8.data()), h = Image8Height(img8.data());
  // A raw image is two words, width and height, followed by one 5-6-5 colour per pixel.
  out.assign(2 + static_cast<size_t>(w) * h, 0);
  out[0] = static_cast<uint16_t>(w);
  out[1] = static_cast<uint16_t>(h);
  const uint8_t* p = Image8Pixels(img8.data());
  // Pixel bytes are even, so halving one gives the palette index. For example, a byte of 6 reads
  // colour 3.
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) out[2 + i] = Image8Colour(img8.data(), p[i] >> 1);
}

}  // namespace

PictureFormat DetectPictureFormat(std::span<const uint8_t> bytes, const std::string& nameHint) {
  // At least the header is needed to read the width at offset 0 and the height at offset 2.
  if (bytes.size() < static_cast<size_t>(kRawHeaderBytes)) return PictureFormat::kUnknown;
  const int w = LoadLe16(bytes.data()), h = LoadLe16(bytes.data() + 2);
  if (w == 0 || h == 0) return PictureFormat::kUnknown;
  std::string ignored;
  const bool raw = bytes.size() == RawImageBytes(w, h);
  const bool image8 = bytes.size() == Image8Bytes(w, h);
  // The packed check runs every time, and its error text is thrown away.
  const bool packed = CheckPackedImage(bytes, ignored);
  const std::string ext = UpperExtension(nameHint);
  // A .PBM name with valid packed content wins over a size match. Otherwise a raw size match comes
  // first, then the 8-bit size, then the packed form.
  if (ext == "PBM" && packed) return PictureFormat::kPacked8;
  if (ext == "BM" && raw) return PictureFormat::kRaw;
  if (raw) return PictureFormat::kRaw;
  if (image8) return PictureFormat::kImage8;
  if (packed) return PictureFormat::kPacked8;
  return PictureFormat::kUnknown;
}

bool LoadAnyPicture(std::span<const uint8_t> bytes, const std::string& nameHint, std::vector<uint16_t>& out,
                    PictureFormat& format, std::string& error) {
  format = DetectPictureFormat(bytes, nameHint);
  std::vector<uint8_t> img8;
  // The raw case returns directly. Both 8-bit cases fall through to the palette conversion below.
  // `format` is set even when loading fails.
  switch (format) {
    case PictureFormat::kRaw:
      return LoadRawImage(bytes, out, error);
    case PictureFormat::kImage8:
      if (!LoadImage8(bytes, img8, error)) return false;
      break;
    case PictureFormat::kPacked8:
      if (!LoadPackedImage(bytes, img8, error)) return false;
      break;
    case PictureFormat::kUnknown:
      error = "not a picture of the game (raw, 8-bit or packed 8-bit)";
      return false;
  }
  Image8ToRaw(img8, out);
  return true;
}

std::vector<uint8_t> PackPBM(std::span<const uint8_t> image8) {
  // Input shorter than the header gives an empty result.
  if (image8.size() < static_cast<size_t>(kImage8HeaderBytes)) return {};
  // Only pixel bytes that are actually present get packed, so truncated input still packs what it
  // has.
  const size_t count = std::min(image8.size() - kImage8HeaderBytes,
                                static_cast<size_t>(Image8Width(image8.data())) * Image8Height(image8.data()));
  std::vector<uint8_t> out(image8.begin(), image8.begin() + kImage8HeaderBytes);
  const uint8_t* p = image8.data() + kImage8HeaderBytes;
  constexpr size_t kLongestRun = 255;
  constexpr size_t kShortestRun = 3;  // two literals cost as much as a run
  for (size_t i = 0; i < count;) {
    // The low bit is cleared before comparing, so odd bytes join the run of the even colour below
    // them.
    const uint8_t v = p[i] & 0xFE;
    size_t n = 1;
    while (i + n < count && n < kLongestRun && (p[i + n] & 0xFE) == v) ++n;
    // A run is written as an odd byte (colour + 1) followed by a length, which is capped at 255 so
    // it fits in one byte. Literals stay even, which lets the low bit tell the two apart. For
    // example, five 6s become 7, 5, while two 6s stay 6, 6.
    if (n >= kShortestRun) {
      out.push_back(static_cast<uint8_t>(v + 1));
      out.push_back(static_cast<uint8_t>(n));
    } else {
      out.insert(out.end(), n, v);
    }
    i += n;
  }
  return out;
}

