// The saved-game file's bytes, their checks and the quick-save names.
#include "game/save/save_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/ascii.h"
#include "platform/bytes.h"

namespace {

constexpr size_t kMusicOffset = kSaveHeaderSize;                  // 80
constexpr size_t kSceneOffset = kMusicOffset + kSaveMusicSize;    // 93
constexpr size_t kCountOffset = kSceneOffset + kSaveSceneSize;    // 108
constexpr size_t kValuesOffset = kCountOffset + 2;                // 110
constexpr size_t kObjectCountOffset = kValuesOffset + 2 * kMaxVariables;  // 1110
// The local offsets must end exactly where the header's object records begin: 110 + 2 × 500 values
// = 1110, plus the 2-byte object count = 1112. A change to kMaxVariables or to a name size breaks
// the build here rather than shifting the layout.
static_assert(kObjectCountOffset + 2 == kSaveObjectsOffset);
static_assert(kSaveObjectSize == 3556 && kSaveBaseSize == 1135);
// Read only checks that the header starts with this text. Both texts from SaveHeaderText start
// with it.
constexpr char kHeaderStart[] = "Rusk Dorvano";
constexpr float kMinHeroScale = 0.1f, kMaxHeroScale = 1.0f;
constexpr float kMaxHeroCoordinate = 32767.0f;  // the scripts' 16-bit range
constexpr int kMaxHeroView = 4;

void PutText(std::vector<uint8_t>& out, size_t at, std::string_view text, size_t size) {
  // At most size - 1 bytes are copied, so the field's last byte keeps its zero. A 20-character
  // scene name in the 15-byte field keeps 14 characters and the zero. This relies on `out` being
  // zero-filled beforehand, as EncodeSave does.
  std::memcpy(out.data() + at, text.data(), std::min(text.size(), size - 1));  // the rest stays zero
}

void PutFloat(uint8_t* p, float v) { StoreLe32(p, std::bit_cast<uint32_t>(v)); }
float GetFloat(const uint8_t* p) { return std::bit_cast<float>(LoadLe32(p)); }
// The u16 is reinterpreted as signed, so 0xFFFF reads back as -1. This is the "no person" value of
// the timed person.
int16_t GetI16(const uint8_t* p) { return static_cast<int16_t>(LoadLe16(p)); }

// Reads the fields of one file, noting every problem.
class Reader {
 public:
  // Fields and problems go straight into `out`, which must outlive the reader. Most problems don't
  // stop the read, so a faulty file still yields every field it can.
  Reader(std::span<const uint8_t> bytes, SaveReading& out) : b_(bytes), out_(out) {}

  void Problem(size_t offset, std::string what) { out_.problems.push_back({offset, std::move(what)}); }

  // A zero-terminated name of `size` bytes; a problem when it has no zero
  // or holds a byte a name cannot.
  std::string Name(size_t at, size_t size, const char* what, bool must_be_plain) {
    // The text ends at the first zero within the field. Without a zero, all `size` bytes become
    // the text and a problem is noted. With must_be_plain, the first byte that is a space, a
    // control byte, non-ASCII, '/', '\\' or ':' adds one problem, and the text is still returned.
    const uint8_t* p = b_.data() + at;
    const uint8_t* end = std::find(p, p + size, uint8_t{0});
    std::string text(p, end);
    if (end == p + size) Problem(at, std::string(what) + " has no terminating zero within its " + std::to_string(size) + " bytes");
    if (must_be_plain)
      for (char c : text)
        if (c < 0x21 || c > 0x7E || c == '/' || c == '\\' || c == ':')
          return Problem(at, std::string(what) + " holds a character a file name cannot"), text;
    return text;
  }

  void Header() {
    const uint8_t* h = b_.data();
    const uint8_t* end = std::find(h, h + kSaveHeaderSize, uint8_t{0});
    const std::string text(h, end);
    if (end == h + kSaveHeaderSize) Problem(0, "the header has no terminating zero");
    if (text.rfind(kHeaderStart, 0) != 0) Problem(0, "the header does not start with \"Rusk Dorvano\"");
    // The letter is taken from byte 15 whatever the text says. In "Rusk Dorvano - normal ver",
    // "Rusk Dorvano - " is 15 characters, so byte 15 is 'n'. In the light text it is 'l'.
    out_.game.variant = static_cast<char>(h[kSaveVariantByte]);
    if (out_.game.variant != kSaveVariantNormal && out_.game.variant != kSaveVariantEasy)
      Problem(kSaveVariantByte, "the variant letter is neither 'n' nor 'l'");
  }

  void Names() {
    // The music name may be empty, but the scene name may not.
    out_.game.music = Name(kMusicOffset, kSaveMusicSize, "the music name", true);
    out_.game.scene = Name(kSceneOffset, kSaveSceneSize, "the scene name", true);
    if (out_.game.scene.empty()) Problem(kSceneOffset, "the scene name is empty");
  }

  void Variables() {
    out_.game.variable_count = LoadLe16(b_.data() + kCountOffset);
    // An oversized count is noted, but all 500 values are still read.
    if (out_.game.variable_count > kMaxVariables)
      Problem(kCountOffset, "variable count " + std::to_string(out_.game.variable_count) + " is over " +
                                std::to_string(kMaxVariables));
    for (size_t i = 0; i < kMaxVariables; ++i) out_.game.variables[i] = GetI16(b_.data() + kValuesOffset + 2 * i);
  }

  void Object(size_t at) {
    SavedObject o;
    o.number = LoadLe16(b_.data() + at);
    // Numbers must be below kCarriedSlots and strictly above the previous object's, so a repeated
    // number is a problem too. The object is kept either way.
    if (o.number >= kCarriedSlots)
      Problem(at, "object number " + std::to_string(o.number) + " is over " + std::to_string(kCarriedSlots - 1));
    if (!out_.game.objects.empty() && o.number <= out_.game.objects.back().number)
      Problem(at, "object " + std::to_string(o.number) + " does not follow object " +
                      std::to_string(out_.game.objects.back().number) + " in increasing order");
    // The object name is checked only for its terminating zero, not for plain characters.
    o.name = Name(at + 2, kCarriedNameSize, "the object name", false);
    const size_t pic = at + 2 + kCarriedNameSize;
    std::copy_n(b_.data() + pic, kCarriedPictureBytes, o.picture.begin());
    const size_t w = LoadLe16(o.picture.data()), h = LoadLe16(o.picture.data() + 2);
    // The picture starts with a u16 width and a u16 height, followed by 2 bytes per pixel. A 40 ×
    // 40 picture needs 4 + 3200 = 3204 bytes, which fits in 3540.
    if (4 + 2 * w * h > kCarriedPictureBytes)
      Problem(pic, "the picture of object " + std::to_string(o.number) + " (" + std::to_string(w) + " x " +
                       std::to_string(h) + ") is larger than its " + std::to_string(kCarriedPictureBytes) + " bytes");
    out_.game.objects.push_back(std::move(o));
  }

  void Tail(size_t at) {
    SavedGame& g = out_.game;
    const uint8_t* t = b_.data() + at;
    // The tail holds i16 values at 0, 2 and 4, a byte at 6, floats at 7, 11 and 15, and i16 values
    // at 19 and 21. That makes 23 bytes, matching kSaveTailSize. The floats are unaligned, so they
    // are read bytewise.
    g.timed_reset = GetI16(t);
    g.timed_period = GetI16(t + 2);
    g.timed_person = GetI16(t + 4);
    if (g.timed_person < -1 || g.timed_person >= kMaxPersons)
      Problem(at + 4, "timed person " + std::to_string(g.timed_person) + " is not -1 or a person number");
    g.position = t[6];
    if (g.position > 1) Problem(at + 6, "the position flag " + std::to_string(g.position) + " is neither 0 nor 1");
    g.hero_x = GetFloat(t + 7);
    g.hero_y = GetFloat(t + 11);
    g.hero_scale = GetFloat(t + 15);
    if (!std::isfinite(g.hero_x) || std::fabs(g.hero_x) > kMaxHeroCoordinate) Problem(at + 7, "the hero's x is not a place");
    if (!std::isfinite(g.hero_y) || std::fabs(g.hero_y) > kMaxHeroCoordinate) Problem(at + 11, "the hero's y is not a place");
    // The range test is written so that it fails on NaN, because every comparison with NaN is
    // false.
    if (!(g.hero_scale >= kMinHeroScale && g.hero_scale <= kMaxHeroScale))
      Problem(at + 15, "the hero's scale is not within 0.1 to 1.0");
    g.hero_view = GetI16(t + 19);
    g.hero_side = GetI16(t + 21);
    if (g.hero_view < 0 || g.hero_view > kMaxHeroView)
      Problem(at + 19, "the hero's view " + std::to_string(g.hero_view) + " is not 0 to 4");
    if (g.hero_side != 1 && g.hero_side != -1)
      Problem(at + 21, "the hero's side " + std::to_string(g.hero_side) + " is neither -1 nor 1");
  }

  void Read() {
    // A short file gets only its header read, and only if the file holds all 80 header bytes.
    // Every other field could lie past the end.
    if (b_.size() < kSaveBaseSize) {
      Problem(b_.size(), "the file ends after " + std::to_string(b_.size()) + " bytes, before " +
                             std::to_string(kSaveBaseSize) + " (the least a save holds)");
      if (b_.size() >= kSaveHeaderSize) Header();
      return;
    }
    Header();
    Names();
    Variables();
    const size_t n = LoadLe16(b_.data() + kObjectCountOffset);
    // The count is checked before the length, so the expected size is only computed for a count
    // the game can hold.
    if (n > kCarriedSlots) {
      Problem(kObjectCountOffset, "object count " + std::to_string(n) + " is over " + std::to_string(kCarriedSlots));
      return;
    }
    const size_t expected = kSaveBaseSize + kSaveObjectSize * n;
    // The length must match exactly: 2 objects make 1135 + 2 × 3556 = 8247 bytes. This guarantees
    // that every object and tail offset below is inside `bytes`. The problem points at the end of
    // the file or at where the file should have ended, whichever comes first.
    if (b_.size() != expected) {
      Problem(std::min(b_.size(), expected), "the file holds " + std::to_string(b_.size()) + " bytes; " +
                                                 std::to_string(n) + " objects make " + std::to_string(expected));
      return;
    }
    for (size_t i = 0; i < n; ++i) Object(kSaveObjectsOffset + kSaveObjectSize * i);
    Tail(kSaveObjectsOffset + kSaveObjectSize * n);
  }

 private:
  std::span<const uint8_t> b_;
  SaveReading& out_;
};

// This is true for an empty view. Callers pass only fixed-width pieces.
bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// It assumes every character is a digit. With at most four digits, the value stays far within int.
int Number(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2000 is a leap year, 1900 is not. `month` must be 1 to 12, which the caller
  // ensures by checking the month first.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string_view SaveHeaderText(char variant) {
  // Any letter other than the easy one gets the normal text.
  return variant == kSaveVariantEasy ? "Rusk Dorvano - light ver" : "Rusk Dorvano - normal ver";
}

std::vector<uint8_t> EncodeSave(const SavedGame& g) {
  // The whole file is built here and starts as zeros: the header's tail and
  // every padding byte are zero, never whatever a buffer held before.
  std::vector<uint8_t> out(kSaveBaseSize + kSaveObjectSize * g.objects.size(), 0);
  PutText(out, 0, SaveHeaderText(g.variant), kSaveHeaderSize);
  PutText(out, kMusicOffset, g.music, kSaveMusicSize);
  PutText(out, kSceneOffset, g.scene, kSaveSceneSize);
  StoreLe16(out.data() + kCountOffset, g.variable_count);
  for (size_t i = 0; i < kMaxVariables; ++i)
    StoreLe16(out.data() + kValuesOffset + 2 * i, static_cast<uint16_t>(g.variables[i]));
  StoreLe16(out.data() + kObjectCountOffset, static_cast<uint16_t>(g.objects.size()));
  size_t at = kSaveObjectsOffset;
  for (const SavedObject& o : g.objects) {
    StoreLe16(out.data() + at, o.number);
    PutText(out, at + 2, o.name, kCarriedNameSize);
    std::copy(o.picture.begin(), o.picture.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 2 + kCarriedNameSize));
    at += kSaveObjectSize;
  }
  // `at` now points past the last object record, the same offset Read passes to Tail.
  uint8_t* t = out.data() + at;
  StoreLe16(t, static_cast<uint16_t>(g.timed_reset));
  StoreLe16(t + 2, static_cast<uint16_t>(g.timed_period));
  StoreLe16(t + 4, static_cast<uint16_t>(g.timed_person));
  t[6] = g.position;
  PutFloat(t + 7, g.hero_x);
  PutFloat(t + 11, g.hero_y);
  PutFloat(t + 15, g.hero_scale);
  StoreLe16(t + 19, static_cast<uint16_t>(g.hero_view));
  StoreLe16(t + 21, static_cast<uint16_t>(g.hero_side));
  return out;
}

SaveReading DecodeSave(std::span<const uint8_t> bytes, std::optional<char> variant) {
  // Every field is checked before a caller uses any: a file is taken whole
  // or not at all, never applied up to where it went wrong.
  SaveReading reading;
  Reader(bytes, reading).Read();
  // The mismatch is added only when the file's letter is 'n' or 'l'. Another letter is already
  // reported by Header. A file that is refused for its variant therefore still carries its other
  // problems too.
  if (variant && bytes.size() > kSaveVariantByte && reading.game.variant != *variant &&
      (reading.game.variant == kSaveVariantNormal || reading.game.variant == kSaveVariantEasy))
    reading.problems.push_back({kSaveVariantByte, *variant == kSaveVariantEasy
                                                      ? "a save of the normal variant; the easy variant runs"
                                                      : "a save of the easy variant; the normal variant runs"});
  return reading;
}

std::string DescribeSaveProblem(const SaveProblem& problem) {
  // For example: "offset 1110: object count 90 is over 84".
  return "offset " + std::to_string(problem.offset) + ": " + problem.what;
}

std::string QuickSaveName(std::string_view label, const QuickSaveTime& t, std::string_view extension) {
  char stamp[32];
  // The stamp is a space, a 10-character date, a space, a 5-character time and a dot, which is 18
  // characters. This is the kStamp that QuickSaveNameTime expects.
  std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d-%02d.", t.year, t.month, t.day, t.hour, t.minute);
  return std::string(label) + stamp + std::string(extension);
}

std::optional<QuickSaveTime> QuickSaveNameTime(std::string_view name, std::string_view label,
                                               std::string_view extension) {
  // " YYYY-MM-DD HH-MM." : the name is taken apart only when it has exactly
  // this shape, so a short name is never read before its start.
  constexpr size_t kStamp = 18;
  // The length is compared first, so every substr and index below lies inside `name`.
  if (name.size() != label.size() + kStamp + extension.size() || name.substr(0, label.size()) != label) return {};
  const std::string_view s = name.substr(label.size(), kStamp);
  // Only the running variant's extension, in any letter case: a pattern like
  // "*.*" would take the other variant's saves, "*.SAV" would miss "x.sav".
  if (!AsciiEqualNoCase(name.substr(label.size() + kStamp), extension)) return {};
  // The separators sit at fixed places: 0, 5, 8, 11, 14 and 17. The digit groups fill the places
  // between them.
  if (s[0] != ' ' || s[5] != '-' || s[8] != '-' || s[11] != ' ' || s[14] != '-' || s[17] != '.') return {};
  for (std::string_view digits : {s.substr(1, 4), s.substr(6, 2), s.substr(9, 2), s.substr(12, 2), s.substr(15, 2)})
    if (!AllDigits(digits)) return {};
  QuickSaveTime t{Number(s.substr(1, 4)), Number(s.substr(6, 2)), Number(s.substr(9, 2)), Number(s.substr(12, 2)),
                  Number(s.substr(15, 2))};
  // Short-circuit order keeps DaysInMonth from seeing a month outside 1 to 12. Hour and minute are
  // digits only, so they cannot be negative.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59)
    return {};
  return t;
}

std::optional<std::string> NewestQuickSave(std::span<const std::string> names, std::string_view label,
                                           std::string_view extension) {
  // Dates compare as (year, month, day, hour, minute): counting months as 30
  // days would put 31 March 23:00 after 1 April 00:30. Equal times go by name,
  // so the choice does not depend on the order the folder lists its files.
  std::optional<std::pair<QuickSaveTime, std::string>> best;
  for (const std::string& name : names) {
    const std::optional<QuickSaveTime> t = QuickSaveNameTime(name, label, extension);
    if (!t) continue;
    std::pair<QuickSaveTime, std::string> candidate{*t, name};
    // The pairs compare by the time's fields in order and then by the name. A strict `<` keeps the
    // first of two identical entries.
    if (!best || *best < candidate) best = std::move(candidate);
  }
  if (!best) return {};
  return best->second;
}

std::string SaveNameProblem(std::string_view name) {
  // Names come from the player: they must stay inside the save folder.
  if (name.empty()) return "the name is empty";
  // Checks run in order and the first failing one is returned. The length counts bytes.
  if (name.size() > kSaveNameMax) return "the name is longer than " + std::to_string(kSaveNameMax) + " characters";
  if (name.front() == '.') return "the name starts with a dot";
  for (char c : name) {
    if (c == '/' || c == '\\') return "the name holds a folder separator";
    if (c < 0x20 || c > 0x7E) return "the name holds a character that is not printable";
  }
  // The stem is everything before the first dot, so "TempJS.sav" has the stem "TempJS" and is
  // refused. Because a leading dot was refused above, the stem is never empty.
  const std::string_view stem = name.substr(0, name.find('.'));
  // Saving over the scene-start save would destroy the state every copy is made from.
  if (AsciiEqualNoCase(stem, kSceneStartSaveName)) return "the name is reserved for the scene-start save";
  return {};
}

bool HasSaveExtension(std::string_view name, std::string_view extension) {
  // The name must be longer than the extension and have a dot just before it. "x.SAV" matches
  // "sav", while "sav" alone does not.
  return name.size() > extension.size() && name[name.size() - extension.size() - 1] == '.' &&
         AsciiEqualNoCase(name.substr(name.size() - extension.size()), extension);
}
