/*
 * Tests loading a scene's element description (.CCG), the main sprites made from its elements, the
 * anima file (.ACI) and the area file (.ACE). The .CCG sections are [grafiki], [elementy],
 * [swiatlo], [perspektywa], [obszar_chodu] and [kolor_liter]. Files are put into the in-memory
 * scene archive, a loader fills the shared Scene() tables, and the tests read back fields, buffers
 * and reports; fatal cases run under EXPECT_EXIT. NewMainSprites needs LoadElements to have run
 * first, and the anima tests need elements and sprites, which SceneWithElements provides.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_test_util.h"

using namespace scene_test;

namespace {

// Each call replaces SC001.CCG, so it changes what the next LoadElements reads.
void Describe(const std::string& text) { MemoryArchivePutText(Archive::Scene, "SC001.CCG", text); }

// A "+" after the background name makes the scene wide, and the following number is the requested
// first scroll. Width 900 gives a maximum of 260 (900 - 640), 1200 gives 376, and 643 or 600 give
// 0. A request of 130 becomes 128, 500 is held to 376, and 3 becomes 0.
TEST(Elements, WideSceneScrollRules) {
  struct Case {
    uint16_t width;
    const char* scroll;
    int initial, max;
  } cases[] = {{900, "130", 128, 260}, {900, "500", 376, 260}, {1200, "3", 0, 376}, {643, "0", 0, 0}, {600, "0", 0, 0}};
  for (const Case& c : cases) {
    FreshScene();
    MemoryArchivePut(Archive::Scene, "BG.RAW", RawPictureFile(c.width, 1, 0x1111));
    Describe(std::string("[grafiki] BG.RAW+ ") + c.scroll);
    LoadElements("SC001.CCG");
    const SceneTables& s = Scene();
    EXPECT_EQ(s.wide, 1);
    EXPECT_EQ(s.canvas_width, 1016);
    EXPECT_EQ(s.initial_scroll, c.initial) << c.width << " " << c.scroll;
    EXPECT_EQ(s.max_scroll, c.max) << c.width;
    EXPECT_STREQ(s.background_name, "BG.RAW");
  }
}

TEST(Elements, NarrowSceneKeepsDefaults) {
  FreshScene();
  MemoryArchivePut(Archive::Scene, "BG.RAW", RawPictureFile(640, 2, 0x1111));
  Describe("[GRAFIKI] BG.RAW");
  LoadElements("SC001.CCG");
  EXPECT_EQ(Scene().wide, 0);
  EXPECT_EQ(Scene().canvas_width, 640);
  EXPECT_EQ(Scene().max_scroll, 376);
  // The background takes 4 bytes plus 640 x 2 pixels at 2 bytes each, 2564 bytes in all.
  EXPECT_EQ(Scene().background.size(), 4u + 640 * 2 * 2);
}

// A packed 8-bit picture of 2 x 2 pixels: the header and palette (260
// bytes), then its pixels 2, 4, 6, 8 stored plainly.
Bytes PackedPicture2x2() {
  Bytes pbm(260, 0);
  // Bytes 0 and 2 of the header give the picture's two sizes of 2.
  pbm[0] = 2, pbm[2] = 2;
  for (uint8_t b : {2, 4, 6, 8}) pbm.push_back(b);
  return pbm;
}

// An entry is a name, a type, x, y, a scale, one more number and eight corner values. FLX names in
// [grafiki] become placeholders with zeroed corners whose picture lies in s.placeholder[0]. Type 8
// is decoded, type -8 reads back as type 16 with converted set, and type 5 leaves no picture.
TEST(Elements, EntriesOfBothSections) {
  FreshScene();
  MemoryArchivePut(Archive::Scene, "BG.RAW", RawPictureFile(640, 1, 0x1111));
  MemoryArchivePut(Archive::Scene, "TREE.RAW", Bytes(7, 1));
  MemoryArchivePut(Archive::Scene, "LAMP.B8", PackedPicture2x2());
  MemoryArchivePut(Archive::Scene, "POT.B8", RawPictureFile(3, 3, 0x1111));
  Describe(
      "[Grafiki] BG.RAW\n"
      "tree.raw 16 10 20 1.0 2.0  0 0 10 0 10 10 0 10\n"
      "FLXFIRE 16 5 6 0.5 0  1 2 3 4 5 6 7 8\n"
      "LAMP.B8 8 1 2 0.5 0  0 0 1 0 1 1 0 1\n"
      "[swiatlo] 1 2 3 4\n"
      "[elementy]\n"
      "POT.B8 -8 3 4 1 0  0 0 1 0 1 1 0 1\n"
      "FLXNOT 16 0 0 1 0  1 1 1 1 1 1 1 1\n"
      "ODD 5 0 0 1 0  0 0 0 0 0 0 0 0\n"
      "[perspektywa] 9 100 400 2.5\n"
      "[obszar_chodu] 2  0 10 5 30 9 20   0 30 5 10 9 40\n"
      "[kolor_liter] 1 2 3 4 5 65535\n");
  LoadElements("SC001.CCG");
  const SceneTables& s = Scene();
  ASSERT_EQ(s.element_count, 6);
  const Element& tree = s.element[0];
  EXPECT_STREQ(tree.name, "TREE.RAW");
  EXPECT_EQ(tree.image.size(), 8u);  // 7 rounded down to even, plus 2
  EXPECT_EQ(tree.picture, tree.image.data());
  EXPECT_EQ(tree.x, 10);
  EXPECT_FLOAT_EQ(tree.scale, 1.0f);
  EXPECT_EQ(tree.corner[2].x, 10);
  const Element& fire = s.element[1];
  EXPECT_EQ(fire.placeholder, 1);
  EXPECT_EQ(fire.x, 5);
  EXPECT_FLOAT_EQ(fire.scale, 0.5f);
  for (const Point16& c : fire.corner) EXPECT_EQ(c.x + c.y, 0);
  EXPECT_EQ(fire.picture, s.placeholder[0].data());
  EXPECT_EQ(s.placeholder[0][0], 4);
  EXPECT_EQ(s.placeholder[0][2], 1);
  const Element& lamp = s.element[2];
  EXPECT_EQ(lamp.type, 8);
  // Expanded by the packed-picture decoder into its display form.
  ASSERT_EQ(lamp.image.size(), 4u + 268);
  EXPECT_EQ(lamp.image[260], 2);
  EXPECT_EQ(lamp.image[263], 8);
  EXPECT_EQ(lamp.converted, 0);
  const Element& pot = s.element[3];
  EXPECT_EQ(pot.type, 16);
  EXPECT_EQ(pot.converted, 1);
  EXPECT_EQ(pot.image.size(), 8u + 264);
  EXPECT_EQ(s.element[4].placeholder, 0);  // no FLX rule in [elementy]
  EXPECT_EQ(s.element[5].picture, nullptr);
  // [swiatlo] holds pairs, so its four numbers make 2 lights.
  EXPECT_EQ(s.light_count, 2);
  EXPECT_EQ(s.perspective.horizon, 100);
  EXPECT_EQ(s.perspective.reference, 400);
  EXPECT_FLOAT_EQ(s.perspective.factor, 2.5f);
  // Each walk triangle's top and bottom are its lowest and highest y: 10, 30, 20 give 10 and 30,
  // and 30, 10, 40 give 10 and 40.
  ASSERT_EQ(s.walk_count, 2);
  EXPECT_EQ(s.walk[0].top, 10);
  EXPECT_EQ(s.walk[0].bottom, 30);
  EXPECT_EQ(s.walk[1].top, 10);
  EXPECT_EQ(s.walk[1].bottom, 40);
  EXPECT_EQ(s.text_colour[5], 65535);
  EXPECT_THAT(Reports(), testing::Contains(testing::HasSubstr("picture FLXNOT is missing")));
}

// An entry cut off by the end of the data keeps the fields read so far (x = 1), and a bare name
// still makes an element.
TEST(Elements, EntryCutByTheEndOfTheData) {
  FreshScene();
  Describe("[grafiki] BG.RAW X.RAW 16 1");
  LoadElements("SC001.CCG");
  EXPECT_EQ(Scene().element_count, 1);
  EXPECT_EQ(Scene().element[0].x, 1);
  Describe("[grafiki] BG.RAW NAMEONLY");
  LoadElements("SC001.CCG");
  EXPECT_EQ(Scene().element_count, 1);
  EXPECT_STREQ(Scene().element[0].name, "NAMEONLY");
}

TEST(Elements, RefusesEntriesBeyondTheTable) {
  FreshScene();
  std::string text = "[grafiki] BG.RAW";
  // kMaxElements + 3 entries are written; the count stops at the limit and a report names E202,
  // one of the refused entries.
  for (int i = 0; i < kMaxElements + 3; ++i) text += " E" + std::to_string(i) + " 0 0 0 1 0 0 0 0 0 0 0 0 0";
  Describe(text);
  LoadElements("SC001.CCG");
  EXPECT_EQ(Scene().element_count, kMaxElements);
  EXPECT_THAT(Reports(), testing::Contains(testing::HasSubstr("E202 refused")));
}

TEST(Elements, MainSprites) {
  FreshScene();
  MemoryArchivePut(Archive::Scene, "A", Bytes(4, 0));
  MemoryArchivePut(Archive::Scene, "P.PBM", PackedPicture2x2());
  Describe("[grafiki] BG+ 0 A 16 0 0 0.5 0 0 0 0 0 0 0 0 0 ODD 3 0 0 0.5 0 0 0 0 0 0 0 0 0 "
           "FLXA 16 0 0 0.25 0 0 0 0 0 0 0 0 0 P.PBM 8 7 8 0.5 0 0 0 0 0 0 0 0 0");
  LoadElements("SC001.CCG");
  NewMainSprites();
  // Every element with a picture (not the one of an unknown type) is a hidden
  // sprite ordered by its index, type 16 unscaled, clipped to the wide canvas.
  ASSERT_EQ(SpriteCount(), 3);
  struct Want {
    int element, depth;
    float scale;
  } want[] = {{0, 0, 16.0f}, {2, 2, 16.0f}, {3, 3, 0.5f}};
  for (const Want& w : want) {
    const Element& e = Scene().element[static_cast<size_t>(w.element)];
    ASSERT_GE(e.main_sprite, 0) << w.element;
    EXPECT_EQ(e.current_sprite, e.main_sprite);
    const SpriteRecord* r = SpriteAt(FindSprite(e.main_sprite));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, w.depth);
    EXPECT_FLOAT_EQ(r->scale, w.scale);
    EXPECT_EQ(r->image, e.picture);
    EXPECT_EQ(r->visible, 0);
    EXPECT_EQ(r->clipX2, 1016);
    EXPECT_EQ(r->clipY2, 480);
  }
  // ODD has the unknown type 3, so it gets no sprite and its main_sprite stays -1.
  EXPECT_EQ(Scene().element[1].main_sprite, -1);
  // DelMainSprites removes every sprite and sets each element's main_sprite back to -1.
  DelMainSprites();
  EXPECT_EQ(SpriteCount(), 0);
  EXPECT_EQ(Scene().element[2].main_sprite, -1);
}

// An empty or absent .CCG ends the process with the length message. A file with no [grafiki]
// header, or with the header only as its last token, ends it with the section message.
TEST(ElementsDeathTest, EmptyFileAndMissingSection) {
  FreshScene();
  MemoryArchivePut(Archive::Scene, "SC001.CCG", {});
  EXPECT_EXIT((StdoutToStderr(), LoadElements("SC001.CCG")), testing::ExitedWithCode(1), "^Error dlugosci: SC001.CCG \n$");
  EXPECT_EXIT((StdoutToStderr(), LoadElements("SC009.CCG")), testing::ExitedWithCode(1), "^Error dlugosci: SC009.CCG \n$");
  Describe("[elementy] A 16 0 0");
  EXPECT_EXIT((StdoutToStderr(), LoadElements("SC001.CCG")), testing::ExitedWithCode(1),
              "^NO \\[graphisc\\] SECTION SC001.CCG\n$");
  Describe("A B [grafiki]");  // a header that is the last token is not found
  EXPECT_EXIT((StdoutToStderr(), LoadElements("SC001.CCG")), testing::ExitedWithCode(1), "NO \\[graphisc\\]");
}

// F1 (5 bytes) and F2 (6 bytes) serve as frame files. The entries follow the background BG, and
// main sprites are made so that the animas can use them.
void SceneWithElements(const char* entries) {
  FreshScene();
  MemoryArchivePut(Archive::Scene, "F1", Bytes(5, 2));
  MemoryArchivePut(Archive::Scene, "F2", Bytes(6, 3));
  Describe(std::string("[grafiki] BG ") + entries);
  LoadElements("SC001.CCG");
  NewMainSprites();
}

// Sections are matched to elements regardless of case ([door] gives DOOR). The element's picture
// is frame 0, followed by F1 and F2 with their offsets, and F1's 5 bytes become 6, like element
// pictures (even size plus 2). In the first REC, -5 is stored as 5 while -3 keeps its sign. SHAD
// sections go into the slots after the animas, and SHAD0 comes before SHAD2 although the file
// lists SHAD2 first.
TEST(Anima, SectionsSequencesAndShadows) {
  SceneWithElements("DOOR 3 0 0 1 0 0 0 0 0 0 0 0 0  LAMP 3 0 0 1 0 0 0 0 0 0 0 0 0  FLXFIRE 16 0 0 1 0 0 0 0 0 0 0 0 0");
  MemoryArchivePutText(Archive::Scene, "SC001.ACI",
                       "[door] 4 REC -5 1 -3 END REC 2 END F1 10 20 F2 -1 -2\n"
                       "[SHAD2] 1 2 3 4 5 6\n"
                       "[FLXFIRE] 2 F1 0 0\n"
                       "[SHAD0] 7 8\n");
  LoadAnima("SC001.ACI");
  const SceneTables& s = Scene();
  ASSERT_EQ(s.anima_count, 2);
  const Anima& door = s.anima[0];
  EXPECT_STREQ(door.name, "DOOR");
  EXPECT_EQ(door.element, 0);
  EXPECT_EQ(door.frame_count, 3);
  EXPECT_EQ(door.frame0, s.element[0].picture);
  EXPECT_EQ(door.frames[1].size(), 6u);
  EXPECT_EQ(door.offset[2].x, -1);
  EXPECT_EQ(door.buffered, 4);
  EXPECT_EQ(door.frame_buffer.size(), 802u);
  EXPECT_EQ(door.sequence_count, 2);
  EXPECT_EQ(door.sequence_length[0], 3);
  EXPECT_EQ(door.sequence[0][0], 5);
  EXPECT_EQ(door.sequence[0][2], -3);
  EXPECT_EQ(door.sequence[1][0], 2);
  EXPECT_EQ(door.state, 3);
  EXPECT_EQ(door.event_slot, -1);
  EXPECT_EQ(door.flx, 0);
  EXPECT_EQ(s.element[0].has_anima, 1);
  EXPECT_EQ(s.element[1].has_anima, 0);
  EXPECT_EQ(s.anima[1].flx, 1);
  EXPECT_EQ(s.anima[1].element, 2);
  ASSERT_EQ(s.shadow_count, 2);
  EXPECT_STREQ(s.anima[2].name, "SHAD0");
  EXPECT_EQ(s.anima[2].frame_count, 1);
  EXPECT_STREQ(s.anima[3].name, "SHAD2");
  EXPECT_EQ(s.anima[3].frame_count, 3);
  EXPECT_EQ(s.anima[3].offset[2].y, 6);
  // IdShadow finds only shadow slots and IdAnima only anima slots.
  EXPECT_EQ(IdShadow("SHAD2"), 3);
  EXPECT_EQ(IdShadow("DOOR"), -1);
  EXPECT_EQ(IdAnima("SHAD2"), -1);
  // Loading a missing file resets both the anima and the shadow counts to 0.
  LoadAnima("SC001.NOPE");
  EXPECT_EQ(Scene().anima_count, 0);
  EXPECT_EQ(Scene().shadow_count, 0);
}

TEST(AnimaDeathTest, SequenceTooLong) {
  SceneWithElements("DOOR 3 0 0 1 0 0 0 0 0 0 0 0 0");
  std::string values;
  for (int i = 0; i < 299; ++i) values += " 1";
  MemoryArchivePutText(Archive::Scene, "OK.ACI", "[DOOR] 1 REC" + values + " END");
  LoadAnima("OK.ACI");
  EXPECT_EQ(Scene().anima[0].sequence_length[0], 299);
  MemoryArchivePutText(Archive::Scene, "BAD.ACI", "[DOOR] 1 REC 1 END REC" + values + " 1 END");
  // A REC of 299 values fits; the second REC with 300 values ends the process, and the message
  // names that REC's index, 1.
  EXPECT_EXIT((StdoutToStderr(), LoadAnima("BAD.ACI")), testing::ExitedWithCode(1), "^Too many positions in 1 REC section\n$");
}

// The leading 3 is the number of areas. The repeated DOOR gets occurrence 1 and holds two
// triangles, and LEWO, a name in the arrow list, is recorded as arrow index 1.
TEST(Areas, OccurrencesAndArrows) {
  FreshScene();
  MemoryArchivePutText(Archive::Scene, "SC001.ACE",
                       "3 [DOOR] 1 0 0 10 0 5 5  [LEWO] 0  [DOOR] 2 1 1 2 2 3 3 4 4 5 5 6 6");
  LoadAreas("SC001.ACE");
  const SceneTables& s = Scene();
  EXPECT_EQ(s.last_area, 2);
  EXPECT_EQ(s.area[0].occurrence, 0);
  EXPECT_EQ(s.area[1].occurrence, 0);
  EXPECT_EQ(s.area[2].occurrence, 1);
  EXPECT_EQ(s.area[2].triangle_count, 2);
  EXPECT_EQ(s.area[2].triangle[1][2].y, 6);
  ASSERT_EQ(s.arrow_count, 1);
  EXPECT_EQ(s.arrow[0], 1);
  LoadAreas("SC001.NONE");
  EXPECT_EQ(Scene().last_area, -1);
}

TEST(Areas, ArrowNames) {
  // Arrow names must match exactly in upper case; a suffix or lower case is not accepted.
  for (const char* name : {"LEWO", "PRAWO", "DOL", "TO_IN", "UP", "TO_OUT", ""}) EXPECT_TRUE(IsArrowName(name)) << name;
  for (const char* name : {"lewo", "DOOR", "LEWO2"}) EXPECT_FALSE(IsArrowName(name)) << name;
}

}  // namespace
