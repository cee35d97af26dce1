// Movie frame decoding (frames per second): our decoder of difference
// records beside ffmpeg's QuickTime Animation decoder on the same 150 frames
// of 640 x 480 with 10 to 40 % of their pixels changing from frame to frame,
// like for like with 8-bit output (the palette indices as grey), and with
// the pass through the colour table to 16 bits beside ffmpeg's 5-5-5 output.
// The ratios are printed after the runs.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
}

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "median_times.h"
#include "movie/movie_decoder.h"
#include "toolkit/movie_write.h"

namespace {

constexpr int kW = 640, kH = 480, kFrames = 150;

// Frames whose changed share moves between 10 and 40 %: blocks of new
// pixels over the last frame, a few colours each (as drawn pictures have).
const MovieSource& Source() {
  // Built once, on the first call, from the fixed seed 7, so the palette and every frame come out
  // the same on each run and both decoders are timed on identical pictures.
  static const MovieSource src = [] {
    MovieSource s;
    s.width = kW, s.height = kH, s.frame_rate = 15;
    std::mt19937 random(7);
    MovieSegmentSource& seg = s.segments.emplace_back();
    for (uint32_t i = 0; i < kMoviePaletteColours; ++i) seg.palette[i] = uint16_t(random());
    std::vector<uint8_t> frame(kW * kH, 0);
    for (int f = 0; f < kFrames; ++f) {
      // The target share steps through 16 values and then repeats: f % 16 = 0 gives 0.10, f % 16 =
      // 15 gives 0.40, and f = 5 gives 0.10 + 0.30 × 5 / 15 = 0.20.
      const double share = 0.10 + 0.30 * (f % 16) / 15.0;
      size_t changed = 0;
      // changed adds up block areas with overlaps counted twice, so the pixels that really change
      // can fall short of share × 307200; the loop stops once the summed area reaches it.
      while (changed < share * kW * kH) {
        const int bw = 16 + int(random() % 64), bh = 8 + int(random() % 32);
        // Taking the remainder by kW - bw and kH - bh keeps x0 + bw below kW and y0 + bh below kH,
        // so every block lies inside the frame.
        const int x0 = int(random() % (kW - bw)), y0 = int(random() % (kH - bh));
        const uint8_t base = uint8_t(random());
        for (int y = y0; y < y0 + bh; ++y)
          for (int x = x0; x < x0 + bw; ++x) frame[size_t(y * kW + x)] = uint8_t(base + (x / 4 + y / 3) % 5);
        changed += size_t(bw * bh);
      }
      // Blocks are drawn over the previous frame's pixels, so each pushed frame keeps every
      // earlier change that no later block covered.
      seg.frames.push_back(frame);
    }
    return s;
  }();
  return src;
}

const std::vector<uint8_t>& File() {
  static const std::vector<uint8_t> file = WriteMovie(Source());
  return file;
}

// The records of the movie, parsed once.
const std::vector<MovieRecord>& Records() {
  static const std::vector<MovieRecord> records = [] {
    std::vector<MovieRecord> out;
    // The records start after the head, the prelude and four bytes more.
    const std::span<const uint8_t> body = std::span(File()).subspan(kMovieHeadBytes + kMoviePreludeBytes + 4);
    for (uint32_t pos = 0; pos < body.size();) {
      MovieRecord r;
      uint32_t at = 0;
      // The flag passed as out.empty() is true only for the first record; parsing stops at the
      // first record that fails or when pos reaches the end of the body.
      if (ParseMovieRecord(body.subspan(pos), out.empty(), r, at) != MovieError::kNone) break;
      out.push_back(r);
      pos += r.size;
    }
    return out;
  }();
  return records;
}

void Ours(benchmark::State& state, bool to16) {
  MovieDecoder d;
  std::vector<uint16_t> screen(kW * kH);
  for (auto _ : state) {
    // Reset before each pass, so every iteration decodes all records from the first one.
    d.Reset();
    for (const MovieRecord& r : Records()) {
      MovieFrameResult result;
      d.Decode(r, result);
      // The 8-bit run times decoding alone; the 16-bit run adds the colour-table pass below.
      if (!to16) continue;
      const uint8_t* px = d.Frame().data();
      const auto& pal = d.Palette();
      // After a palette change any pixel's colour may differ, so conversion starts at row 0;
      // otherwise only rows first..last are converted, e.g. rows 100..120 give pixels 64000 to
      // 77439.
      const int first = result.palette_changed ? 0 : result.rows.first, last = result.rows.last;
      for (size_t i = size_t(std::max(first, 0)) * kW; int(i / kW) <= last && i < screen.size(); ++i)
        screen[i] = pal[px[i]];
    }
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Records().size()));
}

// The frames coded by ffmpeg's QuickTime Animation encoder in `format`
// (grey: the indices; 5-5-5: the colours), one packet each.
std::vector<std::vector<uint8_t>> QtrlePackets(AVPixelFormat format) {
  std::vector<std::vector<uint8_t>> packets;
  // Without the encoder the vector comes back empty, and Ffmpeg's count check then skips the
  // benchmark.
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_QTRLE);
  AVCodecContext* ctx = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!ctx) return packets;
  // A gop_size above the 150 frames makes only the first frame a key frame, so the rest are coded
  // as differences.
  ctx->width = kW, ctx->height = kH, ctx->pix_fmt = format, ctx->time_base = {1, 15}, ctx->gop_size = 1000;
  AVFrame* frame = av_frame_alloc();
  AVPacket* pkt = av_packet_alloc();
  frame->format = format, frame->width = kW, frame->height = kH;
  if (avcodec_open2(ctx, codec, nullptr) == 0 && av_frame_get_buffer(frame, 0) == 0) {
    const MovieSegmentSource& seg = Source().segments[0];
    for (int f = 0; f < kFrames; ++f) {
      // The encoder may still hold a reference to the last frame's buffer, so it is made writable
      // before its pixels are rewritten.
      av_frame_make_writable(frame);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const uint8_t i = seg.frames[size_t(f)][size_t(y * kW + x)];
          if (format == AV_PIX_FMT_GRAY8) {
            frame->data[0][y * frame->linesize[0] + x] = i;
          } else {
            // Bits 0 to 4 are kept, bits 6 to 15 move down to 5 to 14 and bit 5 is dropped, e.g.
            // 0xFFFF becomes 0x7FFF.
            const uint16_t c = seg.palette[i], c555 = uint16_t((c & 0x1F) | ((c >> 1) & 0x7FE0));
            frame->data[0][y * frame->linesize[0] + 2 * x] = uint8_t(c555 >> 8);  // big-endian
            frame->data[0][y * frame->linesize[0] + 2 * x + 1] = uint8_t(c555);
          }
        }
      frame->pts = f;
      if (avcodec_send_frame(ctx, frame) < 0) break;
      // Packets are drained after each send, and no flush follows; a frame the encoder kept back
      // leaves fewer than kFrames packets.
      while (avcodec_receive_packet(ctx, pkt) == 0) {
        packets.emplace_back(pkt->data, pkt->data + pkt->size);
        av_packet_unref(pkt);
      }
    }
  }
  av_packet_free(&pkt), av_frame_free(&frame), avcodec_free_context(&ctx);
  return packets;
}

void Ffmpeg(benchmark::State& state, AVPixelFormat format) {
  // Both formats are encoded once, on the first call of either benchmark.
  static std::vector<std::vector<uint8_t>> grey = QtrlePackets(AV_PIX_FMT_GRAY8);
  static std::vector<std::vector<uint8_t>> rgb555 = QtrlePackets(AV_PIX_FMT_RGB555BE);
  const auto& packets = format == AV_PIX_FMT_GRAY8 ? grey : rgb555;
  // Runs only with exactly one packet per source frame.
  if (packets.size() != size_t(kFrames)) return state.SkipWithError("ffmpeg's QuickTime Animation encoder is unavailable");
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_QTRLE);
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  for (auto _ : state) {
    // A fresh context in each iteration starts every pass from the key frame; allocating and
    // opening it are inside the timed loop.
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    // The depth tells the decoder how to read the pixels: 8 for the grey indices, 16 for the 5-5-5
    // colours.
    ctx->width = kW, ctx->height = kH, ctx->bits_per_coded_sample = format == AV_PIX_FMT_GRAY8 ? 8 : 16;
    if (avcodec_open2(ctx, codec, nullptr) < 0) return state.SkipWithError("no QuickTime Animation decoder");
    for (const auto& p : packets) {
      pkt->data = const_cast<uint8_t*>(p.data()), pkt->size = int(p.size());
      if (avcodec_send_packet(ctx, pkt) == 0) avcodec_receive_frame(ctx, frame);
    }
    avcodec_free_context(&ctx);
  }
  av_frame_free(&frame), av_packet_free(&pkt);
  state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

// Whether ffmpeg's decoding of the grey packets gives the source's last frame
// (so that its timing is of real work).
void CheckFfmpeg() {
  const std::vector<std::vector<uint8_t>> packets = QtrlePackets(AV_PIX_FMT_GRAY8);
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_QTRLE);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  ctx->width = kW, ctx->height = kH, ctx->bits_per_coded_sample = 8;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int decoded = 0;
  // same first records whether the decoder opened; if it did not, no packet is sent and decoded
  // stays 0.
  bool same = avcodec_open2(ctx, codec, nullptr) == 0;
  for (const auto& p : packets) {
    pkt->data = const_cast<uint8_t*>(p.data()), pkt->size = int(p.size());
    if (same && avcodec_send_packet(ctx, pkt) == 0 && avcodec_receive_frame(ctx, frame) == 0) ++decoded;
  }
  const std::vector<uint8_t>& last = Source().segments[0].frames.back();
  size_t differ = 0;
  // The comparison runs only when some frame was decoded; frame then holds the last one.
  for (int y = 0; decoded > 0 && y < kH; ++y)
    for (int x = 0; x < kW; ++x)  // QuickTime's 8-bit grey decodes as a palette index counted from white
      differ += frame->data[0][y * frame->linesize[0] + x] != 255 - last[size_t(y * kW + x)];
  // same counts only when the decoder opened and no pixel differed; the equal line also needs all
  // kFrames decoded.
  same = same && differ == 0;
  std::printf("ffmpeg: %zu packets, %d frames decoded, the last one %s the source's\n", packets.size(), decoded,
              same && decoded == kFrames ? "equal to" : "NOT equal to");
  av_frame_free(&frame), av_packet_free(&pkt), avcodec_free_context(&ctx);
}

void BM_Movie8_Ours(benchmark::State& s) { Ours(s, false); }
void BM_Movie8_Ffmpeg(benchmark::State& s) { Ffmpeg(s, AV_PIX_FMT_GRAY8); }
void BM_Movie16_Ours(benchmark::State& s) { Ours(s, true); }
void BM_Movie16_Ffmpeg(benchmark::State& s) { Ffmpeg(s, AV_PIX_FMT_RGB555BE); }

BENCHMARK(BM_Movie8_Ours)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Movie8_Ffmpeg)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Movie16_Ours)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Movie16_Ffmpeg)->Repetitions(5)->ReportAggregatesOnly(true);

void PrintRatio(const MedianTimesReporter& r, const char* what, const std::string& ours, const std::string& ref) {
  const double a = r.Rate(ours), b = r.Rate(ref);
  // A zero rate on either side prints nothing. A ratio above 1 means ours decodes more frames per
  // second.
  if (a == 0 || b == 0) return;
  std::printf("%-44s %8.0f frames/s vs %8.0f  ratio %.2f  (goal >= 0.5)\n", what, a, b, a / b);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // These calls build the source, the file and the records before any benchmark runs, so that work
  // stays out of the timed loops.
  std::printf("movie: %zu frames in %zu bytes\n", Records().size(), File().size());
  CheckFfmpeg();
  MedianTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  PrintRatio(reporter, "8-bit frames, ours / ffmpeg QuickTime Animation", "BM_Movie8_Ours", "BM_Movie8_Ffmpeg");
  PrintRatio(reporter, "16-bit frames, ours / ffmpeg (5-5-5)", "BM_Movie16_Ours", "BM_Movie16_Ffmpeg");
  benchmark::Shutdown();
  return 0;
}
