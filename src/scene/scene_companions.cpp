// The scene's companion files: persons, sounds, faces, talks and dialogues;
// the game's variable file.
#include <cstring>

#include "platform/packsound.h"
#include "scene/scene_local.h"

using namespace scene_internal;

namespace {

// A packed sound (.PSD) as its sample record; nullopt when it cannot be unpacked.
std::optional<Bytes> UnpackSound(const Bytes& packed) {
  // A negative output size, or an unpack result other than kSoundOk, yields nullopt.
  const int64_t size = PackedSoundOutputSize(packed.data(), packed.size());
  if (size < 0) return std::nullopt;
  Bytes out(static_cast<size_t>(size));
  if (UnPackSFX(packed.data(), packed.size(), out.data(), out.size()) != kSoundOk) return std::nullopt;
  return out;
}

// For a shadow value s, 0 or 1 gives the large buffer with flag s. A value of 3 or more gives 2*s
// bytes with flag 1, so 40 gives 80 bytes.
void SetShadow(Person& p, int16_t s) {
  if (s == 0 || s == 1) {
    p.shadow_buffer.assign(kLargeShadowBuffer, 0);
    p.shadow_flag = static_cast<uint8_t>(s);
  } else if (s >= 3) {
    p.shadow_buffer.assign(static_cast<size_t>(s) * 2, 0);
    p.shadow_flag = 1;
  } else {  // 2, and (our choice) any negative value
    p.shadow_buffer.assign(kSmallShadowBuffer, 0);
    p.shadow_flag = 0;
  }
}

// One direction group of f frames; kept when the direction and the frames fit.
void ReadDirection(Person& p, int16_t d, TextBuffer& t, std::string_view file) {
  bool kept = d >= 0 && d < kDirections;
  if (!kept) Report(Severity::Loud, file, "person %s: direction %d refused", p.name, d);
  // Every frame of the group is read even when the direction is refused or k passes the cap, so
  // the text stays aligned for the next direction.
  for (int k = 0; k < p.frames_per_direction && t.More(); ++k) {
    char name[kPathSize] = {};
    sscan(t, name);
    UpperCase(name);
    PersonFrame frame;
    frame.image = LoadPicture(file, name);
    // LoadPicture pads the picture to an even length, and the stored length is two bytes less: a
    // 10-byte file padded to 12 gives 10, and a missing picture gives 0.
    frame.length = static_cast<uint16_t>(frame.image.empty() ? 0 : frame.image.size() - 2);
    for (int16_t& step : frame.step) dscan(t, step);
    if (kept && k < kMaxFramesPerDirection) p.frame[static_cast<size_t>(d)][static_cast<size_t>(k)] = std::move(frame);
  }
}

// A person block from its header; returns the next header (empty at the end).
std::string_view ReadPerson(Person& p, std::string_view header, TextBuffer& t, std::string_view file,
                            int16_t horizon) {
  // After the header, a block holds buffer units, frames per direction, shadow, scale and drawing,
  // then direction groups up to the next '[' header.
  p = Person{};
  Store(p.name, Unbracket(header), file);
  int16_t b = 0, f = 0, shadow = 0, drawing = 0;
  dscan(t, b);
  p.frame_buffer.assign(static_cast<size_t>(b < 0 ? 0 : b) * kPersonBufferUnit, 0);
  dscan(t, f);
  if (f > kMaxFramesPerDirection)
    Report(Severity::Loud, file, "person %s: %d frames per direction, only %d are kept", p.name, f,
           kMaxFramesPerDirection);
  // Only the lower bound is applied here. ParsePersons applies the upper one after the read, so
  // ReadDirection still consumes all f frames of each group.
  p.frames_per_direction = f < 0 ? 0 : f;
  dscan(t, shadow);
  SetShadow(p, shadow);
  fscan(t, p.scale);
  dscan(t, drawing);
  p.drawing = static_cast<uint8_t>(drawing);
  // The horizon comes from the perspective already in the tables, so the scene description must be
  // parsed before the persons for it to be current.
  p.horizon = horizon;
  for (std::string_view tok = NextToken(t); !tok.empty(); tok = NextToken(t)) {
    // A header token ends this person and is handed back, already consumed, as the next person's
    // header.
    if (tok[0] == '[') return tok;
    ReadDirection(p, DecimalValue(tok), t, file);
  }
  return {};
}

// Replaces the text after the last dot, or appends it when there is no dot: "KROK1.WAV" and
// "KROK1" both give "KROK1.PSD". When the dot would fall at the buffer's end, the extension is
// written from size - 5 instead.
void ReplaceExtension(char* name, size_t size, const char* ext) {
  char* dot = std::strrchr(name, '.');
  size_t at = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
  if (at + 1 >= size) at = size - 5;  // leave room for ".EXT"
  name[at] = '.';
  CopyText(name + at + 1, size - at - 1, ext);
}

void ReadTalkLine(Talk& talk, TextBuffer& t, std::string_view file) {
  std::string_view text = NextToken(t);
  Store(talk.text, text, file);
  for (char* c = talk.text; *c; ++c)
    if (*c == '_') *c = ' ';
  dscan(t, talk.colour);
  char sound[kPathSize] = {};
  sscan(t, sound);
  Store(talk.sound, sound, file);
  talk.hidden = 0;
}

}  // namespace

namespace scene_internal {

// Header tokens drive the loop: each ReadPerson call consumes one block and returns the header
// that follows, which is empty at the end of the text.
void ParsePersons(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  s.person_count = 0;
  TextBuffer t(text);
  std::string_view header = NextToken(t);
  while (!header.empty()) {
    Person scratch;
    bool kept = s.person_count < kMaxPersons;
    if (!kept) Report(Severity::Loud, file, "more than %d persons: the rest are refused", kMaxPersons);
    // Persons past kMaxPersons are read into a local scratch, so their block is consumed and the
    // next header is still found.
    Person& p = kept ? s.person[static_cast<size_t>(s.person_count)] : scratch;
    header = ReadPerson(p, header, t, file, s.perspective.horizon);
    if (p.frames_per_direction > kMaxFramesPerDirection) p.frames_per_direction = kMaxFramesPerDirection;
    if (kept) ++s.person_count;
  }
}

void ParseVariables(VariableTable& v, std::span<const uint8_t> text, std::string_view file) {
  v = VariableTable{};
  TextBuffer t(text);
  // Each variable is a name and a value. Variables past kMaxVariables are read and reported but
  // not stored.
  while (t.More()) {
    Variable var;
    Store(var.name, NextToken(t), file);
    dscan(t, var.value);
    if (v.count >= kMaxVariables) {
      Report(Severity::Loud, file, "more than %d variables: %s refused", kMaxVariables, var.name);
      continue;
    }
    int16_t i = v.count++;
    v.var[static_cast<size_t>(i)] = var;
    struct Builtin {
      const char* name;
      int16_t* index;
    } builtins[] = {{"GUN", &v.gun},       {"LAST", &v.last},     {"RAND", &v.rand},   {"MOUSEX", &v.mousex},
                    {"MOUSEY", &v.mousey}, {"RUSKX", &v.ruskx},   {"RUSKY", &v.rusky}, {"MENU", &v.menu},
                    {"SHOOT", &v.shoot},   {"SLAP", &v.slap},     {"SHIFTX", &v.shiftx}};
    // A builtin name records its slot index. When a name repeats, the index of its last occurrence
    // is kept.
    for (const Builtin& b : builtins)
      if (Same(var.name, b.name)) *b.index = i;
  }
}

void ParseSounds(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  s.sound_count = 0;
  s.footstep[0] = s.footstep[1] = -1;
  TextBuffer t(text);
  char name[kSoundNameSize + 4];
  while (sscan(t, name)) {
    UpperCase(name);
    // The sample is read from the .PSD entry but stored under the .SND name that the footstep
    // lookup matches: "KROK1.WAV" is read as KROK1.PSD and kept as KROK1.SND.
    ReplaceExtension(name, sizeof name, "PSD");
    // A missing or unpackable sound still takes a slot with an empty sample, so slot indices
    // follow the order of the list.
    Bytes sample;
    if (std::optional<Bytes> packed = ChosenSceneFiles().Load(Archive::Scene, name); !packed) {
      Report(Severity::Loud, file, "sound %s is missing", name);
    } else if (std::optional<Bytes> unpacked = UnpackSound(*packed)) {
      sample = std::move(*unpacked);
    } else {
      Report(Severity::Loud, file, "sound %s cannot be unpacked", name);
    }
    ReplaceExtension(name, sizeof name, "SND");
    if (s.sound_count >= kMaxSounds) {
      Report(Severity::Loud, file, "more than %d sounds: %s refused", kMaxSounds, name);
      continue;
    }
    int16_t i = s.sound_count++;
    SoundEffect& effect = s.sound[static_cast<size_t>(i)];
    Store(effect.name, name, file);
    effect.sample = std::move(sample);
    if (Same(effect.name, "KROK1.SND")) s.footstep[0] = i;
    if (Same(effect.name, "KROK2.SND")) s.footstep[1] = i;
  }
}

void ParseFaces(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  // Slots below kHeroFaces are kept as they are. Only scene faces are cleared, and new ones are
  // appended after the kept slots.
  for (int i = kHeroFaces; i < kMaxFaces; ++i) s.face[static_cast<size_t>(i)] = Face{};
  s.face_count = kHeroFaces;
  TextBuffer t(text);
  auto picture = [&](bool upper) {
    char name[kPathSize] = {};
    sscan(t, name);
    if (upper) UpperCase(name);
    return LoadPicture(file, name);
  };
  while (t.More()) {
    std::string_view header = NextToken(t);
    if (!t.More()) break;
    Face face;
    Store(face.name, Unbracket(header), file);
    face.face = picture(false);
    dscan(t, face.eyes.x), dscan(t, face.eyes.y);
    for (Bytes& eye : face.eye) eye = picture(true);
    dscan(t, face.mouth.x), dscan(t, face.mouth.y);
    for (Bytes& mouth : face.mouth_image) mouth = picture(false);
    // A face past kMaxFaces has already been read in full, pictures included, so the text stays
    // aligned; the face is then dropped.
    if (s.face_count >= kMaxFaces) {
      Report(Severity::Loud, file, "more than %d faces: %s refused", kMaxFaces, face.name);
      continue;
    }
    s.face[static_cast<size_t>(s.face_count++)] = std::move(face);
  }
}

void ParseTalks(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  s.talk_count = 0;
  s.dialogue_count = 0;
  TextBuffer t(text);
  Talk scratch;
  // Past kMaxTalks, each line goes to one shared scratch talk and is reported, so its tokens are
  // still consumed.
  auto next_talk = [&]() -> Talk& {
    if (s.talk_count < kMaxTalks) return s.talk[static_cast<size_t>(s.talk_count++)];
    Report(Severity::Loud, file, "more than %d talks: the rest are refused", kMaxTalks);
    return scratch;
  };
  for (std::string_view tok = NextToken(t); !tok.empty(); tok = NextToken(t)) {
    // A token starting with anything but Q or R is a single talk's number. A Q or R token opens a
    // dialogue, and the dialogue's number and line count follow it.
    if (tok[0] != 'Q' && tok[0] != 'R') {
      int16_t number = DecimalValue(tok);
      Talk& talk = next_talk();
      talk = Talk{};
      talk.number = number;
      ReadTalkLine(talk, t, file);
      continue;
    }
    int16_t number = 0, n = 0;
    dscan(t, number);
    dscan(t, n);
    Dialogue d;
    d.number = number;
    d.first_talk = s.talk_count;
    d.line_count = n < 0 ? 0 : n;
    for (int k = 0; k < d.line_count && t.More(); ++k) {
      Talk& talk = next_talk();
      talk = Talk{};
      // Dialogue lines are numbered from the dialogue's number: number 100 with 3 lines gives
      // talks 100, 101 and 102.
      talk.number = static_cast<int16_t>(number + k);
      ReadTalkLine(talk, t, file);
    }
    // Trims the count to the lines actually stored, which is fewer when the text ended or the talk
    // table filled. For example, 3 lines with one slot left gives 1.
    if (s.talk_count - d.first_talk < d.line_count) d.line_count = static_cast<int16_t>(s.talk_count - d.first_talk);
    if (s.dialogue_count >= kMaxDialogues) {
      Report(Severity::Loud, file, "more than %d dialogues: dialogue %d refused", kMaxDialogues, number);
      continue;
    }
    s.dialogue[static_cast<size_t>(s.dialogue_count++)] = d;
  }
}

}  // namespace scene_internal

void InitPersons() {
  SceneTables& s = Scene();
  for (Person& p : s.person) p = Person{};
  s.person_count = 0;
}

void DelPersons() { InitPersons(); }

void LoadPersons(const char* name) {
  // Clearing first means a missing or empty file leaves no persons.
  DelPersons();
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  if (text && !text->empty()) ParsePersons(Scene(), *text, name);
}

void LoadVariables() {
  std::optional<Bytes> text = ChosenSceneFiles().Load(Archive::Resource, "VARIABLE.ALL");
  ParseVariables(Variables(), text ? std::span<const uint8_t>(*text) : std::span<const uint8_t>(), "VARIABLE.ALL");
}

void InitSounds() {
  SceneTables& s = Scene();
  for (SoundEffect& e : s.sound) e = SoundEffect{};
  s.sound_count = 0;
}

void DelSounds() { InitSounds(); }

void LoadSounds(const char* name) {
  DelSounds();
  SceneTables& s = Scene();
  // Footsteps are reset here as well, because ParseSounds is not called when the list is missing.
  s.footstep[0] = s.footstep[1] = -1;
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  if (text) ParseSounds(s, *text, name);
}

void LoadFaces(const char* name) {
  SceneTables& s = Scene();
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  // The faces are parsed even when the file is missing, so scene faces from the previous load are
  // cleared.
  ParseFaces(s, text ? std::span<const uint8_t>(*text) : std::span<const uint8_t>(), name);
}

void LoadTalks(const char* name) {
  SceneTables& s = Scene();
  s.talk_count = 0;
  s.dialogue_count = 0;
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  if (text) ParseTalks(s, *text, name);
}
