// File streams: a music track read in chunks through its own plain file
// handle (never the archive layer, whose error box would wait on this lock),
// decoded into a scratch chunk and copied into the ring the mixer loops over.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/paths.h"
#include "platform/sound_formats.h"
#include "platform/sound_local.h"

namespace {

// The first bytes of a plain PCM file: its header, played as silence.
constexpr uint32_t kPcmFileHeader = 70;

void Refuse(const char* file, const std::string& why) {
  std::fprintf(stderr, "rusk: music %s: %s\n", file, why.c_str());
}

// Ends the stream: what is still in the ring plays out.
void EndStream(MusicStream& m, const char* why) {
  if (why != nullptr) std::fprintf(stderr, "rusk: music stream ends: %s\n", why);
  m.ended = true;
}

bool SeekTo(MusicStream& m, uint32_t position) {
  if (std::fseek(m.file, long(m.data_offset) + long(position), SEEK_SET) != 0) return false;
  m.position = position;
  return true;
}

// At the data's end: back to the loop start, or the end of the stream.
void AtEnd(MusicStream& m) {
  if (!m.loops) return EndStream(m, nullptr);
  if (!SeekTo(m, m.loop_start)) EndStream(m, "cannot seek to the loop start");
}

// ADPCM: one packed byte per stereo frame.
uint32_t ReadAdpcm(MusicStream& m, int16_t* out, uint32_t frames) {
  const uint32_t n = std::min(frames, m.end - m.position);
  if (std::fread(m.packed.data(), 1, n, m.file) != n) {
    EndStream(m, "read error");
    return 0;
  }
  AdpcmStream& d = m.decoder;
  d.input = d.input_begin = m.packed.data();
  d.input_end = m.packed.data() + n;
  d.output = reinterpret_cast<uint8_t*>(out);
  d.remaining = n * 4;
  AdpcmDecodeStereo(d, 0);
  m.position += n;
  return n;
}

uint32_t ReadPcm(MusicStream& m, int16_t* out, uint32_t frames) {
  const uint32_t frame_bytes = 2u * uint32_t(m.channels);
  const uint32_t n = std::min(frames, (m.end - m.position) / frame_bytes);
  if (n == 0) {
    m.position = m.end;  // less than a frame left
    return 0;
  }
  if (std::fread(out, frame_bytes, n, m.file) != n) {
    EndStream(m, "read error");
    return 0;
  }
  if (m.position < kPcmFileHeader) {
    const uint32_t silent = std::min(kPcmFileHeader - m.position, n * frame_bytes);
    std::memset(out, 0, silent);
  }
  m.position += n * frame_bytes;
  return n;
}

// Fills `frames` frames at `out` from the file, looping at its end; returns
// the frames made (fewer once the stream has ended; the rest is silence).
uint32_t ReadFrames(MusicStream& m, int16_t* out, uint32_t frames) {
  uint32_t made = 0;
  while (made < frames && !m.ended) {
    if (m.position >= m.end) {
      AtEnd(m);
      continue;
    }
    int16_t* at = out + size_t(made) * size_t(m.channels);
    made += m.adpcm ? ReadAdpcm(m, at, frames - made) : ReadPcm(m, at, frames - made);
  }
  std::fill(out + size_t(made) * size_t(m.channels), out + size_t(frames) * size_t(m.channels), int16_t(0));
  return made;
}

bool OpenAdpcm(MusicStream& m, const char* file, uint64_t size) {
  uint8_t header[kPackedHeaderSize];
  PackedSoundHeader h;
  if (std::fread(header, 1, sizeof header, m.file) != sizeof header) {
    Refuse(file, "shorter than the 24-byte header");
    return false;
  }
  if (const char* why = ParseMusicHeader(header, size_t(size), &h)) {
    Refuse(file, why);
    return false;
  }
  if (h.packed_length == 0) {
    Refuse(file, "no sound data");
    return false;
  }
  AdpcmStreamStart(m.decoder, header);
  m.adpcm = true;
  m.channels = 2;
  m.data_offset = kPackedHeaderSize;
  m.end = h.packed_length;
  m.loop_start = h.loop_start;
  m.loops = true;  // a track plays its loop for as long as it is left on
  m.chunk_frames = kAdpcmChunkBytes / 2;
  return true;
}

bool OpenPcm(MusicStream& m, const char* file, uint64_t size, uint32_t loop_start,
             uint32_t loop_length, uint16_t flags) {
  m.channels = (flags & kSndStereo) ? 2 : 1;
  const uint32_t frame_bytes = 2u * uint32_t(m.channels);
  m.end = uint32_t(std::min<uint64_t>(size, UINT32_MAX));
  m.loop_start = loop_start / frame_bytes * frame_bytes;
  m.loops = loop_length != 0 && m.loop_start + frame_bytes <= m.end;
  m.chunk_frames = m.ring_frames / kStreamChunksPerRing;
  if (m.end < frame_bytes) {
    Refuse(file, "no sound data");
    return false;
  }
  return true;
}

// Copies `frames` frames of scratch into the ring at `written`, in two parts
// where the ring wraps.
void CopyIntoRing(Mixer& mixer, MusicStream& m, uint32_t frames) {
  const size_t ch = size_t(m.channels);
  const uint32_t at = uint32_t(m.written % m.ring_frames);
  const uint32_t first = std::min(frames, m.ring_frames - at);
  mixer.WithLock([&] {
    int16_t* ring = m.ring->samples.data();
    std::copy_n(m.scratch.data(), first * ch, ring + at * ch);
    std::copy_n(m.scratch.data() + first * ch, (frames - first) * ch, ring);
  });
  m.written += frames;
}

}  // namespace

bool StartStream(int ch, SndChannel& c, const char* file, uint32_t loop_start,
                 uint32_t loop_length, uint16_t flags, int rate) {
  SoundLayer& s = Sound();
  if (rate != s.rate) {
    Refuse(file, "the stream's rate is not the device's");
    return false;
  }
  const ResolvedPath path = ResolveDataPath(file);
  if (!path.ok()) {
    Refuse(file, path.error);
    return false;
  }
  auto m = std::make_unique<MusicStream>();
  m->file = std::fopen(path.host.c_str(), "rb");
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(path.host, ec);
  if (m->file == nullptr || ec) {
    Refuse(file, "cannot be opened");
    return false;
  }
  m->ring_frames = uint32_t(rate) * kStreamRingSeconds;
  const bool opened = (flags & kSndAdpcm) ? OpenAdpcm(*m, file, size)
                                          : OpenPcm(*m, file, size, loop_start, loop_length, flags);
  if (!opened) return false;
  m->packed.resize(m->chunk_frames);
  m->scratch.resize(size_t(m->chunk_frames) * size_t(m->channels));
  m->ring = std::make_shared<MixData>();
  m->ring->channels = m->channels;
  m->ring->samples.resize(size_t(m->ring_frames) * size_t(m->channels));
  // The first fill: the whole ring, chunk by chunk.
  uint64_t made = 0;
  for (uint32_t at = 0; at < m->ring_frames && !m->ended; at += m->chunk_frames) {
    const uint32_t n = std::min(m->chunk_frames, m->ring_frames - at);
    made += ReadFrames(*m, m->ring->samples.data() + size_t(at) * size_t(m->channels), n);
  }
  m->written = m->ring_frames;
  MixStart start;
  start.data = m->ring;
  start.loop_length = m->ring_frames;
  if (m->ended) start.stop_after = made;
  if (!s.mixer.Start(ch, std::move(start))) return false;
  c.stream = std::move(m);
  return true;
}

void FeedStream(int ch, SndChannel& c) {
  MusicStream& m = *c.stream;
  Mixer& mixer = Sound().mixer;
  if (m.ended) {
    c.flags |= kSndFileEnded;
    return;
  }
  const uint64_t played = mixer.Played(ch);
  const uint64_t queued = m.written > played ? m.written - played : 0;
  const uint64_t free = m.ring_frames - std::min<uint64_t>(queued, m.ring_frames);
  if (free < m.chunk_frames) return;
  const int chunks = free > 2ull * m.chunk_frames ? 2 : 1;
  for (int i = 0; i < chunks && !m.ended; ++i) {
    const uint32_t made = ReadFrames(m, m.scratch.data(), m.chunk_frames);
    if (m.ended) mixer.SetStopAfter(ch, m.written + made);
    CopyIntoRing(mixer, m, m.chunk_frames);
  }
}
