// The movie player: loading steps, frame steps, drawing and the sound ring.
#include "movie/movie_player.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "graphics/limits.h"
#include "graphics/surface.h"
#include "movie/limits.h"
#include "movie/movie_decoder.h"
#include "movie/movie_player_local.h"
#include "platform/bytes.h"
#include "platform/options.h"
#include "platform/sound.h"
#include "platform/timer.h"

using namespace movie_internal;

namespace {

constexpr uint32_t kLoadRead = 32768;   // one read while loading
constexpr uint32_t kPlayRead = 2048;    // one read between frames
constexpr uint32_t kStallRead = 8192;   // one read while stalled
constexpr int kLateTicks = 600;         // this late, the pace starts again (3 s)
constexpr uint32_t kLeadUnit = 2000;    // the sound's lead is measured in these bytes
constexpr int kLeadTarget = 220;        // ... and kept near this many (2.2 s)
constexpr int kMaxCorrection = 4;       // ticks a frame's deadline moves for the lead, at most

// Per-movie: the open movie, from AvxOpen to AvxClose.
std::unique_ptr<Player> player;
// Per-process: the last movie's report.
MovieReport report;

int Fail(Player& p, MovieError e) {
  p.error = e;
  return -1;
}

// Reads up to `n` bytes into `dst`: the count read; a read error is kept.
// Plain reads, never the file layer's Retry/Cancel box: an error ends the movie.
uint32_t Read(Player& p, uint8_t* dst, uint32_t n) {
  const size_t got = std::fread(dst, 1, n, p.file);
  if (got < n && std::ferror(p.file)) p.read_failed = true;
  return uint32_t(got);
}

// The size word of the next segment, or a segment of size 0 past the last.
MovieError StartLoading(Player& p) {
  p.loading.clear();
  p.loading_have = 0;
  p.loading_size = 0;
  if (p.loading_index >= p.head.segments) return MovieError::kNone;
  uint8_t word[4];
  const uint32_t got = Read(p, word, 4);
  if (p.read_failed) return MovieError::kReadFailed;
  if (got < 4) return MovieError::kSegmentCut;  // the file ends before a segment it promised
  const uint32_t size = LoadLe32(word);
  // Checked against the segment buffer before anything is allocated.
  if (size < 4 || size > kMovieSegmentBufferBytes) return MovieError::kSegmentSize;
  p.loading_size = size - 4;
  p.loading.resize(p.loading_size);
  return MovieError::kNone;
}

// Reads on into the loading segment, at most `n` bytes; a read that comes
// short of the segment's end is an error once the file has ended.
MovieError LoadSome(Player& p, uint32_t n) {
  const uint32_t want = std::min(n, p.loading_size - p.loading_have);
  if (want == 0) return MovieError::kNone;
  const uint32_t got = Read(p, p.loading.data() + p.loading_have, want);
  p.loading_have += got;
  if (p.read_failed) return MovieError::kReadFailed;
  if (got < want) return MovieError::kSegmentCut;
  return MovieError::kNone;
}

// Reading ahead while a segment plays: a failure is kept until the segment
// it spoils is wanted, so that what is already read still plays.
void ReadAhead(Player& p, uint32_t n) {
  if (p.load_error == MovieError::kNone) p.load_error = LoadSome(p, n);
}

bool LoadingComplete(const Player& p) { return p.loading_have == p.loading_size; }

int Now() { return int(TimerTicks()); }

// ---- sound ----

int StreamVolume() {
  // Twice the music volume (0..64) may reach 128: kept within the channel's 127.
  return std::clamp(2 * int(Options().music_volume), 0, 127);
}

void StartSound(Player& p, std::span<const uint8_t> prelude) {
  p.sound = SoundPresent() && SndStartPushed(kMovieSoundChannel, kMovieStreamBytes, kMovieSoundRate,
                                             StreamVolume()) == 0;
  if (!p.sound) return;
  SndPushRing(kMovieSoundChannel, 0, prelude.data(), uint32_t(prelude.size()));
  p.write_pos = kMovieStreamStart;
}

// The frame's sound into the ring; the deadline follows the sound's lead.
void FeedSound(Player& p, std::span<const uint8_t> pcm) {
  if (!p.sound) return;
  const uint32_t play = SndGetPos(kMovieSoundChannel) % kMovieStreamBytes;
  const uint32_t lead = (p.write_pos + kMovieStreamBytes - play) % kMovieStreamBytes;
  p.deadline += std::clamp(int(lead / kLeadUnit) - kLeadTarget, -kMaxCorrection, kMaxCorrection);
  if (!pcm.empty()) SndPushRing(kMovieSoundChannel, p.write_pos, pcm.data(), uint32_t(pcm.size()));
  p.write_pos = uint32_t((p.write_pos + pcm.size()) % kMovieStreamBytes);
}

// ---- loading steps ----

int LoadStep(Player& p) {
  switch (p.load_step) {
    case 0: {  // the head
      uint8_t head[kMovieHeadBytes];
      const uint32_t got = Read(p, head, kMovieHeadBytes);
      if (p.read_failed) return Fail(p, MovieError::kReadFailed);
      if (MovieError e = ReadMovieHead(std::span(head, got), p.head); e != MovieError::kNone) return Fail(p, e);
      p.prelude.resize(kMoviePreludeBytes);
      break;
    }
    case 1: {  // the prelude, a read per step
      const uint32_t want = std::min(kLoadRead, kMoviePreludeBytes - p.prelude_have);
      const uint32_t got = Read(p, p.prelude.data() + p.prelude_have, want);
      p.prelude_have += got;
      if (p.read_failed) return Fail(p, MovieError::kReadFailed);
      if (got < want) return Fail(p, MovieError::kShortPrelude);
      if (p.prelude_have < kMoviePreludeBytes) return 1;
      break;
    }
    case 2: {  // the prelude's sound, then the first segment's size
      std::vector<uint8_t> pcm(kMoviePreludeOutput);
      p.decoder.DecodePrelude(p.prelude, pcm);
      p.prelude.clear();
      p.prelude.shrink_to_fit();
      p.prelude_pcm = std::move(pcm);
      if (MovieError e = StartLoading(p); e != MovieError::kNone) return Fail(p, e);
      break;
    }
    case 3:  // the first segment, a read per step
      if (MovieError e = LoadSome(p, kLoadRead); e != MovieError::kNone) return Fail(p, e);
      if (!LoadingComplete(p)) return 1;
      break;
    case 4: {  // play: the first segment from the buffer, the second one loading
      std::swap(p.playing, p.loading);
      p.play_pos = 0;
      p.loading_index = 1;
      p.load_error = StartLoading(p);
      StartSound(p, p.prelude_pcm);
      p.prelude_pcm = {};
      p.deadline = Now();
      break;
    }
  }
  ++p.load_step;
  return 1;
}

// ---- frame steps ----

// The next segment into play once it is loaded whole: 1 when it is, 0 while
// it is still loading, -1 when its loading failed.
int NextSegment(Player& p) {
  if (p.load_error != MovieError::kNone) return Fail(p, p.load_error);
  if (!LoadingComplete(p)) return 0;
  std::swap(p.playing, p.loading);
  p.play_pos = 0;
  ++p.loading_index;
  p.load_error = StartLoading(p);
  return 1;
}

// The segment to play has not been read in time: the sound waits, the
// reading goes on in larger reads, and the pace starts again once it is in.
int Stall(Player& p) {
  if (!p.stalled) {
    p.stalled = true;
    ++p.stalls;
    if (p.sound) SndSetVolume(kMovieSoundChannel, 0);
  }
  ReadAhead(p, kStallRead);
  if (p.load_error != MovieError::kNone) return Fail(p, p.load_error);
  return 1;
}

void EndStall(Player& p) {
  if (!p.stalled) return;
  p.stalled = false;
  if (p.sound) SndSetVolume(kMovieSoundChannel, StreamVolume());
  p.deadline = Now();
}

int ShowFrame(Player& p) {
  MovieRecord record;
  uint32_t where = 0;
  const std::span<const uint8_t> rest = std::span(p.playing).subspan(p.play_pos);
  if (MovieError e = ParseMovieRecord(rest, p.decoder.NextHasSegmentHeader(), record, where); e != MovieError::kNone)
    return Fail(p, e);
  MovieFrameResult result;
  if (MovieError e = p.decoder.Decode(record, result); e != MovieError::kNone) return Fail(p, e);
  if (record.has_segment_header) p.ticks_per_frame = MovieTicksPerFrame(record.segment.frame_rate);
  const bool ending = p.mode == kMovieEnding;
  if (!ending || !EndingHidesFrame(p)) {
    DrawFrame(p, result);
  } else {  // applied to the frame only: its rows are drawn with the next frame shown
    p.covered_first = std::min(p.covered_first, result.rows.first);
    p.covered_last = std::max(p.covered_last, result.rows.last);
  }
  if (ending) DrawEndingCycle(p);
  DrawOverlay(p);
  FeedSound(p, p.decoder.Sound());
  if (p.mode == kMovieEnding) EndingVolume(p);
  p.deadline += p.ticks_per_frame;
  p.play_pos += record.size;
  ++p.frames;
  p.drawn = true;
  if (p.play_pos >= p.playing.size()) {
    ++p.segments_shown;
    if (p.segments_shown >= p.head.segments) return 0;
  }
  return 1;
}

int FrameStep(Player& p) {
  if (p.head.segments == 0) return 0;
  if (p.play_pos >= p.playing.size()) {
    const int next = NextSegment(p);
    if (next < 0) return -1;
    if (next == 0) return Stall(p);
    EndStall(p);
  }
  const int left = p.deadline - Now();
  if (left < -kLateTicks) {  // far behind (the window was held): start the pace again
    p.deadline = Now();
    ++p.stalls;
  }
  if (left > 1) {
    ReadAhead(p, kPlayRead);  // not yet due: read on while there is time
    return 1;
  }
  return ShowFrame(p);
}

}  // namespace

Player* movie_internal::OpenPlayer() { return player.get(); }

int AvxOpen(const std::string& path, int mode) {
  AvxClose();
  player = std::make_unique<Player>();
  Player& p = *player;
  p.mode = mode;
  p.name = path;
  report = MovieReport{true, path, mode, 0, 0, 0, "playing", false};
  p.file = std::fopen(path.c_str(), "rb");
  if (p.file == nullptr) {
    report.result = "the file cannot be opened";
    return Fail(p, MovieError::kReadFailed);
  }
  OpenOverlays(p);
  if (mode == kMovieEnding) OpenEndingExtras(p);
  return 1;
}

int AvxStep() {
  if (!player || player->file == nullptr) return -1;
  Player& p = *player;
  p.drawn = false;
  if (p.error != MovieError::kNone) return -1;
  const int r = p.load_step < kPlayStep ? LoadStep(p) : FrameStep(p);
  report.frames = p.frames;
  report.segments = p.segments_shown;
  report.stalls = p.stalls;
  if (r == 0) report.result = "finished";
  if (r < 0) report.result = MovieErrorText(p.error);
  return r;
}

int AvxClose() {
  if (!player) return 1;
  Player& p = *player;
  if (p.sound) SndFree(kMovieSoundChannel);
  if (p.file != nullptr) std::fclose(p.file);
  if (report.result == "playing") report.result = "closed";
  player.reset();
  return 1;
}

int AvxTicksToWait() {
  if (!player || player->load_step < kPlayStep || player->stalled) return 0;
  return std::max(0, player->deadline - Now() - 1);
}

bool AvxFrameDrawn() { return player && player->drawn; }

MovieError AvxError() { return player ? player->error : MovieError::kNone; }

MovieReport& LastMovieReport() { return report; }
