#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_test_util.h"

using namespace scene_test;

namespace {

void WithSounds() {
  FreshScene();
  CopyText(Scene().sound[0].name, "DOOR.SND");
  CopyText(Scene().sound[1].name, "STEP.SND");
  Scene().sound_count = 2;
}

TEST(Insertions, LinesEffectsAndLookups) {
  WithSounds();
  MemoryArchivePutText(Archive::Scene, "SC001.ICS",
                       "[take] a.bm 1 2 3 4 5 6 7 EFFECT step.snd 9 8 7 b.bm 0 0 0 0 0 0 0\n"
                       "[GIVE] c.bm 7 6 5 4 3 2 1");
  LoadInsertions("SC001.ICS");
  const SceneTables& s = Scene();
  ASSERT_EQ(s.insertion_count, 2);
  EXPECT_STREQ(s.insertion[0].name, "TAKE");
  EXPECT_EQ(s.insertion[0].line_count, 2);
  EXPECT_EQ(s.insertion[1].first_line, 2);
  EXPECT_EQ(s.insertion_line_count, 3);
  EXPECT_STREQ(s.insertion_line[0].image, "A.BM");
  EXPECT_EQ(s.insertion_line[0].effect, -1);
  EXPECT_EQ(s.insertion_line[0].value[6], 7);
  EXPECT_EQ(s.insertion_line[1].effect, 1);
  EXPECT_EQ(s.insertion_line[1].effect_value1, 9);
  EXPECT_EQ(s.insertion_line[1].effect_value2, 7);
  EXPECT_EQ(s.insertion_line[3].effect, -1);
  EXPECT_TRUE(InsIsPresent("GIVE"));
  EXPECT_FALSE(InsIsPresent("give"));
  ASSERT_TRUE(FindIns(0, "GIVE", 0, 1));
  EXPECT_EQ(HeroInsertion().current, 2);
  EXPECT_EQ(HeroInsertion().end, 3);
  ASSERT_TRUE(FindIns(3, "TAKE", 0, 0));
  EXPECT_EQ(PersonInsertion(3).end, 2);
  EXPECT_FALSE(FindIns(3, "NONE", 0, 0));
}

TEST(Insertions, MergesOverwriteTheSameSlot) {
  WithSounds();
  MemoryArchivePutText(Archive::Scene, "SC001.ICS", "[A] a.bm 1 2 3 4 5 6 7");
  MemoryArchivePutText(Archive::Global, "GLOBAL.ICS",
                       "[G1] g.bm 0 0 0 0 0 0 0 EFFECT boom.snd 1 2 3 h.bm 0 0 0 0 0 0 0 [G2] k.bm 1 1 1 1 1 1 1");
  LoadInsertions("SC001.ICS");
  MargeInsertion("G1");
  const SceneTables& s = Scene();
  EXPECT_EQ(s.insertion[1].first_line, 1);
  EXPECT_EQ(s.insertion[1].line_count, 2);
  EXPECT_EQ(s.insertion_line[2].effect, 0);
  EXPECT_STREQ(s.global_insertion_sound, "BOOM.SND");
  MargeInsertion("G2");
  EXPECT_EQ(s.insertion[1].first_line, 1);
  EXPECT_EQ(s.insertion[1].line_count, 1);
  EXPECT_STREQ(s.insertion_line[1].image, "K.BM");
  EXPECT_EQ(s.insertion_count, 1);
  EXPECT_EQ(s.insertion_line_count, 1);
}

TEST(InsertionsDeathTest, Limits) {
  WithSounds();
  MemoryArchivePutText(Archive::Scene, "S.ICS", "[A] EFFECT NONE.SND 1 2 3 a.bm 1 2 3 4 5 6 7");
  EXPECT_EXIT((StdoutToStderr(), LoadInsertions("S.ICS")), testing::ExitedWithCode(1), "^No SOUND NONE.SND in INS file\n$");
  std::string lines = "[A]";
  for (int i = 0; i < 1000; ++i) lines += " x 0 0 0 0 0 0 0";
  MemoryArchivePutText(Archive::Scene, "L.ICS", lines);
  EXPECT_EXIT((StdoutToStderr(), LoadInsertions("L.ICS")), testing::ExitedWithCode(1), "^Too many lines in INS file\n$");
  std::string many;
  for (int i = 0; i < 60; ++i) many += " [I" + std::to_string(i) + "] x 0 0 0 0 0 0 0";
  MemoryArchivePutText(Archive::Scene, "M.ICS", many);
  EXPECT_EXIT((StdoutToStderr(), LoadInsertions("M.ICS")), testing::ExitedWithCode(1),
              "^Too many insertions in INS file\n$");
}

TEST(Films, PlainAndPositionedFilms) {
  WithSounds();
  MemoryArchivePutText(Archive::Scene, "SC001.FCM",
                       "INCLUDE OTHER.FCM\n"
                       "[walk] 3 f1 f2 EFFECT DOOR.SND 5 6 263 f3 EFFECT NOPE.SND 1 1 1\n"
                       "[POS] -4 p0 p1 10 20 p2 30 40");
  LoadFilms("SC001.FCM");
  const SceneTables& s = Scene();
  ASSERT_EQ(s.film_count, 2);
  EXPECT_STREQ(s.film[0].name, "WALK");
  EXPECT_EQ(s.film[0].frame_count, 3);
  EXPECT_EQ(s.film[0].step, 3);
  EXPECT_EQ(s.film_effect[0][0].frame, 2);
  EXPECT_EQ(s.film_effect[0][0].sound_index, 0);
  EXPECT_EQ(s.film_effect[0][0].value1, 5);
  EXPECT_EQ(s.film_effect[0][0].value2, 7);
  EXPECT_EQ(s.film_effect[0][1].frame, 3);
  EXPECT_EQ(s.film_effect[0][1].sound_index, -1);
  EXPECT_EQ(s.film_effect[0][2].frame, -1);
  const Film& pos = s.film[1];
  EXPECT_EQ(pos.positioned, 1);
  EXPECT_EQ(pos.step, 4);
  EXPECT_EQ(pos.first_frame, 3);
  EXPECT_EQ(pos.frame_count, 3);
  EXPECT_EQ(pos.index, 1);
  EXPECT_STREQ(s.film_frame[3].image, "P0");
  EXPECT_EQ(s.film_frame[3].x, 0);
  EXPECT_EQ(s.film_frame[5].y, 40);
  EXPECT_EQ(s.film_frame_count, 6);
  EXPECT_EQ(FindFilm("POS", 0), 1);
  EXPECT_EQ(FilmPlayerState().frame.current, 3);
  EXPECT_EQ(FilmPlayerState().frame.end, 6);
  EXPECT_EQ(FilmPlayerState().step, 4);
  EXPECT_EQ(FilmPlayerState().positioned, 1);
  FindFilm("anything", 1);
  EXPECT_EQ(FilmPlayerState().film, 2);
}

TEST(FilmsDeathTest, UnknownFilm) {
  WithSounds();
  LoadFilms("NONE.FCM");
  EXPECT_EXIT((StdoutToStderr(), FindFilm("X", 0)), testing::ExitedWithCode(1), "^No Film!!\n\n$");
}

}  // namespace
