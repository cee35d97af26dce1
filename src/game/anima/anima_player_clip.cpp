// Clips of FLX animas (modes 5 and 6) and the MIXING blend over the scene.
//
// A clip is one frame file of an FLX anima (read from the scene data archive
// with the anima file); ANIMA selects it by number. Its layout, all integers
// little-endian:
//   u32 size of the file
//   u16 frame count      (byte 4)
//   u16 width            (byte 6; drawn at most 640 pixels wide)
//   u16 height           (byte 8)
//   then each frame: u32 n, the number of bytes that follow for the frame,
//   and within them spans until the n bytes end: u16 skip, u16 count, then
//   count 5-6-5 pixels. A span starts `skip` pixels after the end of the
//   previous one (the first after the start of the picture), rows from the
//   top, `width` pixels a row.
// A frame changes only the pixels its spans cover: the clip's picture starts
// cleared (transparent) and each frame is drawn over the one before, so
// frame 0 is normally whole and the others carry what moved.
#include <algorithm>
#include <vector>

#include "game/anima/anima_player.h"
#include "game/anima/anima_player_local.h"
#include "graphics/sprite.h"
#include "platform/bytes.h"

namespace {

constexpr size_t kFrameSizeBytes = 4;
constexpr size_t kSpanHeaderBytes = 4;

// The picture a blend is drawn into (per process: grown to the largest clip blended).
std::vector<uint16_t>& BlendPicture() {
  static std::vector<uint16_t> pixels;
  return pixels;
}

size_t ClipHeight(const AnimaRun& r) { return static_cast<size_t>(std::clamp<int>(r.clip_header[2], 0, kFlxMaxHeight)); }
size_t ClipWidth(const AnimaRun& r) { return static_cast<size_t>(std::max<int>(r.clip_width, 0)); }

// The clip's picture in the anima's frame buffer: header, then pixels.
uint16_t* ClipPicture(Anima& a, const AnimaRun& r) {
  size_t bytes = kRawHeaderBytes + 2 * ClipWidth(r) * ClipHeight(r);
  if (a.frame_buffer.size() < bytes) a.frame_buffer.assign(bytes, 0);
  auto* picture = reinterpret_cast<uint16_t*>(a.frame_buffer.data());
  picture[0] = static_cast<uint16_t>(ClipWidth(r));
  picture[1] = static_cast<uint16_t>(ClipHeight(r));
  return picture;
}

// The background pixel at (x, y) of the scene, black outside it.
uint16_t BackgroundAt(int x, int y) {
  const Bytes& bg = Scene().background;
  if (bg.size() < kRawHeaderBytes || x < 0 || y < 0) return 0;
  int w = LoadLe16(bg.data()), h = LoadLe16(bg.data() + 2);
  size_t at = kRawHeaderBytes + 2 * (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x));
  if (x >= w || y >= h || at + 2 > bg.size()) return 0;
  return LoadLe16(bg.data() + at);
}

uint16_t Mix(uint16_t frame, uint16_t scene, int level) {
  auto part = [level](int f, int s) { return (f * (kMixLevels - level) + s * level) / kMixLevels; };
  int r = part(frame >> 11, scene >> 11), g = part((frame >> 5) & 63, (scene >> 5) & 63), b = part(frame & 31, scene & 31);
  uint16_t c = static_cast<uint16_t>(r << 11 | g << 5 | b);
  return c ? c : 1;  // 0 would be transparent
}

// Where the clip is drawn: the element's position plus the clip's offsets.
Point16 ClipPlace(const Anima& a, const AnimaRun& r) {
  const Element& e = Scene().element[static_cast<size_t>(a.element)];
  Point16 off = a.offset[static_cast<size_t>(r.clip)];
  return {static_cast<int16_t>(e.x + off.x), static_cast<int16_t>(e.y + off.y)};
}

void ShowClip(Anima& a, const AnimaRun& r, const uint16_t* picture) {
  if (a.sprite < 0 || a.element < 0 || a.element >= Scene().element_count) return;
  Point16 at = ClipPlace(a, r);
  const PlayState& p = Play();
  bool blended = (p.mix_in || p.mix_out || p.mix_level > 0) && ClipWidth(r) * ClipHeight(r) > 0;
  if (blended) {
    zmieszaj(picture, at.x, at.y, p.mix_level, BlendPicture());
    picture = BlendPicture().data();
  }
  PutSprite(a.sprite, at.x, at.y, picture, 16.0f);
}

}  // namespace

void zmieszaj(const uint16_t* picture, int x, int y, int level, std::vector<uint16_t>& out) {
  int w = picture[0], h = picture[1];
  level = std::clamp(level, 0, kMixLevels);
  out.resize(2 + static_cast<size_t>(w) * static_cast<size_t>(h));
  out[0] = picture[0], out[1] = picture[1];
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      size_t i = 2 + static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col);
      out[i] = picture[i] ? Mix(picture[i], BackgroundAt(x + col, y + row), level) : 0;
    }
  }
}

namespace anima_internal {

bool DecodeClipFrame(std::span<const uint8_t> clip, size_t& offset, int stored_width, uint16_t* picture, int width,
                     int height) {
  if (offset + kFrameSizeBytes > clip.size()) return false;
  size_t length = LoadLe32(clip.data() + offset);
  size_t at = offset + kFrameSizeBytes;
  if (length > clip.size() - at) return false;
  size_t end = at + length, pos = 0;
  offset = end;
  if (stored_width <= 0) return true;  // a clip without pixels shows nothing
  auto row_length = static_cast<size_t>(stored_width);
  while (at + kSpanHeaderBytes <= end) {
    pos += LoadLe16(clip.data() + at);
    size_t count = std::min<size_t>(LoadLe16(clip.data() + at + 2), (end - at - kSpanHeaderBytes) / 2);
    at += kSpanHeaderBytes;
    for (size_t k = 0; k < count; ++k, ++pos, at += 2) {
      size_t col = pos % row_length, row = pos / row_length;
      if (col < static_cast<size_t>(width) && row < static_cast<size_t>(height))
        picture[row * static_cast<size_t>(width) + col] = LoadLe16(clip.data() + at);
    }
  }
  return true;
}

int StepClip(int index, AnimaRun& r, bool& alive) {
  Anima& a = Scene().anima[static_cast<size_t>(index)];
  const Bytes& clip = a.frames[static_cast<size_t>(r.clip)];
  uint16_t* picture = ClipPicture(a, r);
  auto offset = static_cast<size_t>(r.clip_offset);
  int shown = r.frame;
  bool decoded = r.frame < r.clip_header[0] &&
                 DecodeClipFrame(clip, offset, r.clip_header[1], picture + 2, picture[0], picture[1]);
  if (decoded) {
    ShowClip(a, r, picture);
    r.clip_offset = static_cast<int32_t>(offset);
    ++r.frame;
  }
  alive = true;
  if (decoded && r.frame < r.clip_header[0]) return shown;
  if (r.mode == 5) {
    alive = false;
  } else {
    StartClipOver(a, r);
  }
  return decoded ? shown : -1;
}

void StartClipOver(Anima& a, AnimaRun& r) {
  std::fill(a.frame_buffer.begin(), a.frame_buffer.end(), 0);
  r.frame = 0;
  r.clip_offset = kFlxHeaderBytes;
  ClipPicture(a, r);
}

}  // namespace anima_internal
