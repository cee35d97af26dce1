// Packed-sound decoding throughput (samples per second): our IMA ADPCM mono
// and stereo decoders beside ffmpeg's IMA ADPCM (WAV) decoder on the same
// coded data, and our GSM decoder beside plain calls of libgsm (and ffmpeg's
// GSM decoder) on the same blocks. The ratios are printed after the runs.
#include <benchmark/benchmark.h>
#include <gsm.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "median_times.h"
#include "platform/packsound.h"
#include "toolkit/packsound_encode.h"

namespace {

// Ten seconds of a voice-like signal.
std::vector<int16_t> Voice(size_t frames, uint32_t rate, int channels) {
  std::vector<int16_t> out;
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) / rate, f0 = 130 + 30 * std::sin(2 * M_PI * 1.7 * t);
    const double env = 0.5 + 0.5 * std::sin(2 * M_PI * 3.0 * t);
    for (int c = 0; c < channels; ++c) {
      double v = 0;
      for (int h = 1; h < 25; ++h) v += std::sin(2 * M_PI * h * f0 * t + c) / h;
      out.push_back(int16_t(9000 * env * v));
    }
  }
  return out;
}

struct Adpcm {
  int channels;
  std::vector<uint8_t> block;    // our packed block
  std::vector<uint8_t> wav;      // the same coded data in ffmpeg's WAV blocks
  int block_align;
  size_t samples;                // samples our decoder makes from the block
};

// Cuts our stream into WAV IMA blocks: each block header carries the
// decoder's state at that point, so ffmpeg decodes the very same nibbles.
Adpcm MakeAdpcm(int channels) {
  const uint32_t rate = channels == 1 ? 22050 : 44100;
  Adpcm a{channels, PackSound(channels == 1 ? kPackAdpcmMono : kPackAdpcmStereo,
                              Voice(size_t(rate) * 10, rate, channels), std::nullopt), {}, 2048, 0};
  const PackedSoundHeader h = ReadPackedHeader(a.block.data());
  const uint8_t* data = a.block.data() + (channels == 1 ? 36 : 24);
  const size_t per_block = size_t(a.block_align - 4 * channels);
  AdpcmStream s;
  AdpcmStreamStart(s, a.block.data());
  std::vector<uint8_t> scratch(per_block * 4);
  s.input = s.input_begin = data;
  s.input_end = data + h.packed_length;
  for (size_t at = 0; at + per_block <= h.packed_length; at += per_block) {
    const int32_t pred[2] = {at ? s.predictor0 : h.predictor0, at ? s.predictor1 : h.predictor1};
    const int32_t index = at ? s.index0 : h.step_index;
    for (int c = 0; c < channels; ++c) {
      const int32_t idx = c == 0 ? index : (at ? s.index1 : h.step_index);
      a.wav.insert(a.wav.end(), {uint8_t(pred[c]), uint8_t(pred[c] >> 8), uint8_t(idx), 0});
    }
    a.wav.insert(a.wav.end(), data + at, data + at + per_block);
    s.output = scratch.data();
    s.remaining = uint32_t(per_block * 4);
    channels == 1 ? AdpcmDecodeMono(s, 0) : AdpcmDecodeStereo(s, 0);
  }
  a.samples = h.unpacked_length / 2;
  return a;
}

const Adpcm& Mono() { static const Adpcm a = MakeAdpcm(1); return a; }
const Adpcm& Stereo() { static const Adpcm a = MakeAdpcm(2); return a; }

const std::vector<uint8_t>& GsmData() {
  static const std::vector<uint8_t> d = GsmEncode(Voice(22050 * 10, 22050, 1));
  return d;
}

void OurAdpcm(benchmark::State& state, const Adpcm& a) {
  const int64_t need = PackedSoundOutputSize(a.block.data(), a.block.size());
  std::vector<uint8_t> out(static_cast<size_t>(need));
  for (auto _ : state) {
    UnPackSFX(a.block.data(), a.block.size(), out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(a.samples));
}

// Runs one ffmpeg decoder over packets of `packet` bytes; returns samples.
int64_t FfmpegDecode(AVCodecContext* ctx, AVPacket* pkt, AVFrame* frame, const std::vector<uint8_t>& data,
                     size_t packet) {
  int64_t samples = 0;
  for (size_t at = 0; at + packet <= data.size(); at += packet) {
    pkt->data = const_cast<uint8_t*>(data.data() + at);
    pkt->size = int(packet);
    if (avcodec_send_packet(ctx, pkt) < 0) return -1;
    while (avcodec_receive_frame(ctx, frame) == 0) samples += int64_t(frame->nb_samples) * ctx->ch_layout.nb_channels;
  }
  return samples;
}

void Ffmpeg(benchmark::State& state, AVCodecID id, int channels, int rate, int block_align,
            const std::vector<uint8_t>& data) {
  const AVCodec* codec = avcodec_find_decoder(id);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  av_channel_layout_default(&ctx->ch_layout, channels);
  ctx->sample_rate = rate;
  ctx->block_align = block_align;
  ctx->bits_per_coded_sample = id == AV_CODEC_ID_ADPCM_IMA_WAV ? 4 : 0;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (!codec || avcodec_open2(ctx, codec, nullptr) < 0) {
    state.SkipWithError("ffmpeg decoder unavailable");
  } else {
    int64_t samples = 0;
    for (auto _ : state) samples += FfmpegDecode(ctx, pkt, frame, data, size_t(block_align));
    state.SetItemsProcessed(samples);
  }
  av_frame_free(&frame);
  av_packet_free(&pkt);
  avcodec_free_context(&ctx);
}

void BM_AdpcmMono_Ours(benchmark::State& s) { OurAdpcm(s, Mono()); }
void BM_AdpcmMono_Ffmpeg(benchmark::State& s) { Ffmpeg(s, AV_CODEC_ID_ADPCM_IMA_WAV, 1, 22050, 2048, Mono().wav); }
void BM_AdpcmStereo_Ours(benchmark::State& s) { OurAdpcm(s, Stereo()); }
void BM_AdpcmStereo_Ffmpeg(benchmark::State& s) { Ffmpeg(s, AV_CODEC_ID_ADPCM_IMA_WAV, 2, 44100, 2048, Stereo().wav); }

void BM_Gsm_Ours(benchmark::State& state) {
  const auto& d = GsmData();
  std::vector<uint8_t> out(d.size() / 65 * 640);
  for (auto _ : state) benchmark::DoNotOptimize(GsmDecode16(d.data(), uint32_t(d.size()), out.data()));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.size() / 65 * 320));
}

// What GsmDecode16 does, written as plain calls of libgsm.
void BM_Gsm_Libgsm(benchmark::State& state) {
  const auto& d = GsmData();
  std::vector<gsm_signal> out(d.size() / 65 * 320);
  for (auto _ : state) {
    gsm g = gsm_create();
    int one = 1;
    gsm_option(g, GSM_OPT_WAV49, &one);
    for (size_t b = 0; b < d.size() / 65; ++b) {
      gsm_decode(g, const_cast<gsm_byte*>(&d[b * 65]), &out[b * 320]);
      gsm_decode(g, const_cast<gsm_byte*>(&d[b * 65 + 33]), &out[b * 320 + 160]);
    }
    gsm_destroy(g);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}

void BM_Gsm_Ffmpeg(benchmark::State& s) { Ffmpeg(s, AV_CODEC_ID_GSM_MS, 1, 22050, 65, GsmData()); }

// Five repetitions each; the ratios use the medians, which a busy machine
// disturbs least.
BENCHMARK(BM_AdpcmMono_Ours)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AdpcmMono_Ffmpeg)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AdpcmStereo_Ours)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AdpcmStereo_Ffmpeg)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Gsm_Ours)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Gsm_Libgsm)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Gsm_Ffmpeg)->Repetitions(5)->ReportAggregatesOnly(true);

// Compares ffmpeg's decoding of the WAV blocks (header samples left out)
// with ours. ffmpeg computes a nibble's difference as ((2n + 1) × step) / 8
// where the standard decoder (ours, and sox's) adds step, step/2, step/4 and
// step/8 truncated one by one; the rounding differences add up in the
// predictor, so its samples drift from the standard ones. The coded data both
// decode, and the work per sample, are the same.
void CompareWithFfmpeg(const char* name, const Adpcm& a) {
  std::vector<uint8_t> ours(size_t(PackedSoundOutputSize(a.block.data(), a.block.size())));
  UnPackSFX(a.block.data(), a.block.size(), ours.data(), ours.size());
  const int16_t* mine = reinterpret_cast<const int16_t*>(ours.data() + (a.channels == 1 ? 12 : 0));
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ADPCM_IMA_WAV);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  av_channel_layout_default(&ctx->ch_layout, a.channels);
  ctx->sample_rate = 22050, ctx->block_align = a.block_align, ctx->bits_per_coded_sample = 4;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  bool ok = codec && avcodec_open2(ctx, codec, nullptr) == 0;
  size_t at = 0, differ = 0;
  int largest = 0;
  for (size_t b = 0; ok && b + size_t(a.block_align) <= a.wav.size(); b += size_t(a.block_align)) {
    pkt->data = const_cast<uint8_t*>(a.wav.data() + b), pkt->size = a.block_align;
    ok = avcodec_send_packet(ctx, pkt) == 0 && avcodec_receive_frame(ctx, frame) == 0;
    const bool planar = frame->format == AV_SAMPLE_FMT_S16P;
    for (int i = 1; ok && i < frame->nb_samples; ++i) {
      for (int c = 0; c < a.channels; ++c, ++at) {
        const int16_t v = planar ? reinterpret_cast<int16_t*>(frame->data[c])[i]
                                 : reinterpret_cast<int16_t*>(frame->data[0])[i * a.channels + c];
        differ += v != mine[at];
        largest = std::max(largest, std::abs(v - mine[at]));
      }
    }
  }
  av_frame_free(&frame), av_packet_free(&pkt), avcodec_free_context(&ctx);
  std::printf("ADPCM %s: ffmpeg's samples beside ours: %zu of %zu differ, by at most %d\n", name,
              differ, at, largest);
}

// One line of the ratio table: samples per second (the medians), ours against the reference.
void PrintRatio(const MedianTimesReporter& r, const char* what, const std::string& ours, const std::string& ref,
                const char* goal) {
  const double a = r.Rate(ours), b = r.Rate(ref);
  if (a == 0 || b == 0) return;
  std::printf("%-34s %8.1f M samples/s vs %8.1f M  ratio %.2f  (goal %s)\n", what, a / 1e6, b / 1e6, a / b, goal);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CompareWithFfmpeg("mono", Mono());
  CompareWithFfmpeg("stereo", Stereo());
  MedianTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  PrintRatio(reporter, "ADPCM mono, ours / ffmpeg", "BM_AdpcmMono_Ours", "BM_AdpcmMono_Ffmpeg", ">= 1.5");
  PrintRatio(reporter, "ADPCM stereo, ours / ffmpeg", "BM_AdpcmStereo_Ours", "BM_AdpcmStereo_Ffmpeg", ">= 1.5");
  PrintRatio(reporter, "GSM, ours / libgsm called directly", "BM_Gsm_Ours", "BM_Gsm_Libgsm", ">= 0.9");
  PrintRatio(reporter, "GSM, ours / ffmpeg", "BM_Gsm_Ours", "BM_Gsm_Ffmpeg", "information");
  benchmark::Shutdown();
  return 0;
}
