// Playing films: the modal loop, the box, its frames and their cues, and the
// merge of a film from "GLOBAL.FCM".
#include <algorithm>
#include <cstring>
#include <memory>

#include "game/anima/film.h"
#include "game/host.h"
#include "game/session/session.h"
#include "game/sound/sound_game.h"
#include "game/talk/talk_local.h"
#include "graphics/sprite.h"
#include "scene/scene.h"
#include "platform/limits.h"
#include "platform/timer.h"
#include "scene/scene_files.h"

namespace {

std::vector<uint8_t> ScenePicture(const char* name, bool global) {
  std::optional<Bytes> bytes = ChosenSceneFiles().Load(global ? Archive::Global : Archive::Scene, name);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

// The film loop waits in timer ticks; a paused game stands the counter.
void WaitTicks(int ticks) { TimerDelay(ticks * kTickMs); }
bool Paused() { return Session().paused; }

FilmLog last_film;  // per process: what the last film did

constexpr uint16_t kBoxFill = 0x0000 | 0x0841, kFrameColour = 0x8410;

// Fires the cues of `film` due at frame counter `counter`; a cue written
// before the first frame (frame 0) fires with the first frame shown.
void FireCues(int film, int counter, bool global) {
  for (const FilmEffect& e : Scene().film_effect[static_cast<size_t>(film)]) {
    if (e.frame < 0) continue;
    if (e.frame != counter && !(e.frame == 0 && counter == 1)) continue;
    // A global film's cue names its sound; its channel 0 means canals 1 and 2
    // as every cue's does (not canal 1 alone).
    PlayCue(global ? FindEffect(e.sound) : e.sound_index, e.value1, e.value2);
  }
}

// The picture of a frame: the frame alone, or drawn over the background
// frame at its offset (positioned films).
struct FrameDraw {
  std::vector<uint16_t> background;
  std::vector<uint16_t> current;
  char loaded[kImageNameSize] = {};
};

std::vector<uint16_t> LoadFrame(const char* name, bool global) {
  ++last_film.loads;
  std::vector<uint8_t> bytes = ScenePicture(name, global);
  return talk_internal::DecodePicture(bytes);
}

// LoadFrame into `raw`, keeping its allocation.
void LoadFrameInto(const char* name, bool global, std::vector<uint16_t>& raw) {
  ++last_film.loads;
  std::vector<uint8_t> bytes = ScenePicture(name, global);
  talk_internal::DecodePictureInto(bytes, raw);
}

int Width(const std::vector<uint16_t>& raw) { return raw.size() >= 2 ? raw[0] : 0; }
int Height(const std::vector<uint16_t>& raw) { return raw.size() >= 2 ? raw[1] : 0; }

// Scratch picture reused from frame to frame and film to film (main thread
// only), so a frame costs no large allocation.
std::vector<uint16_t> inner_scratch;

// A blank raw picture in `raw`, keeping its allocation.
void Blank(std::vector<uint16_t>& raw, int w, int h) {
  raw.assign(2 + static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)), 0);
  raw[0] = static_cast<uint16_t>(w), raw[1] = static_cast<uint16_t>(h);
}

// A picture row with the box colour where it is transparent, four pixels
// at a time: a lane whose pixel is 0 gets the box colour.
void FilledRow(uint16_t* out, const uint16_t* src, int w) {
  constexpr uint64_t kLow = 0x7FFF7FFF7FFF7FFFull, kHigh = 0x8000800080008000ull;
  constexpr uint64_t kFill = 0x0001000100010001ull * kBoxFill;
  int col = 0;
  for (; col + 4 <= w; col += 4) {
    uint64_t x;
    std::memcpy(&x, src + col, sizeof x);
    uint64_t zero = ~(((x & kLow) + kLow) | x) & kHigh;  // the top bit of every lane that is 0
    uint64_t mask = (zero >> 15) * 0xFFFF;
    x |= mask & kFill;
    std::memcpy(out + col, &x, sizeof x);
  }
  for (; col < w; ++col) out[col] = src[col] ? src[col] : kBoxFill;
}

// The plain box in one pass: the frame colour around the picture, the box
// colour where the picture is transparent.
void ComposePlain(const std::vector<uint16_t>& picture, bool mirrored, std::vector<uint16_t>& box) {
  int w = Width(picture), h = Height(picture), bw = w + 2 * kFilmFrame, bh = h + 2 * kFilmFrame;
  box.resize(2 + static_cast<size_t>(bw) * static_cast<size_t>(bh));
  box[0] = static_cast<uint16_t>(bw), box[1] = static_cast<uint16_t>(bh);
  uint16_t* out = box.data() + 2;
  std::fill_n(out, static_cast<size_t>(bw) * kFilmFrame, kFrameColour);
  for (int row = 0; row < h; ++row) {
    uint16_t* line = out + static_cast<size_t>(row + kFilmFrame) * static_cast<size_t>(bw);
    const uint16_t* src = picture.data() + 2 + static_cast<size_t>(row) * static_cast<size_t>(w);
    std::fill_n(line, kFilmFrame, kFrameColour);
    if (mirrored) {
      for (int col = 0; col < w; ++col) line[kFilmFrame + col] = src[w - 1 - col] ? src[w - 1 - col] : kBoxFill;
    } else {
      FilledRow(line + kFilmFrame, src, w);
    }
    std::fill_n(line + kFilmFrame + w, kFilmFrame, kFrameColour);
  }
  std::fill_n(out + static_cast<size_t>(h + kFilmFrame) * static_cast<size_t>(bw), static_cast<size_t>(bw) * kFilmFrame,
              kFrameColour);
}

// The box picture in `box`: the frame picture inside its plain frame or
// shaped border. A box of the same size as before keeps its allocation.
void Compose(const std::vector<uint16_t>& picture, bool mirrored, int shape, std::vector<uint16_t>& box) {
  int w = Width(picture), h = Height(picture);
  if (w <= 0 || h <= 0) {
    box.clear();
    return;
  }
  if (shape < 0) return ComposePlain(picture, mirrored, box);
  std::vector<uint16_t>& inner = inner_scratch;
  Blank(inner, w, h);
  talk_internal::BlitRaw(inner, picture, 0, 0, mirrored);
  const FilmShape& s = GetFilmShape(shape);
  CutFilmCorners(inner, s);
  int bw = std::max(Width(s.border), w), bh = std::max(Height(s.border), h);
  Blank(box, bw, bh);
  talk_internal::BlitRaw(box, s.border, (bw - Width(s.border)) / 2, (bh - Height(s.border)) / 2, false);
  talk_internal::BlitRaw(box, inner, (bw - w) / 2, (bh - h) / 2, false);
}

// Shows the box: a box of the same place and size as the one shown is
// composed into the sprite's own picture and only its rectangle redrawn.
void ShowBox(const std::vector<uint16_t>& current, bool mirrored, int shape, int x, int y, int& sprite) {
  static std::vector<uint16_t> shown;  // the sprite's picture (main thread only)
  const void* before = shown.data();
  FilmBox old = last_film.box;
  Compose(current, mirrored, shape, shown);
  if (shown.empty()) return;
  last_film.box = PlaceFilmBox(x, y, Width(shown), Height(shown), Scene().scroll_x);
  const FilmBox& b = last_film.box;
  ++last_film.frames_shown;
  if (sprite >= 0 && before == shown.data() && b.x == old.x && b.y == old.y && b.width == old.width &&
      b.height == old.height && IsSpriteShown(sprite) == 1) {
    RedrawRect(b.x, b.y, b.x + b.width, b.y + b.height, 1);
    return;
  }
  if (sprite < 0) sprite = AddSprite(shown.data(), kFilmDepth, 16.0f, 0, 0, kSpriteClipRight, kScreenHeight, 0);
  if (sprite >= 0) PutSprite(sprite, b.x, b.y, shown.data(), 16.0f);
}

// One frame of the film into `draw.current`.
void PrepareFrame(FrameDraw& draw, const FilmFrame& frame, bool positioned, bool global, int index, int first) {
  if (std::strcmp(frame.image, draw.loaded) == 0) return;  // the same picture again: the frame stands
  std::strncpy(draw.loaded, frame.image, sizeof draw.loaded - 1);
  if (!positioned) return LoadFrameInto(frame.image, global, draw.current);
  std::vector<uint16_t> picture = LoadFrame(frame.image, global);
  if (index == first) {
    draw.current = picture;
    draw.background = std::move(picture);
    return;
  }
  if (picture.empty()) return;  // a missing picture: the composed frame stands
  // Compose mirrors the whole box, so a mirrored frame lands at
  // background width - frame width - X.
  std::vector<uint16_t> out = draw.background;
  talk_internal::BlitRaw(out, picture, frame.x, frame.y, false);
  draw.current = std::move(out);
}

void Play(int film, int x, int y, int mode, bool global) {
  const SceneTables& s = Scene();
  const FilmPlayer& player = FilmPlayerState();
  last_film = FilmLog{};
  last_film.played = true;
  HidePointerSprite();
  int first = player.frame.current, end = player.frame.end;
  end = std::min<int>(end, s.film_frame_count);
  if (first < 0 || first >= end) return;
  bool mirrored = mode == 1 || mode == 3;
  int shape = -1;
  if ((mode == 2 || mode == 3) && end - first >= 2) {
    std::vector<uint16_t> second = LoadFrame(s.film_frame[static_cast<size_t>(first + 1)].image, global);
    shape = FilmShapeOf(Width(second));
  }
  last_film.shape = shape;
  int delay = std::max<int>(1, player.step);
  FrameDraw draw;
  int sprite = -1, counter = 0;
  for (int index = first; index < end;) {
    WaitTicks(1);
    if (!Paused()) ++counter;
    FireCues(film, counter, global);
    PrepareFrame(draw, s.film_frame[static_cast<size_t>(index)], player.positioned, global, index, first);
    ShowBox(draw.current, mirrored, shape, x, y, sprite);
    Host().Pump();
    if (!Paused()) ++index;
    WaitTicks(delay);
  }
  WaitTicks(kFilmEndDelays * delay);
  if (sprite >= 0) DelSprite(sprite);
  Host().Pump();
}

}  // namespace

const FilmLog& LastFilm() { return last_film; }

FilmBox PlaceFilmBox(int x, int y, int width, int height, int scroll) {
  FilmBox box{x - width / 2, y - height / 2, width, height};
  box.x = std::min(box.x, scroll + kFilmRightEdge - width);
  box.x = std::max(box.x, scroll + kFilmMargin);
  box.y = std::min(box.y, kFilmBottomEdge - height);
  box.y = std::max(box.y, kFilmMargin);
  return box;
}

void MargeFilm(const char* name) {
  SceneTables& s = Scene();
  size_t slot = static_cast<size_t>(s.film_count);
  // The merged film's frames follow the scene films' own, so merges do not pile up.
  int16_t own_frames = 0;
  for (int i = 0; i < s.film_count; ++i) {
    const Film& f = s.film[static_cast<size_t>(i)];
    own_frames = std::max<int16_t>(own_frames, static_cast<int16_t>(f.first_frame + f.frame_count));
  }
  for (FilmEffect& e : s.film_effect[slot]) e = FilmEffect{};
  auto global = std::make_unique<SceneTables>();
  if (!LoadGlobalFilms(*global)) return;
  for (int i = 0; i < global->film_count; ++i) {
    const Film& film = global->film[static_cast<size_t>(i)];
    if (std::strcmp(film.name, name) != 0) continue;
    if (own_frames + film.frame_count > kMaxFilmFrames) return;  // no room: the slot stays as it was
    s.film_frame_count = own_frames;
    Film merged = film;
    merged.first_frame = s.film_frame_count;
    merged.index = s.film_count;
    for (int f = 0; f < film.frame_count; ++f)
      s.film_frame[static_cast<size_t>(s.film_frame_count++)] =
          global->film_frame[static_cast<size_t>(film.first_frame + f)];
    s.film[slot] = merged;
    s.film_effect[slot] = global->film_effect[static_cast<size_t>(i)];
    return;
  }
}

void RunFilm(const char* name, int x, int y, int mode) { RunFilmP(name, x, y, mode == 1 ? 1 : 0, 0); }

void RunFilmP(const char* name, int x, int y, int mode, int global) {
  SceneTables& s = Scene();
  last_film = FilmLog{};
  if (global) {
    MargeFilm(name);
    // Nothing merged (no "GLOBAL.FCM" or no such film): the slot holds no film.
    if (std::strcmp(s.film[static_cast<size_t>(s.film_count)].name, name) != 0) return;
  }
  FindFilm(name, global);
  Play(FilmPlayerState().film, x, y, mode, global != 0);
}
