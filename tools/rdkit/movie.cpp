// rdkit movie: movie files (.AVX).
//   movie info FILE [--json]: the head, each segment (offset, size, frames,
//   width, height, frame rate), the sound's length, and the first problem
//   with its offset (exit 1).
//   movie extract FILE DIR: every frame as DIR/frame_NNNN.png and the whole
//   sound track (the prelude and every frame's block) as DIR/sound.wav.
//   movie make FRAMES_DIR AUDIO OUT.AVX --fps N [--segment-frames N]: a
//   movie from PNG frames (in name order) and a sound file.
#include <libimagequant.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "file_io.h"
#include "graphics/screenshot.h"
#include "image_tool.h"
#include "movie/movie_decoder.h"
#include "sound_audio.h"
#include "toolkit/movie_write.h"

namespace fs = std::filesystem;

namespace {

using rdkit::ToolError;

// ---- info ----

// The frame height a movie's segments name (not read by the player), else 480.
int FrameHeight(const MovieSegmentHeader& h) {
  // For example, a header height of 0 or 600 gives 480, while 272 stays 272.
  return h.height >= 1 && h.height <= kMovieHeight ? h.height : kMovieHeight;
}

// The sound is 16-bit stereo, 4 bytes per sample frame, so its length is bytes / (4 x rate). For
// example, 176400 bytes at 44100 Hz make 1.000 s.
void Info(const std::string& path, bool json) {
  const std::vector<uint8_t> file = rdkit::ReadWholeFile(path);
  const MovieSummary s = WalkMovie(file);
  const double seconds = double(s.sound_bytes) / (4.0 * kMovieSoundRate);
  if (json) {
    // The JSON shows the header's raw height, while the text form shows FrameHeight. Each segment
    // after the first is preceded by a comma.
    std::printf("{\"segments_declared\": %d, \"depth\": %d, \"frames\": %d, \"sound_seconds\": %.3f,\n \"segments\": [",
                s.head.segments, s.head.depth, s.frames, seconds);
    for (size_t i = 0; i < s.segments.size(); ++i) {
      const MovieSummary::Segment& g = s.segments[i];
      std::printf("%s\n  {\"offset\": %llu, \"size\": %u, \"frames\": %d, \"frame_count\": %d, \"width\": %d, "
                  "\"height\": %d, \"frame_rate\": %d, \"palette_flag\": %d}",
                  i ? "," : "", (unsigned long long)g.offset, g.size, g.frames, g.header.frame_count, g.header.width,
                  g.header.height, g.header.frame_rate, g.header.palette_flag);
    }
    // A newline goes before the closing bracket only when the array has elements, so an empty list
    // prints as [].
    std::printf("%s],\n \"error\": ", s.segments.empty() ? "" : "\n ");
    if (s.error == MovieError::kNone) std::printf("null}\n");
    else std::printf("{\"offset\": %llu, \"reason\": \"%s\"}}\n", (unsigned long long)s.error_offset,
                     MovieErrorText(s.error));
  } else {
    std::printf("%s: %d segments, colour depth %d, %d frames, %.3f s of sound\n", path.c_str(), s.head.segments,
                s.head.depth, s.frames, seconds);
    for (size_t i = 0; i < s.segments.size(); ++i) {
      const MovieSummary::Segment& g = s.segments[i];
      std::printf("segment %zu: offset %llu, %u bytes, %d frames (header %d), %dx%d, %d frames a second\n", i,
                  (unsigned long long)g.offset, g.size, g.frames, g.header.frame_count, g.header.width,
                  FrameHeight(g.header), g.header.frame_rate);
    }
  }
  // The summary is printed in full first. A problem then becomes a ToolError, which main prints
  // before returning 1.
  if (s.error != MovieError::kNone) throw ToolError(path + ": " + MovieErrorLine(s));
}

// ---- extract ----

void Extract(const std::string& path, const std::string& dir) {
  const std::vector<uint8_t> file = rdkit::ReadWholeFile(path);
  std::error_code ec;
  // create_directories reports no error for a folder that already exists, so extracting into an
  // existing folder works.
  fs::create_directories(dir, ec);
  if (ec) throw ToolError(dir + ": " + ec.message());
  std::vector<uint8_t> sound;
  int n = 0;
  std::string error;
  std::vector<uint16_t> pixels;
  // WalkMovie calls the second lambda with the prelude and the first once per decoded frame. The
  // prelude replaces what `sound` holds, and each frame appends its own block.
  const MovieSummary s = WalkMovie(
      file,
      [&](const MovieDecoder& d, const MovieFrameResult&) {
        // The decoder's frame holds palette indices, which are looked up in the segment palette to
        // give 5-6-5 pixels for the PNG.
        const int w = d.Segment().width, h = FrameHeight(d.Segment());
        pixels.resize(size_t(w) * size_t(h));
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = d.Palette()[d.Frame()[i]];
        char name[32];
        // n advances for every frame the walk delivers, even after a write has failed.
        std::snprintf(name, sizeof name, "frame_%04d.png", n++);
        // Only the first write failure is kept. Once `error` is set, later frames are no longer
        // written, but their sound is still collected.
        if (error.empty() && !WritePng((fs::path(dir) / name).string(), {pixels.data(), w, h, w, false, false}, error))
          error = (fs::path(dir) / name).string() + ": " + error;
        sound.insert(sound.end(), d.Sound().begin(), d.Sound().end());
      },
      [&](std::span<const uint8_t> prelude) { sound.assign(prelude.begin(), prelude.end()); });
  // A failed PNG write is reported before the WAV is written.
  if (!error.empty()) throw ToolError(error);
  // The WAV is written as 2 channels of 16 bits at the movie's sound rate.
  rdkit::WriteWav((fs::path(dir) / "sound.wav").string(), sound.data(), sound.size(), 2, kMovieSoundRate, 16);
  // The frames and sound up to the problem stay on disk, and the exit is still 1.
  if (s.error != MovieError::kNone) throw ToolError(path + ": " + MovieErrorLine(s) + " (" + std::to_string(n) +
                                                    " frames written before it)");
}

// ---- make ----

uint16_t Colour565(const uint8_t* rgb) { return uint16_t((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3); }

// These unique_ptr deleters free the libimagequant objects on every path out of SegmentPalette,
// throws included.
struct LiqDeleter {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// The frames' colours in 255 palette entries from 1 up (0 stays free for the
// ending's credits): exact when they have no more colours, else quantised
// together, without dithering, as one tall picture.
void SegmentPalette(const std::string& dir, const std::vector<rdkit::RgbaPicture>& frames, MovieSegmentSource& seg) {
  // Each colour gets a placeholder index. The scan stops adding once 256 distinct colours are
  // seen, which is enough to know the exact path cannot be used.
  std::map<uint16_t, uint8_t> exact;
  for (const auto& f : frames)
    for (size_t i = 0; i < f.rgba.size() && exact.size() <= 255; i += 4) exact.emplace(Colour565(&f.rgba[i]), 0);
  // The map is sorted, so the colours fill entries 1 to 255 in ascending 5-6-5 order, and entry 0
  // stays unused.
  if (exact.size() <= 255) {
    uint8_t next = 1;
    for (auto& [colour, index] : exact) seg.palette[next] = colour, index = next++;
    for (const auto& f : frames) {
      std::vector<uint8_t>& px = seg.frames.emplace_back(f.rgba.size() / 4);
      // Every looked-up colour was inserted above, so operator[] never adds a new entry here.
      for (size_t i = 0; i < px.size(); ++i) px[i] = exact[Colour565(&f.rgba[4 * i])];
    }
    return;
  }
  // Make has already checked that all frames share one size, so stacking them vertically gives a w
  // x (h x frames) picture that one palette can serve.
  const int w = frames[0].width, h = frames[0].height * int(frames.size());
  std::vector<uint8_t> tall;
  for (const auto& f : frames) tall.insert(tall.end(), f.rgba.begin(), f.rgba.end());
  // Alpha is forced to 255 so the quantiser ignores transparency and never reserves a transparent
  // entry.
  for (size_t i = 3; i < tall.size(); i += 4) tall[i] = 255;
  std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
  if (!attr || liq_set_max_colors(attr.get(), 255) != LIQ_OK) throw ToolError(dir + ": cannot set up the quantiser");
  std::unique_ptr<liq_image, LiqDeleter> image(liq_image_create_rgba(attr.get(), tall.data(), w, h, 0));
  liq_result* raw = nullptr;
  if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
    throw ToolError(dir + ": cannot reduce the frames' colours");
  std::unique_ptr<liq_result, LiqDeleter> result(raw);
  liq_set_dithering_level(result.get(), 0.0f);
  std::vector<uint8_t> remapped(size_t(w) * size_t(h));
  if (liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size()) != LIQ_OK)
    throw ToolError(dir + ": cannot remap the frames to their palette");
  const liq_palette* palette = liq_get_palette(result.get());
  // Quantiser entry k goes to palette slot k + 1, which keeps slot 0 free.
  for (unsigned k = 0; k < palette->count && k < 255; ++k) {
    const uint8_t rgb[3] = {palette->entries[k].r, palette->entries[k].g, palette->entries[k].b};
    seg.palette[k + 1] = Colour565(rgb);
  }
  // The frames are stacked, so each one takes exactly w x h consecutive bytes of the remapped
  // picture.
  const size_t per_frame = remapped.size() / frames.size();
  for (size_t f = 0; f < frames.size(); ++f) {
    std::vector<uint8_t>& px = seg.frames.emplace_back(per_frame);
    // The + 1 matches the shifted palette. With at most 255 entries the index stays at most 255.
    for (size_t i = 0; i < per_frame; ++i) px[i] = uint8_t(remapped[f * per_frame + i] + 1);
  }
}

// By default the movie plays 15 frames a second, with 30 frames to a segment.
struct MakeArgs {
  std::string frames_dir, audio, out;
  int fps = 15;
  int segment_frames = 30;
};

void Make(const MakeArgs& a) {
  std::vector<fs::path> names;
  std::error_code ec;
  // Only the extensions .png and .PNG are matched; a mixed case such as .Png is skipped.
  for (const auto& e : fs::directory_iterator(a.frames_dir, ec))
    if (e.path().extension() == ".png" || e.path().extension() == ".PNG") names.push_back(e.path());
  if (ec) throw ToolError(a.frames_dir + ": " + ec.message());
  if (names.empty()) throw ToolError(a.frames_dir + ": no PNG frames");
  // directory_iterator yields entries in no fixed order, so the sort sets the playing order.
  std::sort(names.begin(), names.end());
  if (a.fps < 1 || a.fps > kMovieTicksPerSecond) throw ToolError("--fps must be 1 to 200");
  if (a.segment_frames < 1 || a.segment_frames > 65535) throw ToolError("--segment-frames must be 1 to 65535");
  // With 30 frames per segment, at most 7650 frames fit in 255 segments.
  if (names.size() > size_t(a.segment_frames) * 255) throw ToolError(a.frames_dir + ": more than 255 segments of frames");
  MovieSource src;
  src.frame_rate = a.fps;
  // For example, 65 frames at 30 per segment become segments of 30, 30 and 5 frames.
  for (size_t first = 0; first < names.size(); first += size_t(a.segment_frames)) {
    std::vector<rdkit::RgbaPicture> frames;
    for (size_t i = first; i < std::min(names.size(), first + size_t(a.segment_frames)); ++i) {
      frames.push_back(rdkit::ReadPng(names[i].string()));
      const rdkit::RgbaPicture& f = frames.back();
      // The first frame read fixes the movie's size, and every later frame must match it.
      if (src.width == 0) src.width = f.width, src.height = f.height;
      if (f.width != src.width || f.height != src.height)
        throw ToolError(names[i].string() + ": its size differs from the first frame's");
      if (f.width > kMovieMaxWidth || f.height > kMovieHeight)
        throw ToolError(names[i].string() + ": frames are at most 640 x 480");
    }
    // emplace_back creates the segment, and SegmentPalette fills its palette and frames.
    SegmentPalette(a.frames_dir, frames, src.segments.emplace_back());
  }
  // Any readable sound is resampled to the movie's rate in stereo, then turned into 16-bit PCM.
  src.sound = rdkit::ToPcm16(rdkit::ConvertAudio(rdkit::ReadAudio(a.audio), kMovieSoundRate, 2, a.audio), a.audio);
  const std::vector<uint8_t> movie = WriteMovie(src);
  // WriteMovie signals a layout it cannot produce by returning no bytes.
  if (movie.empty()) throw ToolError(a.out + ": the frames do not fit a movie (a segment beyond 10 MiB?)");
  rdkit::WriteFileReplacing(a.out, movie);
}

void AddMovieCommands(CLI::App& app) {
  CLI::App* movie = app.add_subcommand("movie", "make, inspect and unpack movies (.AVX)");
  movie->require_subcommand(1);
  // These are static so that capture-less callbacks can reach them after this function returns.
  // info and extract share `path`, which works because only one subcommand runs.
  static std::string path, dir;
  static bool json = false;
  CLI::App* info = movie->add_subcommand("info", "the head, the segments, the sound's length and the first problem");
  info->add_option("FILE", path, "movie to read")->required();
  info->add_flag("--json", json, "print a JSON object");
  info->callback([] { Info(path, json); });
  CLI::App* extract = movie->add_subcommand("extract", "every frame as PNG and the sound as WAV");
  extract->add_option("FILE", path, "movie to read")->required();
  extract->add_option("DIR", dir, "folder to write into")->required();
  extract->callback([] { Extract(path, dir); });
  static MakeArgs make_args;
  CLI::App* make = movie->add_subcommand("make", "a movie from PNG frames and a sound file");
  make->add_option("FRAMES_DIR", make_args.frames_dir, "folder of PNG frames, shown in name order")->required();
  make->add_option("AUDIO", make_args.audio, "sound (WAV, FLAC, Ogg ...), made 44.1 kHz stereo")->required();
  make->add_option("OUT", make_args.out, "movie to write")->required();
  make->add_option("--fps", make_args.fps, "frames a second (1 to 200)")->required();
  make->add_option("--segment-frames", make_args.segment_frames, "frames a segment, each with its own palette");
  make->callback([] { Make(make_args); });
}

}  // namespace

RDKIT_COMMAND(AddMovieCommands);
