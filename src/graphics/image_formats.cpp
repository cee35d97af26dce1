// Loaders of the picture formats from file bytes, with every size checked
// before use, the format guess of the toolkit, and the run-length packer.
#include <cctype>
#include <cstring>

#include "platform/ascii.h"
#include "platform/bytes.h"

#include "graphics/draw_local.h"
#include "graphics/image.h"

namespace {

// Width and height from the first four bytes; false (with the reason) when
// the bytes are too few or a side is 0.
bool ReadSides(std::span<const uint8_t> bytes, size_t headerBytes, int& w, int& h, std::string& error) {
  if (bytes.size() < headerBytes) {
    error = "too short for a picture header (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  w = LoadLe16(bytes.data());
  h = LoadLe16(bytes.data() + 2);
  if (w == 0 || h == 0) {
    error = "picture of width " + std::to_string(w) + " and height " + std::to_string(h);
    return false;
  }
  return true;
}

bool NeedBytes(std::span<const uint8_t> bytes, size_t need, int w, int h, std::string& error) {
  if (bytes.size() >= need) return true;
  error = "header claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels (" +
          std::to_string(need) + " bytes) but the file holds " + std::to_string(bytes.size());
  return false;
}

std::string UpperExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return AsciiUpperCopy(std::string_view(name).substr(dot + 1));
}

const char* UnpackReason(int result) {
  switch (result) {
    case kUnpackShortStream: return "packed stream ends before the picture is complete";
    case kUnpackOverflow: return "packed stream runs past the end of the picture";
    default: return "bad packed picture header";
  }
}

// Converts an 8-bit image (already checked) to a raw image through its palette.
void Image8ToRaw(const std::vector<uint8_t>& img8, std::vector<uint16_t>& out) {
  const int w = Image8Width(img8.data()), h = Image8Height(img8.data());
  uint16_t pal[kPaletteColours];
  gfx_detail::LoadPalette(img8.data(), pal);
  out.assign(2 + static_cast<size_t>(w) * h, 0);
  out[0] = static_cast<uint16_t>(w);
  out[1] = static_cast<uint16_t>(h);
  const uint8_t* p = Image8Pixels(img8.data());
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) out[2 + i] = pal[p[i] >> 1];
}

}  // namespace

bool LoadRawImage(std::span<const uint8_t> bytes, std::vector<uint16_t>& out, std::string& error) {
  int w, h;
  if (!ReadSides(bytes, kRawHeaderBytes, w, h, error)) return false;
  const size_t need = RawImageBytes(w, h);
  if (!NeedBytes(bytes, need, w, h, error)) return false;
  out.resize(need / 2);
  std::memcpy(out.data(), bytes.data(), need);
  return true;
}

bool LoadImage8(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, std::string& error) {
  int w, h;
  if (!ReadSides(bytes, kImage8HeaderBytes, w, h, error)) return false;
  const size_t need = Image8Bytes(w, h);
  if (!NeedBytes(bytes, need, w, h, error)) return false;
  out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(need));
  return true;
}

bool LoadPackedImage(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, std::string& error) {
  // Checking the stream first bounds the size by the file's (at most 255
  // pixels per two bytes), before anything is allocated.
  if (!CheckPackedImage(bytes, error)) return false;
  const int w = Image8Width(bytes.data()), h = Image8Height(bytes.data());
  out.assign(Image8Bytes(w, h), 0);
  const int result = UnpackPBM(bytes.data(), bytes.size(), out.data(), out.size());
  if (result == kUnpackOk) return true;
  error = UnpackReason(result);
  out.clear();
  return false;
}

bool CheckPackedImage(std::span<const uint8_t> bytes, std::string& error) {
  int w, h;
  if (!ReadSides(bytes, kImage8HeaderBytes, w, h, error)) return false;
  size_t left = static_cast<size_t>(w) * h;
  for (size_t at = kImage8HeaderBytes; left > 0; ++at) {
    if (at >= bytes.size()) return error = UnpackReason(kUnpackShortStream), false;
    const uint8_t b = bytes[at];
    if ((b & 1) == 0) {
      --left;
      continue;
    }
    if (++at >= bytes.size()) return error = UnpackReason(kUnpackShortStream), false;
    if (bytes[at] > left) return error = UnpackReason(kUnpackOverflow), false;
    left -= bytes[at];
  }
  return true;
}

PictureFormat DetectPictureFormat(std::span<const uint8_t> bytes, const std::string& nameHint) {
  if (bytes.size() < static_cast<size_t>(kRawHeaderBytes)) return PictureFormat::kUnknown;
  const int w = LoadLe16(bytes.data()), h = LoadLe16(bytes.data() + 2);
  if (w == 0 || h == 0) return PictureFormat::kUnknown;
  std::string ignored;
  const bool raw = bytes.size() == RawImageBytes(w, h);
  const bool image8 = bytes.size() == Image8Bytes(w, h);
  const bool packed = CheckPackedImage(bytes, ignored);
  const std::string ext = UpperExtension(nameHint);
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
  if (image8.size() < static_cast<size_t>(kImage8HeaderBytes)) return {};
  const size_t count = std::min(image8.size() - kImage8HeaderBytes,
                                static_cast<size_t>(Image8Width(image8.data())) * Image8Height(image8.data()));
  std::vector<uint8_t> out(image8.begin(), image8.begin() + kImage8HeaderBytes);
  const uint8_t* p = image8.data() + kImage8HeaderBytes;
  constexpr size_t kLongestRun = 255;
  constexpr size_t kShortestRun = 3;  // two literals cost as much as a run
  for (size_t i = 0; i < count;) {
    const uint8_t v = p[i] & 0xFE;
    size_t n = 1;
    while (i + n < count && n < kLongestRun && (p[i + n] & 0xFE) == v) ++n;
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

bool LoadFrameAnchors(std::span<const uint8_t> bytes, std::vector<FrameAnchor>& out, std::string& error) {
  if (bytes.size() % kAnchorRecordBytes != 0) {
    error = "size " + std::to_string(bytes.size()) + " is not a whole number of 6-byte frame anchors";
    return false;
  }
  out.resize(bytes.size() / kAnchorRecordBytes);
  auto i16 = [&](size_t at) { return static_cast<int16_t>(LoadLe16(bytes.data() + at)); };
  for (size_t k = 0; k < out.size(); ++k) {
    const size_t at = k * kAnchorRecordBytes;
    out[k] = FrameAnchor{i16(at), i16(at + 2), i16(at + 4)};
  }
  return true;
}

void AnchorCorner(const FrameAnchor& anchor, bool mirrored, float scale, int x, int y, int& left, int& top) {
  left = x - static_cast<int>((mirrored ? anchor.xMirrored : anchor.x) * scale);
  top = y - static_cast<int>(anchor.y * scale);
}
