/*
 * Tests the loaders for a scene's companion files and the lip-sync records built from talk text.
 * The files are talks (.DCN), the VARIABLE.ALL table, sound lists (.SSD) backed by packed .PSD
 * data, persons (.PCS) and faces (.FCC). Each loader test starts from FreshScene, puts file
 * contents into the in-memory archive and calls one loader. It then checks the shared Scene() or
 * Variables() tables, the lookup helpers and Reports(). The lip-sync tests call the generators
 * directly and inspect LipSyncRecord().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "scene_test_util.h"
#include "toolkit/packsound_encode.h"

using namespace scene_test;

namespace {

// A numbered line makes one talk. A Q or R line makes a dialogue whose lines become consecutive
// talks numbered up from the dialogue number (200, 201, 202). That gives 1 + 3 + 1 + 1 = 6 talks
// and 2 dialogues, and underscores in the text become spaces.
TEST(Talks, SingleTalksAndDialogues) {
  FreshScene();
  MemoryArchivePutText(Archive::Scene, "SC001.DCN",
                       "10 Hello_there 3 T10.WAV\n"
                       "Q 200 3 One 1 A.WAV Two_words 2 B.WAV Three 3 C.WAV\n"
                       "R 300 1 Solo 4 D.WAV\n"
                       "11 Last 5 E.WAV");
  LoadTalks("SC001.DCN");
  const SceneTables& s = Scene();
  ASSERT_EQ(s.talk_count, 6);
  EXPECT_STREQ(s.talk[0].text, "Hello there");
  EXPECT_STREQ(s.talk[0].sound, "T10.WAV");
  EXPECT_EQ(s.talk[0].colour, 3);
  EXPECT_EQ(s.talk[1].number, 200);
  EXPECT_EQ(s.talk[3].number, 202);
  EXPECT_STREQ(s.talk[2].text, "Two words");
  EXPECT_EQ(FindTalk(201), 2);
  EXPECT_EQ(FindTalk(999), 0);
  ASSERT_EQ(s.dialogue_count, 2);
  EXPECT_EQ(s.dialogue[0].number, 200);
  EXPECT_EQ(s.dialogue[0].first_talk, 1);
  EXPECT_EQ(s.dialogue[0].line_count, 3);
  // FindDialog matches both the number and the letter: (300, 'R') is the second dialogue, index 1.
  EXPECT_EQ(FindDialog(300, 'R'), 1);
  EXPECT_EQ(FindDialog(7, 'D'), 0);
}

// A 400-character text is cut to 259 characters, whether it belongs to a single talk or to a
// dialogue line.
TEST(Talks, LongTextsAreCut) {
  FreshScene();
  std::string text(400, 'x');
  MemoryArchivePutText(Archive::Scene, "T.DCN", "1 " + text + " 0 S Q 5 1 " + text + " 0 S");
  LoadTalks("T.DCN");
  EXPECT_EQ(std::string(Scene().talk[0].text).size(), 259u);
  EXPECT_EQ(std::string(Scene().talk[1].text).size(), 259u);
}

TEST(Variables, BuiltinsAndTheSpareSlot) {
  FreshScene();
  // Putting VARIABLE.ALL a second time replaces this empty entry.
  MemoryArchivePut(Archive::Resource, "VARIABLE.ALL", Bytes{});
  std::string file = "GUN 1 LAST 0 X 5 X 6 MOUSEY 0 SHIFTX 3";
  MemoryArchivePut(Archive::Resource, "VARIABLE.ALL", Bytes(file.begin(), file.end()));
  // The file holds name/value pairs, so six entries are read: GUN, LAST, X, X, MOUSEY and SHIFTX,
  // at indices 0 to 5. The built-in fields hold those indices, and built-ins absent from the file
  // (mousex, ruskx) point at kSpareVariable.
  LoadVariables();
  const VariableTable& v = Variables();
  EXPECT_EQ(v.count, 6);
  EXPECT_EQ(v.gun, 0);
  EXPECT_EQ(v.last, 1);
  EXPECT_EQ(v.mousex, kSpareVariable);
  EXPECT_EQ(v.mousey, 4);
  EXPECT_EQ(v.ruskx, kSpareVariable);
  EXPECT_EQ(v.shiftx, 5);
  EXPECT_EQ(GetVariable("X"), 6);
  // With X defined twice, SetVariable changes the first X (var[2]). GetVariable still returns 6,
  // the value of the second X.
  SetVariable("X", 9);
  EXPECT_EQ(v.var[2].value, 9);
  EXPECT_EQ(GetVariable("X"), 6);
  EXPECT_EQ(GetVariable("nope"), 0);
  // An unknown name reads as 0, and setting it adds no entry.
  SetVariable("nope", 1);
  EXPECT_EQ(v.count, 6);
  SetVariable("GUN", 65535);
  // 65535 reads back as -1, which is the same bit pattern read as a signed 16-bit value.
  EXPECT_EQ(GetVariable("GUN"), -1);
}

// A packed sound (.PSD) of `frames` silent mono frames.
Bytes PackedSilence(size_t frames) {
  // All-zero mono samples packed with kPackAdpcmMono, with no third option given.
  const std::vector<int16_t> samples(frames, 0);
  return PackSound(kPackAdpcmMono, samples, std::nullopt);
}

// Listed names are upper-cased and kept with .SND, while their data is read from the .PSD of the
// same stem. A missing or unpackable file still takes a slot, with an empty sample and one report
// each, in list order.
TEST(Sounds, PackedSoundsRegisterUnderSnd) {
  FreshScene();
  MemoryArchivePut(Archive::Scene, "DOOR.PSD", PackedSilence(64));
  MemoryArchivePut(Archive::Scene, "KROK2.PSD", PackedSilence(32));
  MemoryArchivePut(Archive::Scene, "BROKEN.PSD", Bytes(4, 0));
  MemoryArchivePutText(Archive::Scene, "SC001.SSD", "door.snd KROK2.SND MISSING.SND BROKEN.SND");
  LoadSounds("SC001.SSD");
  const SceneTables& s = Scene();
  ASSERT_EQ(s.sound_count, 4);
  EXPECT_STREQ(s.sound[0].name, "DOOR.SND");
  // The sample record: its data length, the loop, then the 16-bit samples.
  ASSERT_EQ(s.sound[0].sample.size(), 12u + 64 * 2);
  // For 64 frames the stored data length is 64 * 2 = 128 bytes, making the record 12 + 128 = 140
  // bytes.
  EXPECT_EQ(LoadLe32(s.sound[0].sample.data()), 64u * 2);
  EXPECT_EQ(s.sound[1].sample.size(), 12u + 32 * 2);
  // footstep[1] holds 1, the index of KROK2.SND, while footstep[0] stays at -1.
  EXPECT_EQ(s.footstep[0], -1);
  EXPECT_EQ(s.footstep[1], 1);
  EXPECT_EQ(FindEffect("KROK2.SND"), 1);
  EXPECT_TRUE(s.sound[2].sample.empty());
  EXPECT_TRUE(s.sound[3].sample.empty());
  EXPECT_THAT(Reports(), testing::ElementsAre(testing::HasSubstr("sound MISSING.PSD is missing"),
                                              testing::HasSubstr("sound BROKEN.PSD cannot be unpacked")));
}

TEST(Persons, BlocksAndDirections) {
  FreshScene();
  // The horizon is set before loading; each person copies it (ANNA's horizon reads 77).
  Scene().perspective.horizon = 77;
  MemoryArchivePut(Archive::Scene, "A1.BM", Bytes(9, 0));
  MemoryArchivePut(Archive::Scene, "A2.BM", Bytes(4, 0));
  MemoryArchivePutText(Archive::Scene, "SC001.PCS",
                       "[ANNA] 10 2 2 1.5 1\n"
                       " 0 a1.bm 1 2 3 A2.BM 4 5 6\n"
                       " 9 A1.BM 0 0 0 A1.BM 0 0 0\n"
                       "[BOB] 1 1 7 1 0 3 A2.BM 1 1 1\n"
                       "[CARL] 1 1 0 1 0");
  LoadPersons("SC001.PCS");
  const SceneTables& s = Scene();
  ASSERT_EQ(s.person_count, 3);
  const Person& anna = s.person[0];
  EXPECT_STREQ(anna.name, "ANNA");
  EXPECT_EQ(anna.frame_buffer.size(), 200u);
  EXPECT_EQ(anna.frames_per_direction, 2);
  EXPECT_EQ(anna.shadow_buffer.size(), 4u);
  EXPECT_EQ(anna.shadow_flag, 0);
  EXPECT_FLOAT_EQ(anna.scale, 1.5f);
  EXPECT_EQ(anna.horizon, 77);
  EXPECT_EQ(anna.frame[0][0].length, 8);
  EXPECT_EQ(anna.frame[0][1].step[2], 6);
  EXPECT_EQ(s.person[1].shadow_buffer.size(), 14u);
  EXPECT_EQ(s.person[1].shadow_flag, 1);
  EXPECT_EQ(s.person[1].frame[3][0].step[0], 1);
  // CARL, which has no frame lines, still gets a 12000-byte shadow buffer.
  EXPECT_EQ(s.person[2].shadow_buffer.size(), 12000u);
  EXPECT_EQ(IdxP("BOB"), 1);
  // RUSK is not in the file, yet IdxP resolves it to 102.
  EXPECT_EQ(IdxP("RUSK"), 102);
  EXPECT_THAT(Reports(), testing::Contains(testing::HasSubstr("direction 9 refused")));
}

// Scene faces come after the two hero faces, so JOE lands at index 2 and face_count is 3. A
// trailing header with no data adds nothing, FindFace is case-sensitive, and loading a missing
// file leaves only the hero faces.
TEST(Faces, SceneFacesFollowTheHeroFaces) {
  FreshScene();
  MemoryArchivePutText(Archive::Scene, "SC001.FCC", "[JOE] F.BM 1 2 e1 e2 e3 3 4 m1 m2 m3 m4 m5 [TRAIL]");
  LoadFaces("SC001.FCC");
  EXPECT_EQ(Scene().face_count, 3);
  EXPECT_STREQ(Scene().face[2].name, "JOE");
  EXPECT_EQ(Scene().face[2].mouth.y, 4);
  EXPECT_EQ(FindFace("JOE"), 2);
  EXPECT_EQ(FindFace("joe"), -1);
  LoadFaces("SC002.FCC");
  EXPECT_EQ(Scene().face_count, 2);
}

// Without a voice, each letter of the 12-letter text gives one mouth shape, so the record is 12
// entries long and TalkLength reports 1.2.
TEST(LipSync, WithoutVoice) {
  GenRecWithoutTalk("abcdefghijkl");
  const LipSync& r = LipSyncRecord();
  ASSERT_EQ(r.length, 12);
  const uint8_t want[] = {0, 2, 4, 3, 1, 2, 4, 3, 1, 3, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(r.shape[i], want[i]) << i;
  EXPECT_FLOAT_EQ(TalkLength(), 1.2f);
}

// Every record has two leading zeros, one shape per middle entry and ten trailing zeros, so its
// length is middle + 12. An empty text gives 12 zeros, and a 600-character text is held to
// kLipSyncSize.
TEST(LipSync, FromText) {
  struct Case {
    const char* text;
    std::vector<uint8_t> middle;  // between the two leading and ten trailing zeros
  } cases[] = {
      {"ma", {0, 4, 4}},
      {"Il.", {2, 2, 2, 0, 0}},
      {"\xFA\xA2x", {4, 4, 1}},
      {"\x86\x88\x8F\xA8", {1, 2, 4, 0, 0}},
      {"", {}},
  };
  for (const Case& c : cases) {
    GenRecTalk(c.text);
    const LipSync& r = LipSyncRecord();
    ASSERT_EQ(r.length, static_cast<int>(c.middle.size() + 12)) << c.text;
    std::vector<uint8_t> got(r.shape.begin() + 2, r.shape.begin() + 2 + static_cast<long>(c.middle.size()));
    EXPECT_EQ(got, c.middle) << c.text;
    EXPECT_EQ(r.shape[r.length - 1], 0);
  }
  GenRecTalk(std::string(600, 'a').c_str());
  EXPECT_EQ(LipSyncRecord().length, kLipSyncSize);
}

}  // namespace
