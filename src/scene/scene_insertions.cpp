// The insertion file, merges from the global insertion file, and the film file.
#include <cstdio>
#include <cstring>

#include "scene/scene_local.h"

using namespace scene_internal;

namespace {

// Per-scene: players of insertions and films (what FindIns and FindFilm
// select); ResetPlayers empties them.
PlayerCursor hero_insertion;
// Holds the cursors of the insertions each person is playing, indexed by person number. The hero
// has its own cursor above, which FindIns picks when rusk is nonzero.
std::array<PlayerCursor, kMaxPersons> person_insertion;
FilmPlayer film_player;

// Tokens of these files are compared upper-cased.
bool IsEffectWord(std::string_view tok) {
  // The size test comes before the copy, so only a six-character token reaches the buffer, and the
  // two spare bytes hold the terminator.
  char word[8];
  if (tok.size() != 6) return false;
  CopyText(word, tok);
  UpperCase(word);
  return Same(word, "EFFECT");
}

void StoreUpper(char* dst, size_t size, std::string_view token, std::string_view file) {
  Store(dst, size, token, file);
  UpperCase(dst);
}

// Reads insertion lines from a shared buffer into the scene's line table. The same reader serves
// the scene file and, with global set, a merge from the global file, which handles EFFECT groups
// differently.
class InsertionReader {
 public:
  InsertionReader(SceneTables& s, TextBuffer& t, std::string_view file, bool global)
      : s_(s), t_(t), file_(file), global_(global) {}
  // Reads lines from the counter on until a header (returned) or the end of the data.
  std::string_view ReadLines(int16_t& counter, int16_t& line_count);

 private:
  void ReadEffect(InsertionLine& line);
  SceneTables& s_;
  TextBuffer& t_;
  std::string_view file_;
  bool global_;
};

// Reads the sound name and the three numbers after an EFFECT word. A scene file must name a known
// sound, or the program ends. A global merge instead keeps the name in global_insertion_sound and
// sets the index to 0. The middle number is read and discarded.
void InsertionReader::ReadEffect(InsertionLine& line) {
  char sound[kSoundNameSize];
  std::string_view name = NextToken(t_);
  StoreUpper(sound, sizeof sound, name, file_);
  if (global_) {
    CopyText(s_.global_insertion_sound, sound);
    line.effect = 0;
  } else {
    line.effect = EffectIndex(s_, sound);
    if (line.effect < 0) Fatal(FatalKind::Close, Format("No SOUND %s in INS file\n", sound));
  }
  int16_t dropped = 0;
  dscan(t_, line.effect_value1);
  dscan(t_, dropped);
  dscan(t_, line.effect_value2);
}

// Each line is an image name followed by its values, and may be preceded by an EFFECT group that
// belongs to the same line slot. The counter runs across all insertions, while line_count counts
// only the current insertion. A token starting with '[' ends the run and is returned as the next
// header. The end of the data returns an empty view.
std::string_view InsertionReader::ReadLines(int16_t& counter, int16_t& line_count) {
  while (t_.More()) {
    std::string_view tok = NextToken(t_);
    InsertionLine& line = s_.insertion_line[static_cast<size_t>(counter)];
    // Lines without an EFFECT group keep -1 as their effect.
    line.effect = -1;
    if (IsEffectWord(tok)) {
      ReadEffect(line);
      tok = NextToken(t_);
      if (tok.empty()) break;
    }
    if (tok[0] == '[') return tok;
    StoreUpper(line.image, sizeof line.image, tok, file_);
    for (int16_t& v : line.value) dscan(t_, v);
    ++counter;
    ++line_count;
    // The check comes after the increment, so the slot at the counter stays free for the empty
    // closing line that ParseInsertions writes.
    if (counter >= kMaxInsertionLines) Fatal(FatalKind::Stop, "Too many lines in INS file");
  }
  return {};
}

// Reads one film after its header: a step, then frames and EFFECT groups up to the next '['
// header, which is returned through header. The header is emptied first, so the end of the data
// stops ParseFilms. A negative step marks a positioned film. Its first frame is read at once
// without x and y, and later frames carry them. For "[WALK] -3 START EFFECT STEP 1 0 7 A 10 20"
// this gives step 3, frame START, an effect on frame 1 with value1 1 and value2 7, and frame A at
// 10,20.
void ReadFilm(SceneTables& s, Film& film, std::array<FilmEffect, kMaxFilmEffects>& effects, TextBuffer& t,
              std::string_view file, std::string_view& header) {
  auto add_frame = [&](std::string_view name, bool with_position) {
    FilmFrame frame;
    StoreUpper(frame.image, sizeof frame.image, name, file);
    if (with_position) dscan(t, frame.x), dscan(t, frame.y);
    // A frame beyond kMaxFilmFrames is reported and dropped, and the film's frame_count does not
    // include it.
    if (s.film_frame_count >= kMaxFilmFrames) {
      Report(Severity::Loud, file, "more than %d film frames: %s refused", kMaxFilmFrames, frame.image);
      return;
    }
    s.film_frame[static_cast<size_t>(s.film_frame_count++)] = frame;
    ++film.frame_count;
  };
  StoreUpper(film.name, sizeof film.name, BracketName(header), file);
  film.first_frame = s.film_frame_count;
  dscan(t, film.step);
  if (film.step < 0) {
    film.positioned = 1;
    film.step = static_cast<int16_t>(-film.step);
    add_frame(NextToken(t), false);
  }
  int effect_count = 0;
  header = {};
  for (std::string_view tok = NextToken(t); !tok.empty(); tok = NextToken(t)) {
    while (IsEffectWord(tok) && t.More()) {
      FilmEffect e;
      // An effect is tied to the frame it comes before, which is the number of frames read so far.
      e.frame = film.frame_count;
      StoreUpper(e.sound, sizeof e.sound, NextToken(t), file);
      e.sound_index = EffectIndex(s, e.sound);
      int16_t dropped = 0, third = 0;
      dscan(t, e.value1), dscan(t, dropped), dscan(t, third);
      e.value2 = static_cast<uint8_t>(third & 0xFF);
      // An unknown sound is only reported; the effect is kept with its negative index.
      if (e.sound_index < 0) Report(Severity::Quiet, file, "film %s: unknown sound %s", film.name, e.sound);
      if (effect_count < kMaxFilmEffects) {
        effects[static_cast<size_t>(effect_count++)] = e;
      } else {
        Report(Severity::Loud, file, "film %s: more than %d effects: %s refused", film.name, kMaxFilmEffects, e.sound);
      }
      tok = NextToken(t);
    }
    if (tok.empty() || IsEffectWord(tok)) break;
    if (tok[0] == '[') {
      header = tok;
      return;
    }
    add_frame(tok, film.positioned);
  }
}

}  // namespace

namespace scene_internal {

// The first token is taken as the first header. Each insertion's lines start where the previous
// insertion's lines ended, so first_line and line_count mark a contiguous run in the shared line
// table.
void ParseInsertions(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  s.insertion_count = 0;
  int16_t counter = 0;
  TextBuffer t(text);
  InsertionReader reader(s, t, file, false);
  for (std::string_view header = NextToken(t); !header.empty();) {
    Insertion& ins = s.insertion[static_cast<size_t>(s.insertion_count)];
    ins = Insertion{};
    StoreUpper(ins.name, sizeof ins.name, BracketName(header), file);
    ins.first_line = counter;
    header = reader.ReadLines(counter, ins.line_count);
    if (++s.insertion_count >= kMaxInsertions) Fatal(FatalKind::Stop, "Too many insertions in INS file");
  }
  s.insertion_line[static_cast<size_t>(counter)] = InsertionLine{};
  s.insertion_line_count = counter;
}

// Finds "[name]" in the global text and reads its lines into the slot just past the scene's
// insertions. The lines are written after the scene's last line, and neither count is changed
// here. When the header is absent, the position jumps to the end, so the slot gets the name and no
// lines.
void MergeInsertionText(SceneTables& s, std::span<const uint8_t> text, const char* name) {
  TextBuffer t(text);
  char header[kInsertionNameSize + 2];
  std::snprintf(header, sizeof header, "[%s]", name);
  bool found = FindS(t, header);
  if (!found) t.pos = t.len;
  Insertion& slot = s.insertion[static_cast<size_t>(s.insertion_count)];
  slot = Insertion{};
  CopyText(slot.name, name);
  slot.first_line = s.insertion_line_count;
  int16_t counter = s.insertion_line_count;
  InsertionReader reader(s, t, "GLOBAL.ICS", true);
  reader.ReadLines(counter, slot.line_count);
}

void ParseFilms(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  s.film_count = 0;
  s.film_frame_count = 0;
  TextBuffer t(text);
  std::string_view header = NextToken(t);
  // The INCLUDE word and the token after it are both skipped.
  if (header == "INCLUDE") NextToken(t), header = NextToken(t);
  while (!header.empty()) {
    Film scratch_film;
    std::array<FilmEffect, kMaxFilmEffects> scratch_effects{};
    // Films beyond kMaxFilms are still parsed, into scratch records, so the buffer reaches the
    // next header; the scratch films are then discarded.
    bool kept = s.film_count < kMaxFilms;
    if (!kept) Report(Severity::Loud, file, "more than %d films: the rest are refused", kMaxFilms);
    Film& film = kept ? s.film[static_cast<size_t>(s.film_count)] : scratch_film;
    auto& effects = kept ? s.film_effect[static_cast<size_t>(s.film_count)] : scratch_effects;
    film = Film{};
    ReadFilm(s, film, effects, t, file, header);
    film.index = s.film_count;
    if (kept) ++s.film_count;
  }
}

}  // namespace scene_internal

void LoadInsertions(const char* name) {
  SceneTables& s = Scene();
  s.insertion_count = 0;
  s.insertion_line_count = 0;
  // Clearing the first line keeps an empty closing line in place when the file is absent.
  s.insertion_line[0] = InsertionLine{};
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  if (text) ParseInsertions(s, *text, name);
}

void MargeInsertion(const char* name) {
  std::optional<Bytes> text = LoadText(Archive::Global, "GLOBAL.ICS");
  if (!text || text->empty()) return;
  MergeInsertionText(Scene(), *text, name);
}

bool InsIsPresent(const char* t) {
  const SceneTables& s = Scene();
  for (int i = 0; i < s.insertion_count; ++i)
    if (Same(s.insertion[static_cast<size_t>(i)].name, t)) return true;
  return false;
}

void scene_internal::ResetPlayers() {
  hero_insertion = PlayerCursor{};
  person_insertion.fill(PlayerCursor{});
  film_player = FilmPlayer{};
}

PlayerCursor& HeroInsertion() { return hero_insertion; }
PlayerCursor& PersonInsertion(int idp) { return person_insertion[static_cast<size_t>(idp)]; }

// Finds the first insertion with that name and points a cursor at its lines as a half-open range.
// For example, first_line 4 and line_count 3 give current 4 and end 7. A nonzero rusk selects the
// hero's cursor; otherwise idp must be a valid person number. Returns false when the name is
// unknown or idp is out of range.
bool FindIns(int idp, const char* t, int /*Nr*/, int rusk) {
  const SceneTables& s = Scene();
  for (int i = 0; i < s.insertion_count; ++i) {
    const Insertion& ins = s.insertion[static_cast<size_t>(i)];
    if (!Same(ins.name, t)) continue;
    if (!rusk && (idp < 0 || idp >= kMaxPersons)) return false;
    PlayerCursor& cursor = rusk ? hero_insertion : person_insertion[static_cast<size_t>(idp)];
    cursor.current = ins.first_line;
    cursor.end = static_cast<int16_t>(ins.first_line + ins.line_count);
    return true;
  }
  return false;
}

void LoadFilms(const char* name) {
  SceneTables& s = Scene();
  // ParseFilms writes effects only for the films it reads, so every slot is cleared first to leave
  // nothing from an earlier load.
  for (auto& film : s.film_effect)
    for (FilmEffect& e : film) e = FilmEffect{};
  s.film_count = 0;
  s.film_frame_count = 0;
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  if (text) ParseFilms(s, *text, name);
}

bool LoadGlobalFilms(SceneTables& into) {
  std::optional<Bytes> text = LoadText(Archive::Global, "GLOBAL.FCM");
  if (!text || text->empty()) return false;
  ParseFilms(into, *text, "GLOBAL.FCM");
  return true;
}

FilmPlayer& FilmPlayerState() { return film_player; }

// With glob set, the film at index film_count is taken, just past the scene's counted films.
// Otherwise the first film with that name is taken. A missing film ends the program, so the return
// value is always 1.
int FindFilm(const char* t, int glob) {
  const SceneTables& s = Scene();
  int index = -1;
  if (glob) {
    index = s.film_count;
  } else {
    for (int i = 0; i < s.film_count && index < 0; ++i)
      if (Same(s.film[static_cast<size_t>(i)].name, t)) index = i;
  }
  if (index < 0) Fatal(FatalKind::Stop, "No Film!!\n");
  const Film& film = s.film[static_cast<size_t>(index)];
  film_player.frame.current = film.first_frame;
  film_player.frame.end = static_cast<int16_t>(film.first_frame + film.frame_count);
  film_player.step = film.step;
  film_player.positioned = film.positioned;
  film_player.film = static_cast<int16_t>(index);
  return 1;
}
