// Source files to game files, chosen by the source's name: "NAME.EXT.png"
// becomes the picture NAME.EXT (.BM raw, .PBM packed), "NAME.EXT.wav" or
// ".flac" the sound NAME.EXT (.S16 sample record, .PSD packed effect, .S22
// packed speech),
// "NAME.SFB.txt" and "NAME.BIN.txt" tables of 16-bit numbers; anything else
// is stored as it is, scene texts and ".COD" texts scrambled.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "command.h"
#include "file_io.h"
#include "game_convert.h"
#include "graphics/image.h"
#include "toolkit/picture_formats.h"
#include "image_tool.h"
#include "platform/bytes.h"
#include "platform/names.h"
#include "toolkit/packsound_encode.h"
#include "platform/limits.h"
#include "platform/sound_formats.h"
#include "scene_tool.h"
#include "sound_audio.h"

namespace rdkit::game {
namespace {

namespace fs = std::filesystem;

constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Extension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

// Ordered dither before the reduction to 5-6-5, so that smooth gradients
// become fine texture instead of bands.
RgbaPicture Dithered(RgbaPicture picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      uint8_t* p = &picture.rgba[4 * (static_cast<size_t>(y) * picture.width + x)];
      const double offset = (kBayer4[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
      for (int c = 0; c < 3; ++c) {
        const double step = 255.0 / (c == 1 ? 63 : 31);
        const double v = p[c] + offset * step;
        p[c] = static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
      }
    }
  }
  return picture;
}

std::vector<uint8_t> RawPicture(const std::string& path) { return RawPictureBytes(Dithered(ReadPng(path))); }

std::vector<uint8_t> Sound(const std::string& path, const std::string& ext) {
  const Audio mono = ConvertAudio(ReadAudio(path), kSampleRate, 1, path);
  const std::vector<int16_t> pcm = ToPcm16(mono, path);
  if (ext == ".S16") {
    if (pcm.size() * 2 > kMaxUnpackedSound - kSampleHeaderSize)
      throw ToolError(path + ": the sound is too long for a sample record");
    return MakeSampleRecord(pcm, 0, 0);
  }
  // Speech (".S22", played by the talk channel) is GSM packed; effects ADPCM.
  std::vector<uint8_t> block = PackSound(ext == ".S22" ? kPackGsm16 : kPackAdpcmMono, pcm, std::nullopt);
  if (block.empty()) throw ToolError(path + ": the sound is too long to pack");
  return block;
}

// Whitespace-separated decimal numbers, each stored as a little-endian i16.
std::vector<uint8_t> NumberTable(const std::string& path) {
  const std::vector<uint8_t> text = ReadWholeFile(path);
  std::istringstream in(std::string(text.begin(), text.end()));
  std::vector<uint8_t> out;
  std::string token;
  while (in >> token) {
    if (token[0] == '#') {
      std::getline(in, token);
      continue;
    }
    char* end = nullptr;
    const long v = std::strtol(token.c_str(), &end, 10);
    if (*end || v < -32768 || v > 65535) throw ToolError(path + ": \"" + token + "\" is not a 16-bit number");
    PutLe16(out, static_cast<uint16_t>(v));
  }
  return out;
}

bool IsScrambled(const std::string& name) { return scene_tool::IsSceneText(name) || EndsWith(name, ".COD"); }

}  // namespace

std::string EntryName(const std::string& source_name) {
  std::string name = Upper(source_name);
  for (const char* ext : {".PNG", ".WAV", ".FLAC", ".TXT"}) {
    // "ELEM.LST" stays as it is; "X.SFB.TXT" loses the source extension.
    if (EndsWith(name, ext) && Extension(name.substr(0, name.size() - std::string(ext).size())).size() > 1)
      return name.substr(0, name.size() - std::string(ext).size());
  }
  return name;
}

std::vector<uint8_t> ConvertSource(const fs::path& path) {
  const std::string source = Upper(path.filename().string());
  const std::string name = EntryName(path.filename().string());
  const std::string ext = Extension(name);
  const std::string p = path.string();
  if (name != source) {
    if (EndsWith(source, ".PNG")) {
      if (ext == ".BM") return RawPicture(p);
      if (ext == ".PBM") return PackPBM(PaletteImage(p, ReadPng(p), true));
      throw ToolError(p + ": a PNG becomes a .BM or .PBM picture, not " + ext);
    }
    if (EndsWith(source, ".WAV") || EndsWith(source, ".FLAC")) {
      if (ext == ".S16" || ext == ".PSD" || ext == ".S22") return Sound(p, ext);
      throw ToolError(p + ": a sound becomes a .S16 sample record, a .PSD packed effect or .S22 packed speech, not " +
                      ext);
    }
    if (ext == ".SFB" || ext == ".BIN") return NumberTable(p);
  }
  std::vector<uint8_t> data = ReadWholeFile(path);
  if (IsScrambled(name)) Encode(data.data(), data.size());
  return data;
}

std::vector<uint8_t> MusicTrack(const std::string& path, double loop_start) {
  const std::vector<int16_t> pcm = ToPcm16(ConvertAudio(ReadAudio(path), kMusicRate, 2, path), path);
  const uint32_t loop = FrameAt(loop_start, kMusicRate, pcm.size() / 2, path, "loop start");
  std::vector<uint8_t> track = PackSound(kPackAdpcmStereo, pcm, loop);
  if (track.empty()) throw ToolError(path + ": the music is too long to pack");
  return track;
}

}  // namespace rdkit::game
