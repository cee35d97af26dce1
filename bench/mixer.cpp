// The mixer: one second of six playing channels (two looping effects, an
// effect, speech, two stereo music channels) against a plain loop that only
// sums and saturates the same samples; and one second of music decoded. The
// ratios are printed after the runs, with the allocations counted inside the
// mixer's render (the audio callback) and the frames an effect waits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "median_times.h"
#include "platform/packsound.h"
#include "toolkit/packsound_encode.h"
#include "platform/sound.h"
#include "platform/sound_mixer.h"

// The allocation counter replaces the global operator new with malloc and
// operator delete with free, a matched pair; GCC cannot see that through the
// inlined standard allocators and warns at each of them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kSecond = kDeviceRate;

std::shared_ptr<MixData> Source(int channels, size_t frames, double freq) {
  auto d = std::make_shared<MixData>();
  d->channels = channels;
  d->samples.resize(frames * size_t(channels));
  for (size_t i = 0; i < d->samples.size(); ++i)
    d->samples[i] = int16_t(12000 * std::sin(double(i / size_t(channels)) * freq + double(i % 2)));
  return d;
}

// The six channels: sources at the device's rate as the channel layer makes them.
struct Scene {
  std::shared_ptr<MixData> source[kSoundChannels];
  Scene() {
    source[1] = Source(1, 9000, 0.03);     // a looping effect
    source[2] = Source(1, 13000, 0.05);    // another
    source[3] = Source(1, kSecond, 0.02);  // speech
    source[4] = Source(1, kSecond, 0.07);  // an effect
    source[5] = Source(2, kSecond, 0.01);  // music
    source[6] = Source(2, kSecond, 0.013);
  }
  void Start(Mixer& m) const {
    for (int ch = 1; ch <= 6; ++ch) {
      MixStart s;
      s.data = source[ch];
      if (ch <= 2 || ch >= 5) s.loop_length = source[ch]->Frames();
      ChannelGains(100 + ch, 40 * ch, &s.gain_left, &s.gain_right);
      m.Start(ch, s);
    }
  }
};

const Scene& TheScene() {
  static const Scene scene;
  return scene;
}

void BM_Mixer_SixChannels(benchmark::State& state) {
  Mixer mixer;
  std::vector<int16_t> out(2 * size_t(kSecond));
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TheScene().Start(mixer);
    state.ResumeTiming();
    const uint64_t before = g_allocations.load();
    for (int at = 0; at < kSecond; at += kSdlDeviceFrames)  // one callback's buffer at a time
      mixer.Render(out.data() + 2 * size_t(at), std::min(kSdlDeviceFrames, kSecond - at));
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocations_in_render"] = double(allocations);
  state.SetItemsProcessed(int64_t(state.iterations()) * kSecond);
}

// The peer: the same decoded samples, summed into 32 bits and saturated, no
// gains, loops or modes.
void BM_PlainSumAndSaturate(benchmark::State& state) {
  const Scene& scene = TheScene();
  std::vector<int32_t> acc(2 * size_t(kSecond));
  std::vector<int16_t> out(acc.size());
  for (auto _ : state) {
    std::fill(acc.begin(), acc.end(), 0);
    for (int ch = 1; ch <= 6; ++ch) {
      const MixData& d = *scene.source[ch];
      const size_t frames = std::min<size_t>(d.Frames(), size_t(kSecond));
      for (size_t i = 0; i < frames; ++i) {
        acc[2 * i] += d.samples[i * size_t(d.channels)];
        acc[2 * i + 1] += d.samples[i * size_t(d.channels) + size_t(d.channels) - 1];
      }
    }
    for (size_t i = 0; i < acc.size(); ++i) out[i] = int16_t(std::clamp(acc[i], -32768, 32767));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSecond);
}

void BM_DecodeMusicSecond(benchmark::State& state) {
  std::vector<int16_t> pcm(2 * size_t(kSecond));
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(9000 * std::sin(double(i) * 0.01));
  const std::vector<uint8_t> track = PackSound(kPackAdpcmStereo, pcm, 0);
  std::vector<uint8_t> out(4 * size_t(kSecond));
  for (auto _ : state) {
    AdpcmStream d;
    AdpcmStreamStart(d, track.data());
    d.input = d.input_begin = track.data() + kPackedHeaderSize;
    d.input_end = track.data() + track.size();
    d.output = out.data();
    d.remaining = uint32_t(out.size());
    AdpcmDecodeStereo(d, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSecond);
}

BENCHMARK(BM_Mixer_SixChannels)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainSumAndSaturate)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodeMusicSecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The medians, and the most allocations any run counted inside the render.
class RatioReporter : public MedianTimesReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const auto a = r.counters.find("allocations_in_render");
      if (a != r.counters.end()) allocations = std::max(allocations, a->second.value);
    }
    MedianTimesReporter::ReportRuns(runs);
  }
  double allocations = 0;
};

// Frames from a start to the first frame of the effect in the output: the
// effect is heard in the next buffer the device asks for.
int EffectLatencyFrames() {
  Mixer mixer;
  auto click = std::make_shared<MixData>();
  click->samples.assign(64, 1000);
  MixStart s;
  s.data = click;
  mixer.Start(1, s);
  std::vector<int16_t> out(2 * size_t(kSdlDeviceFrames));
  mixer.Render(out.data(), kSdlDeviceFrames);
  for (int i = 0; i < kSdlDeviceFrames; ++i)
    if (out[2 * size_t(i)] != 0 || out[2 * size_t(i) + 1] != 0) return i;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double mix = reporter.Rate("BM_Mixer_SixChannels"), plain = reporter.Rate("BM_PlainSumAndSaturate");
  const double decode = reporter.Rate("BM_DecodeMusicSecond");
  if (mix > 0 && plain > 0)
    std::printf("mixer, six channels: %.1f M frames/s vs plain sum %.1f M: mixer time / plain time %.2f (goal at most 3)\n",
                mix / 1e6, plain / 1e6, plain / mix);
  if (decode > 0)
    std::printf("music decode: one second in %.3f ms (%.0f times real time)\n", 1000.0 * kSecond / decode,
                decode / kSecond);
  std::printf("allocations inside the render: %.0f (goal 0)\n", reporter.allocations);
  std::printf("an effect started before a device buffer is heard at frame %d of it (buffer %d frames)\n",
              EffectLatencyFrames(), kSdlDeviceFrames);
  benchmark::Shutdown();
  return 0;
}
