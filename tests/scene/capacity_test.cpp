// Entries beyond a table's capacity are refused or cut with a message naming
// the file, and the tables never grow past their limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "scene_test_util.h"

using namespace scene_test;

namespace {

std::string Times(int n, const std::function<std::string(int)>& item) {
  std::string out;
  for (int i = 0; i < n; ++i) out += item(i) + "\n";
  return out;
}

struct Case {
  const char* file;
  std::function<std::string()> text;
  std::function<void(const std::string&)> load;
  std::function<int()> count;
  int limit;
  const char* message;
};

// Every entry's text holds more items than its table can take: 300 walk triangles, 40 light pairs,
// 100 areas, 20 persons, 20 faces, 110 sounds, 25 films, 25 effects in one film and 17 REC blocks.
// Each parser must fill exactly up to its limit and leave a report.
TEST(Capacity, RefusedOrCutWithTheFileNamed) {
  auto n = [](int i) { return std::to_string(i); };
  // The last two cases have no plain counter to read. The effects case yields the limit only when
  // film 0's last effect slot holds a frame of 0 or more. The REC case yields the limit only when
  // sequence_count ends above kMaxSequences after the 17 blocks.
  const Case cases[] = {
      {"W.CCG", [&] { return "[grafiki] BG [obszar_chodu] 300 " + Times(300, [](int) { return "0 0 1 1 2 2"; }); },
       [](const std::string& f) { scene_internal::ParseElements(Scene(), SceneText(f), "W.CCG"); },
       [] { return int(Scene().walk_count); }, kMaxWalkTriangles, "300 walk triangles"},
      {"L.CCG", [&] { return "[grafiki] BG [swiatlo] " + Times(40, [](int) { return "1 2"; }); },
       [](const std::string& f) { scene_internal::ParseElements(Scene(), SceneText(f), "L.CCG"); },
       [] { return int(Scene().light_count); }, kMaxLights, "light points"},
      {"A.ACE", [&] { return "100 " + Times(100, [&](int i) { return "[A" + n(i) + "] 0"; }); },
       [](const std::string& f) { scene_internal::ParseAreas(Scene(), SceneText(f), "A.ACE"); },
       [] { return Scene().last_area + 1; }, kMaxAreas, "100 areas"},
      {"P.PCS", [&] { return Times(20, [&](int i) { return "[P" + n(i) + "] 1 0 0 1 0"; }); },
       [](const std::string& f) { scene_internal::ParsePersons(Scene(), SceneText(f), "P.PCS"); },
       [] { return int(Scene().person_count); }, kMaxPersons, "more than 17 persons"},
      {"F.FCC", [&] { return Times(20, [&](int i) { return "[F" + n(i) + "] a 0 0 b c d 0 0 e f g h i"; }); },
       [](const std::string& f) { scene_internal::ParseFaces(Scene(), SceneText(f), "F.FCC"); },
       [] { return int(Scene().face_count); }, kMaxFaces, "more than 16 faces"},
      {"S.SSD", [&] { return Times(110, [&](int i) { return "S" + n(i) + ".SND"; }); },
       [](const std::string& f) { scene_internal::ParseSounds(Scene(), SceneText(f), "S.SSD"); },
       [] { return int(Scene().sound_count); }, kMaxSounds, "more than 100 sounds"},
      {"M.FCM", [&] { return Times(25, [&](int i) { return "[M" + n(i) + "] 1 a b"; }); },
       [](const std::string& f) { scene_internal::ParseFilms(Scene(), SceneText(f), "M.FCM"); },
       [] { return int(Scene().film_count); }, kMaxFilms, "more than 20 films"},
      {"E.FCM", [&] { return "[M] 1 " + Times(25, [](int) { return "EFFECT X 1 2 3 f"; }); },
       [](const std::string& f) { scene_internal::ParseFilms(Scene(), SceneText(f), "E.FCM"); },
       [] { return int(Scene().film_effect[0][kMaxFilmEffects - 1].frame >= 0) * kMaxFilmEffects; },
       kMaxFilmEffects, "more than 20 effects"},
      {"R.ACI", [&] { return "[DOOR] 1 " + Times(17, [](int) { return "REC 1 END"; }); },
       [](const std::string& f) {
         // The anima parser attaches a section to an element of the same name, so a DOOR element
         // must exist before parsing.
         CopyText(Scene().element[0].name, "DOOR"), Scene().element_count = 1;
         scene_internal::ParseAnima(Scene(), SceneText(f), "R.ACI");
       },
       [] { return int(Scene().anima[0].sequence_count > kMaxSequences ? kMaxSequences : 0); }, kMaxSequences,
       "more than 15 REC sequences"},
  };
  // FreshScene runs before each case so counts and reports from the previous case do not carry
  // over.
  for (const Case& c : cases) {
    FreshScene();
    c.load(c.text());
    EXPECT_EQ(c.count(), c.limit) << c.file;
    // The report must start with "loud " followed by the file name and must contain the case's
    // fragment. Other report lines are ignored because Contains needs only one match.
    EXPECT_THAT(Reports(), testing::Contains(testing::AllOf(testing::StartsWith(std::string("loud ") + c.file),
                                                            testing::HasSubstr(c.message))))
        << c.file;
  }
}

// One person with a block of 20 frame entries and then a second block headed 8. The test expects
// frames_per_direction held to kMaxFramesPerDirection, with one report for the refused direction
// and one for the frame count.
TEST(Capacity, PersonFramesAndDirections) {
  FreshScene();
  std::string frames = Times(20, [](int) { return "X 1 2 3"; });
  scene_internal::ParsePersons(Scene(), SceneText("[P] 1 20 0 1 0 0 " + frames + " 8 " + frames), "P.PCS");
  EXPECT_EQ(Scene().person[0].frames_per_direction, kMaxFramesPerDirection);
  EXPECT_THAT(Reports(), testing::Contains(testing::HasSubstr("direction 8 refused")));
  EXPECT_THAT(Reports(), testing::Contains(testing::HasSubstr("20 frames per direction")));
}

// An 80-character sound name goes into a field of kTalkSoundSize bytes. The stored string keeps
// kTalkSoundSize - 1 characters, one short of the field size, and a "was cut" report is made.
TEST(Capacity, OverlongTokensAreCut) {
  FreshScene();
  std::string name(80, 'N');
  scene_internal::ParseTalks(Scene(), SceneText("1 text 0 " + name), "T.DCN");
  EXPECT_EQ(std::string(Scene().talk[0].sound).size(), size_t(kTalkSoundSize - 1));
  EXPECT_THAT(Reports(), testing::Contains(testing::HasSubstr("was cut")));
}

}  // namespace
