// The ending's extras: the credits picture behind the frames and the last
// segment's volume falling to nothing.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "graphics/image.h"
#include "graphics/limits.h"
#include "graphics/surface.h"
#include "movie/movie_player.h"
#include "movie/movie_player_local.h"
#include "platform/options.h"
#include "platform/sound.h"

using namespace movie_internal;

namespace {

constexpr char kCreditsName[] = "credits.pbm";  // in the movie's own folder
constexpr uintmax_t kCreditsMaxBytes = 4u << 20;
constexpr int kFadeSegment = 19;  // the segment whose sound fades out
constexpr int kHiddenSegment = 7;  // its frames 1 to 74 go to the frame only
constexpr int kHiddenLastFrame = 74;
constexpr int kFirstCycleSegment = 7, kLastCycleSegment = 18;
constexpr const char* kCycleNames[3] = {"cykl1.bm", "cykl2.bm", "cykl3.bm"};
constexpr uintmax_t kCycleMaxBytes = 4 + 2u * 640 * 480;

// A raw picture file (u16 width, u16 height, 5-6-5 pixels) as words, or empty.
std::vector<uint16_t> LoadCycle(const std::filesystem::path& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size < 4 || size > kCycleMaxBytes) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (f == nullptr) return {};
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  std::vector<uint16_t> words;
  std::string error;
  if (got != bytes.size() || !LoadRawImage(bytes, words, error)) return {};
  return words;
}

// The picture at `path` as 640 x 480 5-6-5 pixels (clipped or padded with 0), or why not.
std::string LoadCredits(const std::filesystem::path& path, std::vector<uint16_t>& out) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return "is missing";
  if (size > kCreditsMaxBytes) return "is too large";
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (f == nullptr) return "cannot be opened";
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (got != bytes.size()) return "cannot be read";
  std::vector<uint8_t> img;
  std::string error;
  if (!LoadPackedImage(bytes, img, error)) return error;
  const int w = Image8Width(img.data()), h = Image8Height(img.data());
  out.assign(size_t(kScreenWidth) * kScreenHeight, 0);
  const uint8_t* px = Image8Pixels(img.data());
  for (int y = 0; y < std::min(h, kScreenHeight); ++y)
    for (int x = 0; x < std::min(w, kScreenWidth); ++x)
      out[size_t(y) * kScreenWidth + size_t(x)] = Image8Colour(img.data(), px[size_t(y) * size_t(w) + size_t(x)] / 2);
  return "";
}

}  // namespace

void movie_internal::OpenEndingExtras(Player& p) {
  const std::filesystem::path folder = std::filesystem::path(p.name).parent_path();
  for (int i = 0; i < 3; ++i) p.cycles[i] = LoadCycle(folder / kCycleNames[i]);
  const std::filesystem::path credits = folder / kCreditsName;
  // A credits picture that cannot be loaded leaves the ending without it;
  // the movie itself still plays.
  if (std::string why = LoadCredits(credits, p.credits); !why.empty()) {
    p.credits.clear();
    std::fprintf(stderr, "rusk: %s %s: the ending plays without its credits\n", credits.string().c_str(),
                 why.c_str());
  }
}

bool movie_internal::EndingHidesFrame(const Player& p) {
  const int frame = p.decoder.FramesShown();
  return p.segments_shown == kHiddenSegment && frame >= 1 && frame <= kHiddenLastFrame;
}

void movie_internal::DrawEndingCycle(Player& p) {
  if (p.segments_shown < kFirstCycleSegment || p.segments_shown > kLastCycleSegment) return;
  const std::vector<uint16_t>& c = p.cycles[p.decoder.FramesShown() % 3];
  const WorkSurface& s = Surface();
  if (c.size() < 2 || s.pixels == nullptr) return;
  const int w = std::min<int>(ImageWidth(c.data()), kScreenWidth), h = std::min<int>(ImageHeight(c.data()), kScreenHeight);
  const uint16_t* px = ImagePixels(c.data());
  // At the view's top-left, colour 0 transparent, clipped to the surface.
  for (int y = 0; y < h && s.view_y + y < kSurfaceHeight; ++y)
    for (int x = 0; x < w && s.view_x + x < s.pitch; ++x)
      if (const uint16_t v = px[size_t(y) * ImageWidth(c.data()) + size_t(x)]; v != 0)
        s.pixels[size_t(s.view_y + y) * size_t(s.pitch) + size_t(s.view_x + x)] = ScreenColor(v);
  p.covered_first = 0;
  p.covered_last = std::max(p.covered_last, h - 1);
}

void movie_internal::EndingVolume(Player& p) {
  if (!p.sound || p.segments_shown != kFadeSegment) return;
  const int count = std::max(1, int(p.decoder.Segment().frame_count));
  const int left = std::max(0, count - p.decoder.FramesShown());
  SndSetVolume(kMovieSoundChannel, std::clamp(2 * int(Options().music_volume), 0, 127) * left / count);
}
