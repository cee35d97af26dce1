// ANIMA and its companions, and the anima player's modes, stops and cues.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/sprite.h"
#include "script_fixture.h"
#include "sound_fixture.h"

using namespace script_test;

namespace {

using Animas = ScriptTest;

// Shared by every AnimaPlayer test and emptied in SetUp, so each test reads only the frames its
// own steps produced.
std::vector<int> drawn;  // frames the player drew, in order

// Each anima stands on an element of its own, and each of its frames is a
// picture of its own: what the player drew is read off the anima's sprite.
class AnimaPlayer : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    ClearSprites();
    drawn.clear();
  }
  void TearDown() override {
    ClearSprites();
    ScriptTest::TearDown();
  }
  // Gives the anima an element of its own whose 2 x 2 picture has pixel value 1, and gives frame f
  // a picture with value f + 1. Each frame then has its own buffer, and ShownFrame can tell frames
  // apart by address alone.
  static int AddAnima(const char* name, int frames, std::vector<std::vector<int16_t>> sequences = {}) {
    const int index = ScriptTest::AddAnima(name, frames, std::move(sequences));
    SceneTables& s = Scene();
    Anima& a = s.anima[static_cast<size_t>(index)];
    Element& e = s.element[static_cast<size_t>(s.element_count)];
    CopyText(e.name, name);
    e.image = RawPictureFile(2, 2, 1);
    // The anima takes the element index before the count is raised, so it points at the element
    // just filled in.
    a.element = s.element_count++;
    a.type = 16;
    a.frame0 = e.image.data();
    // Slot 0 of `frames` is left empty; frame 0 is reached through `frame0`, which is the
    // element's own picture.
    for (int f = 1; f < frames; ++f) a.frames[static_cast<size_t>(f)] = RawPictureFile(2, 2, static_cast<uint16_t>(f + 1));
    // The sprite starts with no picture, so ShownFrame gives -1 until the player first draws.
    a.sprite = static_cast<int16_t>(AddSprite(nullptr, 10, 16.0f, 0, 0, kCanvasRight, kCanvasBottom, 0));
    return index;
  }
  // The frame anima 0's sprite shows, -1 when none.
  static int ShownFrame() {
    // Matches the sprite's image pointer against `frame0` and each frame buffer. A frame whose
    // buffer was replaced after AddAnima would no longer be recognised.
    const Anima& a = Scene().anima[0];
    for (int i = 0; i < SpriteCount(); ++i) {
      const SpriteRecord* r = SpriteAt(i);
      if (r->id != a.sprite) continue;
      if (r->image == a.frame0) return 0;
      for (size_t f = 1; f < a.frames.size(); ++f)
        if (r->image == a.frames[f].data()) return static_cast<int>(f);
    }
    return -1;
  }
  // Steps the player as ScriptTest does, noting each new picture anima 0 shows.
  static void AnimaSteps(int n) {
    // Records a frame only when the shown picture changes to a known one, so steps spent waiting
    // out a delay or standing stopped add nothing. For example, with delay 2 over six steps,
    // DelayCountsGameTicks sees only 0, 1, 2.
    for (int i = 0; i < n; ++i) {
      const int before = ShownFrame();
      ScriptTest::AnimaSteps(1);
      const int after = ShownFrame();
      if (after != before && after >= 0) drawn.push_back(after);
    }
  }
  // Shorthand for the runtime state of anima `i`, which is separate from the scene's static Anima
  // table.
  static AnimaRun& R(int i = 0) { return Play().anima[static_cast<size_t>(i)]; }
};

TEST_F(AnimaPlayer, OnceForwardEndsAndWakesItsOwner) {
  AddAnima("DOOR", 3);
  Load("[M] ANIMA DOOR 0 1 1 - INC A");
  ActiveMacro("M");
  Frames(1);
  // Mode 1 plays once and holds its macro: the macro has one anima pending and is not ready until
  // the anima ends.
  EXPECT_EQ(Run("M").pending, 1);
  EXPECT_FALSE(Run("M").ready);
  Frames(3);
  EXPECT_EQ(Var("A"), 0);
  AnimaSteps(6);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(R().running);
  EXPECT_TRUE(Run("M").ready);
  EXPECT_EQ(Run("M").pending, 0);
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
}

TEST_F(AnimaPlayer, LoopWrapsBothWays) {
  AddAnima("DOOR", 3);
  Load("[M] ANIMA DOOR 0 0 2 x [N] ANIMA DOOR 1 0 2 x");
  ActiveMacro("M"), Frames(1);
  AnimaSteps(5);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 0, 1}));
  drawn.clear();
  ActiveMacro("N"), Frames(1);
  AnimaSteps(5);
  EXPECT_EQ(drawn, (std::vector<int>{2, 1, 0, 2, 1}));
  EXPECT_TRUE(R().running);
}

TEST_F(AnimaPlayer, SequenceOnceAndLoop) {
  // Sequence entries name frames counting from 1, so {2, 4, 6} shows frames 1, 3, 5.
  AddAnima("DOOR", 6, {{2, 4, 6}});
  Load("[M] ANIMA DOOR 0 0 3 0 - INC A [N] ANIMA DOOR 1 0 4 0 x");
  ActiveMacro("M"), Frames(1);
  AnimaSteps(4);
  EXPECT_EQ(drawn, (std::vector<int>{1, 3, 5}));
  EXPECT_FALSE(R().running);
  EXPECT_TRUE(Run("M").ready);
  drawn.clear();
  ActiveMacro("N"), Frames(1);
  AnimaSteps(4);
  // Frame 5 is already on the sprite when N starts backwards, so the first change is to 3, then 1,
  // then round to 5.
  EXPECT_EQ(drawn, (std::vector<int>{3, 1, 5}));  // backwards from 5, which stands already, and round
}

TEST_F(AnimaPlayer, DelayCountsGameTicks) {
  AddAnima("DOOR", 3);
  Load("[M] ANIMA DOOR 0 2 2 x");
  ActiveMacro("M"), Frames(1);
  AnimaSteps(6);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
}

TEST_F(AnimaPlayer, StopPositionThenContinue) {
  AddAnima("DOOR", 9, {{1, 2, 3, 4, 5, 6}});
  // Stopping at entry 3 of the sequence lets entries 1, 2, 3 play, which are frames 0, 1, 2.
  // Afterwards the stop position is reset to -1.
  Load("[M] STOPANIMAFRAME DOOR 3 ANIMA DOOR 0 0 4 0 x [N] CONTINUEANIMA DOOR");
  ActiveMacro("M"), Frames(2);
  AnimaSteps(6);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(R().running);
  EXPECT_EQ(R().stop_position, -1);
  ActiveMacro("N"), Frames(1);
  EXPECT_TRUE(R().running);
}

TEST_F(AnimaPlayer, StopAtNegativeEntryAndContinueRefused) {
  // The negative entry -3 stops the anima before it is shown, so only frames 0 and 1 are drawn.
  AddAnima("DOOR", 9, {{1, 2, -3, 4}});
  Load("[M] STOPANIMANEG DOOR ANIMA DOOR 0 0 4 0 x [N] CONTINUEANIMA DOOR");
  ActiveMacro("M"), Frames(2);
  AnimaSteps(6);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
  EXPECT_FALSE(R().running);
  ActiveMacro("N"), Frames(1);  // the flag was cleared at the stop: the anima goes on
  EXPECT_TRUE(R().running);
}

TEST_F(AnimaPlayer, StopAndContinueKeepTheState) {
  AddAnima("DOOR", 5);
  Load("[M] ANIMA DOOR 0 0 2 x [N] STOPANIMA DOOR [K] CONTINUEANIMA DOOR");
  ActiveMacro("M"), Frames(1);
  AnimaSteps(3);
  ActiveMacro("N"), Frames(1);
  AnimaSteps(3);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
  ActiveMacro("K"), Frames(1);
  AnimaSteps(2);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
}

// A cue plays with its frame, on canals 1 and 2 for channel 0, by the game's
// sound layer on the headless device.
TEST_F(AnimaPlayer, CuesPlayOnTheirFrame) {
  sound_fixture::StartHeadlessSound();
  sound_fixture::AddEffect("BELL.SND", 100);
  AddAnima("DOOR", 3);
  Load("[M] ANIMAEFFECT DOOR 0 1 BELL.SND 0 0 15 ANIMA DOOR 0 0 1 x");
  ActiveMacro("M"), Frames(2);
  AnimaSteps(1);
  EXPECT_TRUE(SoundLog().empty());  // frame 0 shown: the cue is on frame 1
  AnimaSteps(3);
  // Volume 15 sounds at 4 x 15 = 60, once on each canal of channel 0.
  EXPECT_EQ(sound_fixture::Played(), (std::vector<std::string>{"BELL.SND 1 60", "BELL.SND 2 60"}));
  sound_fixture::StopHeadlessSound();
}

TEST_F(AnimaPlayer, RestartReleasesTheFormerOwner) {
  AddAnima("DOOR", 3);
  Load("[M] ANIMA DOOR 0 0 1 - INC A [N] ANIMA DOOR 0 0 2 x");
  ActiveMacro("M"), Frames(1);
  ActiveMacro("N"), Frames(1);
  EXPECT_TRUE(Run("M").ready);
  EXPECT_EQ(Run("M").pending, 0);
  Frames(1);
  EXPECT_EQ(Var("A"), 1);
}

TEST_F(AnimaPlayer, RegisteredMacroStartsOnItsFrameOfAnFlxAnima) {
  AddAnima("FLXDOOR", 3);
  Scene().anima[0].flx = 1;
  // GO is registered for frame 2 of FLXDOOR. Two steps show frames 0 and 1; the third step shows
  // frame 2 and starts GO.
  Load("[M] ACTIVEMACROANIMA GO FLXDOOR 0 2 ANIMA FLXDOOR 0 0 2 x [GO] INC A");
  ActiveMacro("M"), Frames(2);
  AnimaSteps(2);
  EXPECT_FALSE(Run("GO").active);
  AnimaSteps(1);
  EXPECT_TRUE(Run("GO").active);
}

TEST_F(Animas, LineThatStartsNothingNeitherSuspendsNorCounts) {
  AddAnima("DOOR", 3, {{1, 2}});
  // Sequence 7 does not exist, anima NONE is unknown and mode 9 is not a mode. Each of these lines
  // is traced and goes on at once without adding to `pending`, so INC A still runs.
  Load("[M] ANIMA DOOR 0 0 3 7 - ANIMA NONE 0 0 1 - ANIMA DOOR 0 0 9 - INC A");
  ActiveMacro("M");
  Frames(4);
  EXPECT_EQ(Var("A"), 1);
  EXPECT_EQ(Run("M").pending, 0);
  EXPECT_TRUE(Traces("no sequence 7"));
  EXPECT_TRUE(Traces("mode 9"));
}

TEST_F(Animas, WaitCommands) {
  AddAnima("DOOR", 3);
  Load("[M] ANIMA DOOR 0 0 2 x WAITTOANIMAFRAME DOOR 2 INC A WAITWHILEANIMA DOOR INC B [N] WAITTOANIMAFRAME DOOR 7 INC C");
  ActiveMacro("M");
  Frames(4);
  EXPECT_EQ(Var("A"), 0);
  AnimaSteps(2);
  Frames(2);
  EXPECT_EQ(Var("A"), 1);
  // Clearing `running` directly ends the anima without a stop command, which releases
  // WAITWHILEANIMA.
  Play().anima[0].running = 0;
  Frames(2);
  EXPECT_EQ(Var("B"), 1);
  ActiveMacro("N");
  Frames(2);  // a stopped anima never reaches frame 7: no endless wait
  EXPECT_EQ(Var("C"), 1);
}

TEST_F(Animas, SetAndShowFrames) {
  AddAnima("DOOR", 6, {{3, -5}});
  // SHOWANIMAFRAME 9 names a frame past the six the anima has, so it is traced rather than shown.
  Load("[M] SHOWANIMAFRAME DOOR 4 SETANIMAFRAME DOOR 0 2 ANIMA DOOR 0 0 4 0 x SETANIMAFRAME DOOR 0 1 SHOWANIMAFRAME DOOR 9");
  ActiveMacro("M");
  Frames(2);
  EXPECT_EQ(Play().anima[0].frame, 2);
  Frames(2);
  EXPECT_EQ(Play().anima[0].frame, 4);
  EXPECT_EQ(Play().anima[0].position, 1);
  Frames(1);
  EXPECT_TRUE(Traces("no frame 9"));
}

}  // namespace
