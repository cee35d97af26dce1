// rdkit sound, run as a program: packing, converting and unpacking audio
// files, the sample record and music track forms, and its errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/packsound.h"
#include "platform/packsound_testutil.h"
#include "platform/sound_formats.h"
#include "tools/rdkit_runner.h"

namespace fs = std::filesystem;
using namespace packsound_test;

namespace {

struct WavData {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<uint8_t> data;
};

std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The fmt and data chunks of a WAV file.
WavData ReadWav(const fs::path& p) {
  const std::vector<uint8_t> b = ReadAll(p);
  WavData w;
  auto u16 = [&](size_t o) { return LoadLe16(b.data() + o); };
  auto u32 = [&](size_t o) { return LoadLe32(b.data() + o); };
  for (size_t o = 12; o + 8 <= b.size();) {
    const uint32_t size = u32(o + 4);
    if (std::memcmp(&b[o], "fmt ", 4) == 0) {
      w.format = u16(o + 8), w.channels = u16(o + 10), w.rate = u32(o + 12), w.bits = u16(o + 22);
    } else if (std::memcmp(&b[o], "data", 4) == 0) {
      w.data.assign(b.begin() + o + 8, b.begin() + std::min<size_t>(b.size(), o + 8 + size));
    }
    o += 8 + size + (size & 1);
  }
  return w;
}

// A 16-bit PCM (format 1) or 32-bit float (format 3) WAV file.
void WriteWav(const fs::path& p, const std::vector<int16_t>& s, uint16_t channels, uint32_t rate) {
  std::vector<uint8_t> data(s.size() * 2);
  std::memcpy(data.data(), s.data(), data.size());
  std::vector<uint8_t> b = Wav(1, channels, rate, uint16_t(2 * channels), 1, uint32_t(s.size() / channels), data);
  b[34] = 16;  // bits per sample (Wav writes the ADPCM-style field)
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

void WriteFloatWav(const fs::path& p, const std::vector<float>& s, uint32_t rate) {
  std::vector<uint8_t> data(s.size() * 4);
  std::memcpy(data.data(), s.data(), data.size());
  std::vector<uint8_t> b = Wav(3, 1, rate, 4, 1, uint32_t(s.size()), data);
  b[34] = 32;
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

class SoundTool : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rdkit_sound_" + std::to_string(getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string P(const char* name) const { return "'" + (dir_ / name).string() + "'"; }
  fs::path Path(const char* name) const { return dir_ / name; }
  // Names of every file left in the work folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(SoundTool, PackThenUnpackGivesBackTheInputWithinTheCodecsError) {
  const auto speech = SpeechLike(22050 * 2, 22050), other = SpeechLike(44100 * 2, 44100, 4);
  WriteWav(Path("mono.wav"), speech, 1, 22050);
  const auto stereo = Interleave(SpeechLike(44100 * 2, 44100), other);
  WriteWav(Path("stereo.wav"), stereo, 2, 44100);
  struct Case { const char* method; const char* in; uint16_t channels; uint32_t rate; uint16_t bits; double min_snr; };
  const Case cases[] = {{"adpcm-mono", "mono.wav", 1, 22050, 16, 25}, {"adpcm-stereo", "stereo.wav", 2, 44100, 16, 25},
                        {"gsm16", "mono.wav", 1, 22050, 16, 6}, {"gsm8", "mono.wav", 1, 22050, 8, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    RdkitRun r = RunRdkit("sound pack " + P(c.in) + " " + P("out.psd") + " --method " + c.method);
    ASSERT_EQ(r.status, 0) << r.output;
    r = RunRdkit("sound unpack " + P("out.psd") + " " + P("out.wav"));
    ASSERT_EQ(r.status, 0) << r.output;
    const WavData w = ReadWav(Path("out.wav"));
    EXPECT_EQ(w.channels, c.channels);
    EXPECT_EQ(w.rate, c.rate);
    ASSERT_EQ(w.bits, c.bits);
    const std::vector<int16_t>& input = c.channels == 2 ? stereo : speech;
    std::vector<int16_t> decoded;
    if (c.bits == 8) {
      for (uint8_t b : w.data) decoded.push_back(int16_t((b - 128) * 256));
    } else {
      decoded = ToSamples(w.data.data(), w.data.size() / 2);
    }
    ASSERT_EQ(decoded.size(), input.size());  // the sample count comes back exactly
    const double snr = SnrDb(input, decoded);
    std::printf("rdkit sound pack --method %s then unpack: SNR %.1f dB\n", c.method, snr);
    EXPECT_GE(snr, c.min_snr);
  }
}

TEST_F(SoundTool, ConvertsRateAndChannelsFromWavFlacAndOgg) {
  // One second of a 1 kHz tone at 44100 Hz stereo comes out as 22050 Hz mono
  // with the same pitch, whatever the container.
  std::vector<int16_t> tone;
  for (int i = 0; i < 44100; ++i) {
    const int16_t v = int16_t(12000 * std::sin(2 * M_PI * 1000 * i / 44100.0));
    tone.push_back(v), tone.push_back(v);
  }
  WriteWav(Path("tone.wav"), tone, 2, 44100);
  ASSERT_EQ(std::system(("sox " + P("tone.wav") + " " + P("tone.flac")).c_str()), 0);
  ASSERT_EQ(std::system(("sox " + P("tone.wav") + " " + P("tone.ogg")).c_str()), 0);
  for (const char* in : {"tone.wav", "tone.flac", "tone.ogg"}) {
    SCOPED_TRACE(in);
    ASSERT_EQ(RunRdkit("sound pack " + P(in) + " " + P("t.psd")).status, 0);
    ASSERT_EQ(RunRdkit("sound unpack " + P("t.psd") + " " + P("t.wav")).status, 0);
    const WavData w = ReadWav(Path("t.wav"));
    EXPECT_EQ(w.rate, 22050u);
    EXPECT_EQ(w.channels, 1u);
    const std::vector<int16_t> s = ToSamples(w.data.data(), w.data.size() / 2);
    EXPECT_NEAR(double(s.size()), 22050, 64);
    int crossings = 0;
    for (size_t i = 1000; i + 1000 < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    EXPECT_NEAR(crossings, 2 * 1000 * (s.size() - 2000) / 22050.0, 4);
  }
}

TEST_F(SoundTool, SampleRecordCarriesItsLoop) {
  WriteWav(Path("in.wav"), SpeechLike(22050, 22050), 1, 22050);
  struct Case { std::string args; uint32_t loop_start, loop_length; } cases[] = {
      {"", 0, 0}, {" --loop-start 0.2", 4410 * 2, (22050 - 4410) * 2},
      {" --loop-start 0.2 --loop-length 0.1", 4410 * 2, 2205 * 2}, {" --loop-length 0.1", 0, 2205 * 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const RdkitRun r = RunRdkit("sound sample " + P("in.wav") + " " + P("out.S16") + c.args);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<uint8_t> bytes = ReadAll(Path("out.S16"));
    SampleRecord record;
    ASSERT_EQ(ParseSampleRecord(bytes.data(), bytes.size(), &record), nullptr);
    EXPECT_EQ(record.data_length, 22050u * 2);
    EXPECT_EQ(bytes.size(), 12u + 22050 * 2);
    EXPECT_EQ(record.loop_start, c.loop_start);
    EXPECT_EQ(record.loop_length, c.loop_length);
  }
  const RdkitRun info = RunRdkit("sound info " + P("out.S16"));
  EXPECT_NE(info.output.find("sample record"), std::string::npos) << info.output;
}

TEST_F(SoundTool, MusicTrackIsStereoAdpcmWithItsLoopOnAWordPair) {
  WriteWav(Path("in.wav"), SpeechLike(22050, 22050), 1, 22050);
  ASSERT_EQ(RunRdkit("sound music " + P("in.wav") + " " + P("t.PMS") + " --loop-start 0.3").status, 0);
  const std::vector<uint8_t> bytes = ReadAll(Path("t.PMS"));
  PackedSoundHeader h;
  ASSERT_EQ(ParseMusicHeader(bytes.data(), bytes.size(), &h), nullptr);
  EXPECT_EQ(bytes.size(), 24u + h.packed_length);
  // 0.3 s at 44100 Hz is frame 13230, rounded down to a pair of 8-frame words.
  EXPECT_EQ(h.loop_start, 13230u / 8 * 8);
  EXPECT_NEAR(h.unpacked_length / 4.0, 44100, 16);
  const RdkitRun info = RunRdkit("sound info " + P("t.PMS"));
  EXPECT_NE(info.output.find("music track"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("duration: 1.00"), std::string::npos) << info.output;
}

TEST_F(SoundTool, FrameCountInTheHeaderIsNotTrusted) {
  // A FLAC file whose header claims 2^36 - 1 frames (a quarter of a terabyte
  // of samples) while it holds 2205: the real samples are read, nothing more.
  WriteWav(Path("in.wav"), SpeechLike(2205, 22050), 1, 22050);
  ASSERT_EQ(std::system(("sox " + P("in.wav") + " " + P("in.flac")).c_str()), 0);
  std::vector<uint8_t> flac = ReadAll(Path("in.flac"));
  ASSERT_GT(flac.size(), 42u);
  ASSERT_EQ(std::string(flac.begin(), flac.begin() + 4), "fLaC");
  const size_t total = 8 + 13;  // STREAMINFO: the frame count's 36 bits end its first 18 bytes
  flac[total] |= 0x0F;
  for (size_t i = total + 1; i < total + 5; ++i) flac[i] = 0xFF;
  std::ofstream(Path("lying.flac"), std::ios::binary).write(reinterpret_cast<const char*>(flac.data()),
                                                            std::streamsize(flac.size()));
  const RdkitRun r = RunRdkit("sound sample " + P("lying.flac") + " " + P("out.S16"));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<uint8_t> record = ReadAll(Path("out.S16"));
  ASSERT_GE(record.size(), 12u);
  EXPECT_EQ(record.size(), 12u + 2 * 2205);
}

TEST_F(SoundTool, RateTheConverterRefusesIsRefusedBeforeAllocating) {
  // 20000 frames at 1 Hz would be 441 million frames at 22050 Hz; the tool
  // must refuse the rate without sizing a buffer for them. The allocation
  // cap makes an address-sanitized rdkit fail if it tries.
  WriteWav(Path("slow.wav"), SpeechLike(20000, 22050), 1, 1);
  setenv("ASAN_OPTIONS", "max_allocation_size_mb=512", 1);
  const RdkitRun r = RunRdkit("sound sample " + P("slow.wav") + " " + P("out.S16"));
  unsetenv("ASAN_OPTIONS");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("slow.wav: a sample rate of 1 Hz cannot be converted to 22050 Hz"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(Path("out.S16")));
}

TEST_F(SoundTool, ErrorsNameTheFileAndLeaveNoOutput) {
  WriteWav(Path("in.wav"), SpeechLike(2205, 22050), 1, 22050);
  std::ofstream(Path("junk.psd"), std::ios::binary) << std::string(100, 'x');
  std::vector<uint8_t> cut = {0x32, 0, 0, 0, 0x00, 0x10, 0, 0};
  cut.resize(40);
  std::ofstream(Path("cut.psd"), std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), 40);
  struct Case { std::string args; const char* names; } cases[] = {
      {"sound pack " + P("none.wav") + " " + P("out"), "none.wav"},
      {"sound pack " + P("in.wav") + " " + P("out") + " --loop-start 2", "loop start"},
      {"sound sample " + P("in.wav") + " " + P("out") + " --loop-start 0.05 --loop-length 1", "loop length"},
      {"sound pack " + P("junk.psd") + " " + P("out"), "junk.psd"},
      {"sound unpack " + P("junk.psd") + " " + P("out"), "junk.psd"},
      {"sound unpack " + P("cut.psd") + " " + P("out"), "packed length runs past"},
      {"sound info " + P("cut.psd"), "cut.psd"},
      {"sound pack " + P("in.wav") + " " + P("no/such/dir/out"), "out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const RdkitRun r = RunRdkit(c.args);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(c.names), std::string::npos) << r.output;
    EXPECT_EQ(Files(), (std::vector<std::string>{"cut.psd", "in.wav", "junk.psd"}));
  }
}

TEST_F(SoundTool, WarnsAboutClippingAndSilence) {
  WriteWav(Path("silent.wav"), std::vector<int16_t>(4410, 0), 1, 22050);
  std::vector<float> loud;
  for (int i = 0; i < 4410; ++i) loud.push_back(float(1.6 * std::sin(i * 0.05)));
  WriteFloatWav(Path("loud.wav"), loud, 22050);
  RdkitRun r = RunRdkit("sound pack " + P("silent.wav") + " " + P("a.psd"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("silent.wav: the sound is silent"), std::string::npos) << r.output;
  r = RunRdkit("sound sample " + P("loud.wav") + " " + P("b.S16"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("loud.wav:"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("clip"), std::string::npos) << r.output;
}

}  // namespace
