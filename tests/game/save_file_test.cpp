// The saved-game file: its layout, the refusal of every malformed file, the
// quick-save names and their order, and the names a player may give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/save/save_file.h"
#include "platform/bytes.h"

namespace {

// The picture buffer holds a little-endian 16-bit width and height, then width times height 16-bit
// pixels counting up from 0x1000; 10 x 12 takes 4 + 240 bytes.
SavedObject ObjectOf(uint16_t number, const char* name, int w, int h) {
  SavedObject o;
  o.number = number;
  o.name = name;
  StoreLe16(o.picture.data(), static_cast<uint16_t>(w));
  StoreLe16(o.picture.data() + 2, static_cast<uint16_t>(h));
  for (int i = 0; i < w * h; ++i) StoreLe16(o.picture.data() + 4 + 2 * i, static_cast<uint16_t>(0x1000 + i));
  return o;
}

SavedGame SampleGame(int objects) {
  SavedGame g;
  g.music = "TR17-22.PMS";
  g.scene = "SC002.CCG";
  g.variable_count = 120;
  // All kMaxVariables slots are filled, not only the 120 counted, since the encoding holds every
  // slot: variable 499 is read back at 110 + 2 * 499 as 3193.
  for (int i = 0; i < kMaxVariables; ++i) g.variables[static_cast<size_t>(i)] = static_cast<int16_t>(i * 7 - 300);
  // Object numbers 1, 6 and 11 rise strictly and stay under 84, as the decoder requires.
  for (int i = 0; i < objects; ++i) g.objects.push_back(ObjectOf(static_cast<uint16_t>(i * 5 + 1), "KEY.BM", 10, 12));
  g.timed_reset = 400;
  g.timed_period = 60;
  g.timed_person = 3;
  g.position = 1;
  g.hero_x = 512.5f;
  g.hero_y = 401.25f;
  g.hero_scale = 0.75f;
  g.hero_view = 3;
  g.hero_side = -1;
  return g;
}

TEST(SaveFile, LayoutAndRoundTrip) {
  // 1112 bytes before the objects plus a 23-byte tail make 1135; each object adds 3556, so three
  // make 1135 + 3 * 3556 = 11803.
  EXPECT_EQ(EncodeSave(SampleGame(0)).size(), 1135u);
  const std::vector<uint8_t> bytes = EncodeSave(SampleGame(3));
  ASSERT_EQ(bytes.size(), 11803u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Rusk Dorvano - normal ver");
  // Byte 15 is the n of normal in the header text and marks the variant; the easy variant writes l
  // there.
  EXPECT_EQ(bytes[15], 'n');
  for (size_t i = 25; i < 80; ++i) ASSERT_EQ(bytes[i], 0) << "header byte " << i;
  // The music name sits at 80 in 13 bytes, the scene name at 93 in 15, the variable count at 108,
  // the variables from 110, the object count at 1110 and the objects from 1112.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 80)), "TR17-22.PMS");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 93)), "SC002.CCG");
  EXPECT_EQ(LoadLe16(bytes.data() + 108), 120);
  EXPECT_EQ(static_cast<int16_t>(LoadLe16(bytes.data() + 110 + 2 * 499)), 499 * 7 - 300);
  EXPECT_EQ(LoadLe16(bytes.data() + 1110), 3);
  // Each object is a 2-byte number, a 14-byte name and a 3540-byte picture, so the second starts
  // at 1112 + 3556.
  EXPECT_EQ(LoadLe16(bytes.data() + 1112 + 3556), 6);  // the second object's number
  // The tail starts at 11780; after four bytes come the timed person at +4, the position byte at
  // +6, floats at +7, +11 and +15, and 16-bit fields at +19 and +21.
  const size_t tail = 1112 + 3556 * 3;
  EXPECT_EQ(static_cast<int16_t>(LoadLe16(bytes.data() + tail + 4)), 3);
  EXPECT_EQ(bytes[tail + 6], 1);
  float x;
  // The float is kept as its bits in a little-endian 32-bit word.
  const uint32_t bits = LoadLe32(bytes.data() + tail + 7);
  std::memcpy(&x, &bits, 4);
  EXPECT_EQ(x, 512.5f);
  EXPECT_EQ(static_cast<int16_t>(LoadLe16(bytes.data() + tail + 21)), -1);

  SavedGame easy = SampleGame(1);
  easy.variant = kSaveVariantEasy;
  const std::vector<uint8_t> easy_bytes = EncodeSave(easy);
  EXPECT_EQ(easy_bytes[15], 'l');

  // Decoding checks the variant byte against the expected character; re-encoding the result must
  // give the same bytes, so every field survives the round trip.
  const SaveReading back = DecodeSave(bytes, 'n');
  ASSERT_TRUE(back.ok()) << DescribeSaveProblem(back.problems[0]);
  EXPECT_EQ(EncodeSave(back.game), bytes);
  EXPECT_EQ(back.game.objects[2].name, "KEY.BM");
  EXPECT_EQ(back.game.hero_view, 3);
  EXPECT_TRUE(DecodeSave(easy_bytes, 'l').ok());
}

// One malformed file: made from a good save with three objects by `spoil`,
// refused with a problem at `offset` whose text holds `reason`.
struct Malformed {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> spoil;
  size_t offset;
  const char* reason;
};

// Writes the bits of v at offset at, the inverse of the read in LayoutAndRoundTrip.
void SetFloat(std::vector<uint8_t>& b, size_t at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  StoreLe32(b.data() + at, bits);
}

constexpr size_t kTail = 1112 + 3556 * 3;

// Each offset is where the problem is reported, some of them derived: a count of 2 expects 1135 +
// 2 * 3556 = 8247 bytes and is reported there; a 60 x 30 picture needs 3600 pixel bytes, more than
// 3540; a header filled with x from byte 25 is reported at 0.
const Malformed kMalformed[] = {
    {"empty", [](auto& b) { b.clear(); }, 0, "ends after 0 bytes"},
    {"cut_in_the_header", [](auto& b) { b.resize(40); }, 40, "ends after 40"},
    {"cut_in_an_object", [](auto& b) { b.resize(5000); }, 5000, "3 objects make 11803"},
    {"cut_in_the_tail", [](auto& b) { b.resize(b.size() - 1); }, 11802, "3 objects make"},
    {"bytes_after_the_end", [](auto& b) { b.push_back(0); }, 11803, "holds 11804 bytes"},
    {"other_variant", [](auto& b) { b[15] = 'l'; }, 15, "easy variant"},
    {"unknown_variant", [](auto& b) { b[15] = 'x'; }, 15, "neither 'n' nor 'l'"},
    {"another_game", [](auto& b) { std::memcpy(b.data(), "Other Game", 10); }, 0, "does not start"},
    {"header_without_zero", [](auto& b) { std::memset(b.data() + 25, 'x', 55); }, 0, "no terminating zero"},
    {"music_without_zero", [](auto& b) { std::memset(b.data() + 80, 'A', 13); }, 80, "music name has no"},
    {"scene_without_zero", [](auto& b) { std::memset(b.data() + 93, 'A', 15); }, 93, "scene name has no"},
    {"scene_with_a_folder", [](auto& b) { std::memcpy(b.data() + 93, "../X.CCG", 9); }, 93, "cannot"},
    {"scene_empty", [](auto& b) { b[93] = 0; }, 93, "scene name is empty"},
    {"variable_count_over_500", [](auto& b) { StoreLe16(b.data() + 108, 501); }, 108, "over 500"},
    {"object_count_over_84", [](auto& b) { StoreLe16(b.data() + 1110, 85); }, 1110, "over 84"},
    {"object_count_not_the_length", [](auto& b) { StoreLe16(b.data() + 1110, 2); }, 8247, "2 objects make 8247"},
    {"object_number_over_83", [](auto& b) { StoreLe16(b.data() + 1112 + 3556 * 2, 84); }, 1112 + 3556 * 2, "over 83"},
    {"objects_out_of_order", [](auto& b) { StoreLe16(b.data() + 1112 + 3556, 1); }, 1112 + 3556, "increasing"},
    {"object_name_without_zero", [](auto& b) { std::memset(b.data() + 1114, 'N', 14); }, 1114, "object name has no"},
    {"picture_too_large", [](auto& b) { StoreLe16(b.data() + 1128, 60); StoreLe16(b.data() + 1130, 30); },
     1128, "larger than its 3540"},
    {"timed_person_out_of_range", [](auto& b) { StoreLe16(b.data() + kTail + 4, 17); }, kTail + 4, "timed person"},
    {"position_flag_2", [](auto& b) { b[kTail + 6] = 2; }, kTail + 6, "position flag"},
    {"hero_x_nan", [](auto& b) { SetFloat(b, kTail + 7, std::nanf("")); }, kTail + 7, "x is not a place"},
    {"hero_y_infinite", [](auto& b) { SetFloat(b, kTail + 11, std::numeric_limits<float>::infinity()); },
     kTail + 11, "y is not a place"},
    {"hero_scale_zero", [](auto& b) { SetFloat(b, kTail + 15, 0.0f); }, kTail + 15, "scale"},
    {"hero_scale_nan", [](auto& b) { SetFloat(b, kTail + 15, std::nanf("")); }, kTail + 15, "scale"},
    {"hero_view_5", [](auto& b) { StoreLe16(b.data() + kTail + 19, 5); }, kTail + 19, "view 5"},
    {"hero_side_0", [](auto& b) { StoreLe16(b.data() + kTail + 21, 0); }, kTail + 21, "side 0"},
};

class SaveFileMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(SaveFileMalformed, IsRefusedWithItsReason) {
  // Every case starts from the same valid three-object save, so only the spoiled field can be at
  // fault.
  std::vector<uint8_t> bytes = EncodeSave(SampleGame(3));
  GetParam().spoil(bytes);
  const SaveReading reading = DecodeSave(bytes, 'n');
  ASSERT_FALSE(reading.ok());
  // One file may yield several problems; one of them must match both the offset and the reason
  // text.
  bool found = false;
  for (const SaveProblem& p : reading.problems)
    found = found || (p.offset == GetParam().offset && p.what.find(GetParam().reason) != std::string::npos);
  std::string all;
  for (const SaveProblem& p : reading.problems) all += DescribeSaveProblem(p) + "\n";
  EXPECT_TRUE(found) << "expected at " << GetParam().offset << ": " << GetParam().reason << "\ngot:\n" << all;
}

// Each case's name becomes its test name, which is why the names use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SaveFileMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

struct QuickName {
  const char* name;
  bool valid;
};

TEST(SaveFile, QuickSaveNames) {
  // A name is the prefix, a space, YYYY-MM-DD HH-MM with zero padding, a dot and the extension.
  EXPECT_EQ(QuickSaveName("Quick Save", {2001, 3, 5, 9, 7}, "sav"), "Quick Save 2001-03-05 09-07.sav");
  EXPECT_EQ(QuickSaveName("Szybki Zapis", {1999, 12, 31, 23, 59}, "svl"), "Szybki Zapis 1999-12-31 23-59.svl");
  const QuickName kNames[] = {
      {"Quick Save 2001-03-05 09-07.sav", true},
      {"Quick Save 2001-03-05 09-07.SAV", true},   // extensions in any case
      {"Quick Save 2000-02-29 00-00.sav", true},   // a leap day
      {"Quick Save 2001-02-29 00-00.sav", false},  // not a leap year
      {"Quick Save 2001-13-05 09-07.sav", false},
      {"Quick Save 2001-03-32 09-07.sav", false},
      {"Quick Save 2001-03-05 24-07.sav", false},
      {"Quick Save 2001-03-05 09-60.sav", false},
      {"Quick Save 2001-03-05 09-07.svl", false},  // the other variant's
      {"Quick Save 2001-03-05 09-07.sav.tmp-ABCDEF", false},
      {"Quick Save 2001-3-05 09-07.sav", false},
      {"Quick Save x001-03-05 09-07.sav", false},
      {"Quick Save.sav", false},                   // shorter than a date
      {"sav", false},
      {"Quick Sav 2001-03-05 09-07.sav", false},
      {"AUTOSAVE.sav", false},
  };
  // A name is accepted only with the exact prefix, a real calendar date and time in the
  // fixed-width form, and the given extension in any case, ending there.
  for (const QuickName& q : kNames) EXPECT_EQ(QuickSaveNameTime(q.name, "Quick Save", "sav").has_value(), q.valid) << q.name;
}

struct Newest {
  const char* what;
  std::vector<std::string> names;
  const char* newest;  // nullptr: none
};

TEST(SaveFile, NewestQuickSave) {
  // The cases cross month, year, leap-day and century ends and minute rollovers; names of other
  // forms are skipped, and two names with equal times give the same answer in either order.
  const Newest kCases[] = {
      {"month end", {"Q 2001-03-31 23-00.sav", "Q 2001-04-01 00-30.sav"}, "Q 2001-04-01 00-30.sav"},
      {"year end", {"Q 2001-01-01 00-00.sav", "Q 2000-12-31 23-59.sav"}, "Q 2001-01-01 00-00.sav"},
      {"february end", {"Q 2004-03-01 00-00.sav", "Q 2004-02-29 23-59.sav"}, "Q 2004-03-01 00-00.sav"},
      {"minutes", {"Q 2001-05-05 10-09.sav", "Q 2001-05-05 10-10.sav", "Q 2001-05-05 09-59.sav"},
       "Q 2001-05-05 10-10.sav"},
      {"century", {"Q 1999-12-31 23-59.sav", "Q 2000-01-01 00-00.sav"}, "Q 2000-01-01 00-00.sav"},
      {"ties by name", {"Q 2001-05-05 10-10.sav", "Q 2001-05-05 10-10.SAV"}, "Q 2001-05-05 10-10.sav"},
      {"ties by name, other order", {"Q 2001-05-05 10-10.SAV", "Q 2001-05-05 10-10.sav"}, "Q 2001-05-05 10-10.sav"},
      {"other shapes ignored", {"Q 2009-01-01 00-00.svl", "Q.sav", "Q 2001-01-01 00-00.sav", "AUTOSAVE.sav"},
       "Q 2001-01-01 00-00.sav"},
      {"none", {"AUTOSAVE.sav", "x"}, nullptr},
      {"empty folder", {}, nullptr},
  };
  for (const Newest& c : kCases) {
    // An empty list, or one with no valid name, yields no value.
    const std::optional<std::string> newest = NewestQuickSave(c.names, "Q", "sav");
    if (c.newest == nullptr) EXPECT_FALSE(newest) << c.what;
    else EXPECT_EQ(newest.value_or("(none)"), c.newest) << c.what;
  }
}

TEST(SaveFile, PlayerNames) {
  struct Case {
    const char* name;
    const char* problem;  // part of the reason; "" when the name is fine
  };
  // Reserved names match with or without .sav and in any case, but tempjs2.sav is allowed; the
  // last name has 70 characters, over the limit of 64.
  const Case kCases[] = {
      {"My game.SAV", ""},
      {"before the pier", ""},
      {"", "empty"},
      {"../escape.sav", "starts with a dot"},
      {".hidden", "starts with a dot"},
      {"a/b.sav", "separator"},
      {"a\\b.sav", "separator"},
      {"tab\there", "not printable"},
      {"\x80uro", "not printable"},
      {"tempjs", "reserved"},
      {"TEMPJS.sav", "reserved"},
      {"tempjs2.sav", ""},
      {"0123456789012345678901234567890123456789012345678901234567890123456789", "longer than 64"},
  };
  for (const Case& c : kCases) {
    const std::string problem = SaveNameProblem(c.name);
    // An empty expected reason means the name must pass with an empty answer.
    if (*c.problem == 0) EXPECT_EQ(problem, "") << c.name;
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
  }
  // Extensions compare in any case; a bare sav has no dot before it and does not count.
  EXPECT_TRUE(HasSaveExtension("AUTOSAVE.sav", "SAV"));
  EXPECT_TRUE(HasSaveExtension("x.SAV", "sav"));
  EXPECT_FALSE(HasSaveExtension("x.svl", "sav"));
  EXPECT_FALSE(HasSaveExtension("sav", "sav"));
}

}  // namespace
