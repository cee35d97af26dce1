// The question menu: rows ordered by width, hidden answers left out,
// pressing and releasing on one row chooses it, IFANSWER follows the choice.
#include "talk_fixture.h"

using namespace talk_test;

namespace {

class Menu : public TalkTest {
 public:
  void SetUp() override {
    TalkTest::SetUp();
    AddDialogue(500, {"bbbbbbbbbbbb", "aaaaaaaa", "cccccccccccccccccccc"});
    Load("[D] DIALOG Q 500 IFANSWER 500 0 LET A 7 ENDIF IFANSWER 500 1 LET A 8 ENDIF");
    ActiveMacro("D");
  }
  // Puts the pointer on row k (the button as given) and runs the frame's dialogue step.
  static void PointAt(int k, bool down) {
    const MenuRow& row = TalkState().row[k];
    PointerAt(row.x + 1, row.y + 1);
    HoldLeft(down);
    DialogueFrame();
  }
};

TEST_F(Menu, RowsAreOrderedByWidthAtTheBottom) {
  Frames(1);
  const TalkStateData& t = TalkState();
  ASSERT_EQ(t.row_count, 3);
  EXPECT_STREQ(t.row[0].text, "aaaaaaaa");
  EXPECT_STREQ(t.row[1].text, "bbbbbbbbbbbb");
  EXPECT_STREQ(t.row[2].text, "cccccccccccccccccccc");
  EXPECT_EQ(t.row[0].width, 84);
  EXPECT_EQ(t.row[0].x, kMenuX);
  EXPECT_EQ(t.row[0].y, kMenuBottom - 3 * kMenuRowHeight);
  EXPECT_EQ(t.row[2].y, t.row[0].y + 2 * kMenuRowPitch);
  EXPECT_EQ(Run("D").ready, 0);  // DIALOG suspends without a mark
}

TEST_F(Menu, HiddenAnswersAreLeftOut) {
  Load("[S] SETDIALOG 500 1 0 [D] DIALOG Q 500");
  ActiveMacro("S");
  Frames(1);
  ActiveMacro("D");
  Frames(1);
  EXPECT_EQ(TalkState().row_count, 2);
  EXPECT_EQ(MaxDialogLen(0, 3), 200);
}

TEST_F(Menu, DraggingToAnotherRowChoosesNothing) {
  Frames(1);
  PointAt(0, true);
  EXPECT_EQ(TalkState().selected, 0);
  PointAt(1, true);
  EXPECT_EQ(TalkState().selected, kNoRow);
  PointAt(1, false);
  EXPECT_TRUE(TalkState().menu_open);
  EXPECT_EQ(LastAnswer(0), -1);
}

TEST_F(Menu, ChoiceIsSpokenThenTheScriptFollowsIt) {
  Frames(1);
  PointAt(0, true);   // "aaaaaaaa" is answer 1
  PointAt(0, false);
  EXPECT_FALSE(TalkState().menu_open);
  EXPECT_EQ(TalkState().row_count, 0);
  EXPECT_EQ(LastAnswer(0), 1);
  EXPECT_TRUE(TalkState().talking);  // the hero says his line first
  EXPECT_EQ(Run("D").ready, 0);
  TicksUntilSilent(1000);
  Frames(8);
  EXPECT_EQ(Var("A"), 8);
}

}  // namespace
