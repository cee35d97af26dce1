// The checked helpers the command files share (also used by the hero,
// dialogue and inventory commands).
#include <gtest/gtest.h>

#include "game/script/commands.h"
#include "script_fixture.h"

using namespace script_test;
using namespace actors_internal;

namespace {

class Helpers : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Load("[INIT] INC A [M] INC A");
  }
  // Builds the context of macro `macro` from the interpreter's run state and the scene's line
  // table; after SetUp, macro 0 is INIT and macro 1 is M.
  LineContext Line(int macro) {
    return {static_cast<int16_t>(macro), Interp().run[static_cast<size_t>(macro)], Scene().line[static_cast<size_t>(macro)],
            static_cast<int16_t>(macro)};
  }
};

// Valid numbers are 0 up to person_count - 1 plus kHeroPerson; any other number fails and leaves a
// trace.
TEST_F(Helpers, PersonNumbersIncludeTheHero) {
  Scene().person_count = 2;
  LineContext c = Line(1);
  EXPECT_TRUE(PersonOk(c, 0));
  EXPECT_TRUE(PersonOk(c, 1));
  EXPECT_TRUE(PersonOk(c, kHeroPerson));
  EXPECT_FALSE(PersonOk(c, 2));
  EXPECT_FALSE(PersonOk(c, -1));
  EXPECT_TRUE(Traces("person 2 is not in the scene"));
}

TEST_F(Helpers, RandomTalkIndexStaysInsideItsGroup) {
  LineContext c = Line(1);
  EXPECT_EQ(RandomTalkIndex(c, 0), -1);
  EXPECT_EQ(RandomTalkIndex(c, -3), -1);
  // A count of 0 or less gives -1; 40000 checks counts above the 16-bit range.
  for (int count : {1, 2, 3, 7, 32767, 40000})
    for (int i = 0; i < 200; ++i) {
      int index = RandomTalkIndex(c, count);
      ASSERT_GE(index, 0);
      ASSERT_LT(index, count);
    }
}

TEST_F(Helpers, HeroCommandsAreSkippedOnlyInTheInitOfARestoredGame) {
  EXPECT_FALSE(InInitOfRestoredGame(Line(0)));
  ScriptSession().restored_game = 1;
  EXPECT_TRUE(InInitOfRestoredGame(Line(0)));
  // Only macro 0, the INIT, is skipped, and only when restored_game is set.
  EXPECT_FALSE(InInitOfRestoredGame(Line(1)));
}

}  // namespace
