// Loaders of the picture formats from file bytes, with every size checked
// before use.
#include <cstring>

#include "platform/bytes.h"

#include "graphics/draw_local.h"
#include "graphics/image.h"

namespace {

// Width and height from the first four bytes; false (with the reason) when
// the bytes are too few or a side is 0.
bool ReadSides(std::span<const uint8_t> bytes, size_t headerBytes, int& w, int& h, std::string& error) {
  // Raw images need 4 bytes and 8-bit images need 260 bytes before the sides are read, although
  // only the first four bytes are used.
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

// Trailing bytes beyond need are allowed; only files that are too short are refused.
bool NeedBytes(std::span<const uint8_t> bytes, size_t need, int w, int h, std::string& error) {
  if (bytes.size() >= need) return true;
  error = "header claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels (" +
          std::to_string(need) + " bytes) but the file holds " + std::to_string(bytes.size());
  return false;
}

const char* UnpackReason(int result) {
  switch (result) {
    case kUnpackShortStream: return "packed stream ends before the picture is complete";
    case kUnpackOverflow: return "packed stream runs past the end of the picture";
    default: return "bad packed picture header";
  }
}

}  // namespace

bool LoadRawImage(std::span<const uint8_t> bytes, std::vector<uint16_t>& out, std::string& error) {
  int w, h;
  if (!ReadSides(bytes, kRawHeaderBytes, w, h, error)) return false;
  const size_t need = RawImageBytes(w, h);
  if (!NeedBytes(bytes, need, w, h, error)) return false;
  // need is 4 + 2wh, which is always even, so need / 2 words hold exactly the header and the
  // pixels, copied as they are.
  out.resize(need / 2);
  std::memcpy(out.data(), bytes.data(), need);
  return true;
}

bool LoadImage8(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, std::string& error) {
  int w, h;
  if (!ReadSides(bytes, kImage8HeaderBytes, w, h, error)) return false;
  const size_t need = Image8Bytes(w, h);
  if (!NeedBytes(bytes, need, w, h, error)) return false;
  // Copies exactly need bytes, dropping anything after them.
  out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(need));
  return true;
}

bool LoadPackedImage(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, std::string& error) {
  // Checking the stream first bounds the size by the file's (at most 255
  // pixels per two bytes), before anything is allocated.
  if (!CheckPackedImage(bytes, error)) return false;
  const int w = Image8Width(bytes.data()), h = Image8Height(bytes.data());
  // Zero-filled so that any pixels left unwritten read as byte 0.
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
  // left counts the pixels still owed; the loop stops as soon as it reaches 0, leaving any later
  // bytes unread.
  size_t left = static_cast<size_t>(w) * h;
  for (size_t at = kImage8HeaderBytes; left > 0; ++at) {
    if (at >= bytes.size()) return error = UnpackReason(kUnpackShortStream), false;
    const uint8_t b = bytes[at];
    if ((b & 1) == 0) {
      --left;
      continue;
    }
    if (++at >= bytes.size()) return error = UnpackReason(kUnpackShortStream), false;
    // A count larger than the pixels still owed is refused. For example, with w = 4 and h = 1, the
    // bytes 03 05 ask for 5 pixels when 4 are left. A count of 0 is accepted and adds nothing.
    if (bytes[at] > left) return error = UnpackReason(kUnpackOverflow), false;
    left -= bytes[at];
  }
  return true;
}

bool LoadFrameAnchors(std::span<const uint8_t> bytes, std::vector<FrameAnchor>& out, std::string& error) {
  // An empty file is a whole number of records and succeeds with no anchors.
  if (bytes.size() % kAnchorRecordBytes != 0) {
    error = "size " + std::to_string(bytes.size()) + " is not a whole number of 6-byte frame anchors";
    return false;
  }
  out.resize(bytes.size() / kAnchorRecordBytes);
  // Reads the u16 as signed, so anchors can be negative.
  auto i16 = [&](size_t at) { return static_cast<int16_t>(LoadLe16(bytes.data() + at)); };
  for (size_t k = 0; k < out.size(); ++k) {
    const size_t at = k * kAnchorRecordBytes;
    out[k] = FrameAnchor{i16(at), i16(at + 2), i16(at + 4)};
  }
  return true;
}

void AnchorCorner(const FrameAnchor& anchor, bool mirrored, float scale, int x, int y, int& left, int& top) {
  // The scaled anchor is truncated toward zero. An anchor of 30 at scale 0.5 with x = 100 gives
  // left 85; an anchor of -7 gives -3.5, truncated to -3, so left is 103.
  left = x - static_cast<int>((mirrored ? anchor.xMirrored : anchor.x) * scale);
  top = y - static_cast<int>(anchor.y * scale);
}
