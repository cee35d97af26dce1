// rdkit sound: packs audio files into the game's sound formats (packed
// blocks, music tracks, sample records), unpacks them back to WAV and
// describes them.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <map>
#include <optional>
#include <string>

#include "command.h"
#include "platform/ascii.h"
#include "platform/bytes.h"
#include "platform/limits.h"
#include "platform/packsound.h"
#include "toolkit/packsound_encode.h"
#include "platform/sound_formats.h"
#include "file_io.h"
#include "sound_audio.h"

namespace rdkit {
namespace {

struct PackOptions {
  std::string in, out, method = "adpcm-mono";
  std::optional<double> loop_start, loop_length;
};

const std::map<std::string, PackMethod> kMethods = {
    {"adpcm-mono", kPackAdpcmMono}, {"adpcm-stereo", kPackAdpcmStereo},
    {"gsm8", kPackGsm8}, {"gsm16", kPackGsm16}};

// The input converted to what `method` stores: 44100 Hz stereo for stereo
// ADPCM, 22050 Hz mono for the rest.
std::vector<int16_t> LoadFor(PackMethod method, const std::string& path, uint32_t* rate) {
  const bool stereo = method == kPackAdpcmStereo;
  *rate = stereo ? kMusicRate : kSampleRate;
  return ToPcm16(ConvertAudio(ReadAudio(path), *rate, stereo ? 2 : 1, path), path);
}

std::vector<uint8_t> PackBlock(const PackOptions& o, PackMethod method) {
  uint32_t rate = 0;
  const std::vector<int16_t> pcm = LoadFor(method, o.in, &rate);
  const size_t frames = pcm.size() / (method == kPackAdpcmStereo ? 2 : 1);
  std::optional<uint32_t> loop;
  if (o.loop_start) loop = FrameAt(*o.loop_start, rate, frames, o.in, "loop start");
  const std::vector<uint8_t> block = PackSound(method, pcm, loop);
  if (block.empty()) throw ToolError(o.in + ": the sound is too long to pack");
  return block;
}

void MakeSample(const PackOptions& o) {
  const std::vector<int16_t> pcm =
      ToPcm16(ConvertAudio(ReadAudio(o.in), kSampleRate, 1, o.in), o.in);
  uint32_t start = 0, length = 0;
  if (o.loop_start || o.loop_length) {
    start = o.loop_start ? FrameAt(*o.loop_start, kSampleRate, pcm.size(), o.in, "loop start") : 0;
    length = uint32_t(pcm.size() - start);
    if (o.loop_length) {
      const double frames = *o.loop_length * kSampleRate;
      if (!(frames >= 1) || start + frames > double(pcm.size()) + 0.5)
        throw ToolError(o.in + ": loop length runs past the end of the sound");
      length = uint32_t(frames + 0.5);
    }
  }
  if (pcm.size() * 2 > kMaxUnpackedSound - kSampleHeaderSize)
    throw ToolError(o.in + ": the sound is too long for a sample record");
  WriteFileReplacing(o.out, MakeSampleRecord(pcm, start, length));
}

bool EndsWithS16(const std::string& path) {
  if (path.size() < 4) return false;
  return AsciiEqualNoCase(std::string_view(path).substr(path.size() - 4), ".S16");
}

bool LooksPacked(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kPackedDataOffset) return false;
  const uint32_t method = ReadPackedHeader(bytes.data()).method;
  return method >= kPackAdpcmMono && method <= kPackGsm16;
}

void Unpack(const std::string& in, const std::string& out) {
  const std::vector<uint8_t> bytes = ReadWholeFile(in);
  SampleRecord record;
  if (EndsWithS16(in) || !LooksPacked(bytes)) {
    if (const char* why = ParseSampleRecord(bytes.data(), bytes.size(), &record))
      throw ToolError(in + ": not a packed sound, music track or sample record (" + why + ")");
    WriteWav(out, record.data, record.data_length, 1, kSampleRate, 16);
    return;
  }
  const int64_t need = PackedSoundOutputSize(bytes.data(), bytes.size());
  if (need < 0) throw ToolError(in + ": " + PackedSoundStatusText(int(need)));
  std::vector<uint8_t> pcm(static_cast<size_t>(need));
  UnPackSFX(bytes.data(), bytes.size(), pcm.data(), pcm.size());
  const uint32_t method = ReadPackedHeader(bytes.data()).method;
  if (method == kPackAdpcmStereo) {
    const size_t length = pcm.size() - kSampleHeaderSize;  // output starts at byte 0
    WriteWav(out, pcm.data(), length - length % 4, 2, kMusicRate, 16);
    return;
  }
  // The sample header's data length, where it fits, cuts off the padding.
  size_t length = pcm.size() - kSampleHeaderSize;
  length = std::min<size_t>(length, LoadLe32(pcm.data()));
  const int bits = method == kPackGsm8 ? 8 : 16;
  length -= length % (bits / 8);
  WriteWav(out, pcm.data() + kSampleHeaderSize, length, 1, kSampleRate, bits);
}

const char* MethodName(uint32_t method) {
  switch (method) {
    case kPackAdpcmMono: return "IMA ADPCM mono, 22050 Hz";
    case kPackAdpcmStereo: return "IMA ADPCM stereo, 44100 Hz";
    case kPackGsm8: return "GSM 06.10 to 8-bit, 22050 Hz";
    case kPackGsm16: return "GSM 06.10 to 16-bit, 22050 Hz";
    default: return "unknown";
  }
}

void PrintRecord(const char* title, const SampleRecord& r, uint32_t width) {
  const double rate = kSampleRate * double(width);
  std::printf("%s: data length %u bytes, loop start %u, loop length %u%s\n", title, r.data_length,
              r.loop_start, r.loop_length, r.loop_length ? "" : " (plays once)");
  if (r.loop_length)
    std::printf("loop: %.3f s to %.3f s\n", r.loop_start / rate, (r.loop_start + r.loop_length) / rate);
}

void PrintPacked(const std::string& path, const std::vector<uint8_t>& bytes) {
  const PackedSoundHeader h = ReadPackedHeader(bytes.data());
  const int64_t need = PackedSoundOutputSize(bytes.data(), bytes.size());
  if (need < 0) throw ToolError(path + ": " + PackedSoundStatusText(int(need)));
  PackedSoundHeader music;
  const bool is_music = ParseMusicHeader(bytes.data(), bytes.size(), &music) == nullptr;
  std::printf("%s: %s, method \"%c\" (%s)\n", path.c_str(), is_music ? "packed sound / music track" : "packed sound",
              char(h.method), MethodName(h.method));
  std::printf("packed length: %u bytes\n", h.packed_length);
  double seconds = 0;
  if (h.method == kPackAdpcmMono || h.method == kPackAdpcmStereo) {
    const bool stereo = h.method == kPackAdpcmStereo;
    std::printf("unpacked length: %u bytes\n", h.unpacked_length);
    std::printf("loop start: packed byte %u (output byte %u)\n", h.loop_start, h.loop_start * 4);
    std::printf("step index: %u, predictors: %d, %d\n", h.step_index, h.predictor0, h.predictor1);
    seconds = stereo ? h.unpacked_length / 4.0 / kMusicRate : h.unpacked_length / 2.0 / kSampleRate;
  } else {
    seconds = double(h.packed_length / kGsmBlockSize) * kGsmBlockSamples / kSampleRate;
    std::printf("blocks: %u of %u samples\n", h.packed_length / kGsmBlockSize, kGsmBlockSamples);
  }
  SampleRecord record;
  if (h.method != kPackAdpcmStereo) {
    const uint8_t* f = bytes.data() + kPackedHeaderSize;  // the sample header's three u32
    record.data_length = LoadLe32(f), record.loop_start = LoadLe32(f + 4), record.loop_length = LoadLe32(f + 8);
    PrintRecord("sample header", record, h.method == kPackGsm8 ? 1 : 2);
  }
  std::printf("duration: %.3f s\n", seconds);
}

void PrintSoundInfo(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  if (!EndsWithS16(path) && LooksPacked(bytes)) return PrintPacked(path, bytes);
  SampleRecord record;
  if (const char* why = ParseSampleRecord(bytes.data(), bytes.size(), &record))
    throw ToolError(path + ": not a packed sound, music track or sample record (" + why + ")");
  std::printf("%s: sample record (16-bit mono, 22050 Hz)\n", path.c_str());
  PrintRecord("header", record, 2);
  std::printf("duration: %.3f s\n", record.data_length / 2.0 / kSampleRate);
}

void AddSoundCommands(CLI::App& app) {
  CLI::App* sound = app.add_subcommand("sound", "packed sounds, music tracks and sample records");
  sound->require_subcommand(1);
  auto o = std::make_shared<PackOptions>();

  CLI::App* pack = sound->add_subcommand("pack", "pack an audio file into a packed sound block");
  pack->add_option("IN", o->in, "audio file (WAV, FLAC, Ogg ...)")->required();
  pack->add_option("OUT", o->out, "packed block to write")->required();
  pack->add_option("--method", o->method, "adpcm-mono | adpcm-stereo | gsm8 | gsm16")
      ->check(CLI::IsMember({"adpcm-mono", "adpcm-stereo", "gsm8", "gsm16"}));
  pack->add_option("--loop-start", o->loop_start, "loop start in seconds");
  pack->callback([o] { WriteFileReplacing(o->out, PackBlock(*o, kMethods.at(o->method))); });

  CLI::App* music = sound->add_subcommand("music", "make a music track (stereo ADPCM, 44100 Hz)");
  music->add_option("IN", o->in, "audio file")->required();
  music->add_option("OUT", o->out, "music track to write (.PMS)")->required();
  music->add_option("--loop-start", o->loop_start, "loop start in seconds");
  music->callback([o] {
    const std::vector<uint8_t> track = PackBlock(*o, kPackAdpcmStereo);
    PackedSoundHeader h;
    if (const char* why = ParseMusicHeader(track.data(), track.size(), &h))
      throw ToolError(o->in + ": cannot make a music track (" + why + ")");
    WriteFileReplacing(o->out, track);
  });

  CLI::App* sample = sound->add_subcommand("sample", "make a sample record (16-bit mono, 22050 Hz)");
  sample->add_option("IN", o->in, "audio file")->required();
  sample->add_option("OUT", o->out, "sample record to write (.S16)")->required();
  sample->add_option("--loop-start", o->loop_start, "loop start in seconds");
  sample->add_option("--loop-length", o->loop_length, "loop length in seconds (default: to the end)");
  sample->callback([o] { MakeSample(*o); });

  CLI::App* unpack = sound->add_subcommand("unpack", "unpack any of these formats to a WAV file");
  unpack->add_option("IN", o->in, "packed block, music track or sample record")->required();
  unpack->add_option("OUT", o->out, "WAV file to write")->required();
  unpack->callback([o] { Unpack(o->in, o->out); });

  CLI::App* info = sound->add_subcommand("info", "describe a packed sound, music track or sample record");
  info->add_option("FILE", o->in, "file to describe")->required();
  info->callback([o] { PrintSoundInfo(o->in); });
}

}  // namespace

RDKIT_COMMAND(AddSoundCommands);

}  // namespace rdkit
