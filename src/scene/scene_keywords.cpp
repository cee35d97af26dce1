// The command keywords of the macro language and their codes.
#include <array>
#include <cstring>

#include "scene/scene.h"

namespace {

// Pairs one keyword with its command code. No keyword uses 0, which is why CodeOf can return 0 for
// an unknown word.
struct Keyword {
  const char* word;
  int16_t code;
};

// Codes 31, 36, 53, 78, 79, 105, 107 and 127 have no keyword.
constexpr Keyword kKeywords[] = {
    {"CHWINDOW", 1}, {"SETPOSITION", 2}, {"INITFIRST", 3}, {"SETPERSONDATA", 4}, {"ANIMA", 5},
    {"STOPANIMA", 6}, {"WALKTO", 7}, {"RUNINSERTION", 8}, {"RUNFILM", 9}, {"HIDE", 10},
    {"TALK", 11}, {"DIALOG", 12}, {"ACTIVEMACRO", 13}, {"IFANSWER", 14}, {"ENDIF", 15},
    {"SHOWFRAME", 16}, {"HIDETALK", 17}, {"SHADOWBY", 18}, {"SETSHADOW", 19}, {"GOTOSCENE", 20},
    {"PUNDERP", 21}, {"PUNDERE", 22}, {"WALKTODIR", 23}, {"SHOWFACE", 24}, {"HIDEFACE", 25},
    {"LET", 26}, {"IF", 27}, {"SHOWANIMAFRAME", 28}, {"POVERE", 29}, {"EFFECT", 30},
    {"EFFECTVOLUME", 32}, {"TALKRANDOM", 33}, {"TAKE", 34}, {"RUNFILMP", 35}, {"EXTRA", 37},
    {"MOVEAR", 38}, {"SETFRAME", 39}, {"NOHAVE", 40}, {"HIDEE", 41}, {"SHOWE", 42},
    {"SETSHIFTX", 43}, {"SETPOSITIONE", 44}, {"IFMOUSEXM", 45}, {"IFMOUSEXW", 46},
    {"SCROLLLEFT", 47}, {"SCROLLRIGHT", 48}, {"SETSCROLLX1", 49}, {"SETSCROLLX2", 50},
    {"SETPOSXY", 51}, {"SETCHKPRIOR", 52}, {"BRIGHTNESS", 54}, {"SETPERSPY", 55}, {"MOVEP", 56},
    {"STOPANIMAFRAME", 57}, {"SETDIALOG", 58}, {"STOPANIMANEG", 59}, {"SETANIMAFRAME", 60},
    {"DEACTIVESELF", 61}, {"EOVERE", 62}, {"MUSIC", 63}, {"MOVEE", 64}, {"BRIGHTNESSE", 65},
    {"WALKEFFECT", 66}, {"HAVEGUN", 67}, {"NOHAVEGUN", 68}, {"ACTIVEMACROAT", 69},
    {"HAVETOOL", 70}, {"NOHAVETOOL", 71}, {"INC", 72}, {"WAITWHILE", 73}, {"STAY", 74},
    {"GAMEOVER", 75}, {"MOVEEP", 76}, {"WAITWHILEANIMA", 77}, {"SHOWFRAMEDIR", 80},
    {"STAYDEF", 81}, {"UNLOCK", 82}, {"CURSORAS", 83}, {"ANIMAEFFECT", 84}, {"SETAREA", 85},
    {"WAITTOANIMAFRAME", 86}, {"SCROLLMARGINL", 87}, {"SCROLLMARGINR", 88}, {"OUTMACRO", 89},
    {"NORMALMACRO", 90}, {"IFF", 91}, {"AUTOINCRANGE", 92}, {"CONTINUEANIMA", 93}, {"LOCK", 94},
    {"HIDEFACEAT", 95}, {"INCLUDE", 96}, {"LOOKTO", 97}, {"GETPERSONX", 98}, {"GETPERSONY", 99},
    {"INCC", 100}, {"LOCKWALK", 101}, {"UNLOCKWALK", 102}, {"WAITWHILEEFFECT", 103},
    {"SETDARKNESSANIMA", 104}, {"SETDIRWALK", 106}, {"MESSAGE", 108}, {"POINTROTATE", 109},
    {"RUNGLOBALFILMP", 110}, {"DONOTHING", 111}, {"SETPOSITIONEV", 112}, {"SLAP", 113},
    {"SHOOT", 114}, {"ACTIVEMACROANIMA", 115}, {"PAUSE", 116}, {"EXITGAME", 117},
    {"SETSPECAREA", 118}, {"ROTATETO", 119}, {"MACRODESTRUCTOR", 120}, {"BLOCKMACRO", 121},
    {"UNBLOCKMACRO", 122}, {"PINAREA", 123}, {"ANIMADELAY", 124}, {"RANDOM", 125},
    {"DEACTIVEMACRO", 126}, {"MIXING", 128}, {"REFRESHSCREEN", 129}, {"CLEARANIMABUFFER", 130},
    {"RUNAVX", 131}, {"RUSKTEMPO", 132}, {"CLEARMENUBAR", 133}, {"UNLOCKCANAL", 134},
    {"POINTINSECAREA", 135}, {"TALKRANDOMINDEX", 136}, {"MOUSETOTOOL", 137}, {"RELATIVEMULP", 138},
    {"MINSHADOW", 139}, {"MAXSHADOW", 140}, {"PUTSHADOW", 141}, {"ANIMASHADOW", 142},
    {"SHIFTSHADOWP", 143}, {"PICKUP", 144}, {"MUSICVOLUME", 145}, {"GIVE", 146}, {"SHOOTF", 147},
    {"SLAPF", 148}, {"REACTIVESELF", 149}, {"SETPOSSCROLL", 150}, {"CHKDISTANCE", 151},
    {"POINTINWALKAREA", 152}, {"SETSCROLL", 153}, {"SETSPECSHADOW", 154}, {"SHOWSHADOW", 155},
    {"SHADOWSTATUS", 156}, {"HIDESHADOW", 157}, {"SHADOWONE", 158}, {"ITEMPRESENT", 159},
    {"IGNOREAREA", 160}, {"SAVEABLE", 161}, {"EXITTODOS", 162}, {"ANYKEY", 163},
};
// Fails the build if an entry is added to or lost from the table.
static_assert(std::size(kKeywords) == 155);

// Keyword by code, built once.
const std::array<const char*, kLastCode + 1>& ByCode() {
  // Codes without a keyword stay null, so KeywordOf returns null for them just as it does for
  // codes outside the range.
  static const auto table = [] {
    std::array<const char*, kLastCode + 1> t{};
    for (const Keyword& k : kKeywords) t[static_cast<size_t>(k.code)] = k.word;
    return t;
  }();
  return table;
}

// A small open-addressing hash of the keywords, so that a compile does not
// compare every command word with all 155 keywords.
constexpr size_t kHashSlots = 512;
// Uses the FNV-1a scheme: each byte is xored in, then multiplied. The result is masked to the slot
// count, which must stay a power of two for the mask to give a valid slot.
size_t Hash(std::string_view w) {
  size_t h = 2166136261u;
  for (char c : w) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h & (kHashSlots - 1);
}

const std::array<const Keyword*, kHashSlots>& ByWord() {
  static const auto table = [] {
    std::array<const Keyword*, kHashSlots> t{};
    // Uses linear probing: on a collision the next slot is tried, wrapping at the end. With 155
    // keywords in 512 slots the table never fills, so every probe chain ends at an empty slot.
    for (const Keyword& k : kKeywords) {
      size_t i = Hash(k.word);
      while (t[i]) i = (i + 1) & (kHashSlots - 1);
      t[i] = &k;
    }
    return t;
  }();
  return table;
}

}  // namespace

// Returns null both outside kFirstCode..kLastCode and for the codes in that range that have no
// keyword.
const char* KeywordOf(int16_t code) {
  if (code < kFirstCode || code > kLastCode) return nullptr;
  return ByCode()[static_cast<size_t>(code)];
}

// Probes from the word's hash slot until it reaches an empty slot. The comparison is exact, so the
// word must already be upper-cased, as the compiler does before calling. An unknown word returns
// 0.
int16_t CodeOf(std::string_view keyword) {
  const auto& table = ByWord();
  for (size_t i = Hash(keyword); table[i]; i = (i + 1) & (kHashSlots - 1))
    if (keyword == table[i]->word) return table[i]->code;
  return 0;
}
