// Talks and faces: timing on the talk clock, the mouth and blink sequence,
// speech channels, waking, the empty-text fault, the stock remark.
#include "talk_fixture.h"

using namespace talk_test;

namespace {

// Each picture has its own colour, so one pixel read tells which was drawn: mouth picture m
// appears as kMouthColour + m, eye picture e as kEyeColour + e.
constexpr uint16_t kFaceColour = 0x1111, kMouthColour = 0x0100, kEyeColour = 0x0200;
constexpr int kMouthX = 10, kMouthY = 20, kEyeX = 40, kEyeY = 10;

// Face 2: a 100 x 100 face, 4 x 4 mouths and eyes of distinct colours.
int AddFace() {
  // Slot 2 is overwritten and face_count is set to 3 so that index 2 is in range; the returned 2
  // is what ShowFaceP takes.
  SceneTables& s = Scene();
  Face& f = s.face[2];
  f = Face{};
  std::strcpy(f.name, "TEST");
  f.face = RawPictureFile(100, 100, kFaceColour);
  f.mouth = {kMouthX, kMouthY};
  f.eyes = {kEyeX, kEyeY};
  for (int m = 0; m < kFaceMouths; ++m) f.mouth_image[static_cast<size_t>(m)] = RawPictureFile(4, 4, static_cast<uint16_t>(kMouthColour + m));
  for (int e = 0; e < kFaceEyes; ++e) f.eye[static_cast<size_t>(e)] = RawPictureFile(4, 4, static_cast<uint16_t>(kEyeColour + e));
  s.face_count = 3;
  return 2;
}

// Skips the image's two leading words, then reads rows of kPanelSize pixels; x and y already
// include kPanelBorder.
uint16_t PanelPixel(int side, int x, int y) {
  const std::vector<uint16_t>& img = TalkState().panel[side].image;
  return img[2 + static_cast<size_t>(y) * kPanelSize + static_cast<size_t>(x)];
}

// A rate factor for StartTalk and the game ticks the talk should take until it falls silent.
struct TimingCase {
  RateFactor factor;
  int ticks;
};

class TalkTiming : public TalkTest, public testing::WithParamInterface<TimingCase> {};

// "ma" gives a record of 15 steps; a 2-second speech spreads them at
// 2 / (15 x 0.014) game ticks (0.013 for the random forms).
TEST_P(TalkTiming, StepsSpreadOverTheSpeechLength) {
  // The talk's sound "D001" resolves to D001.SND, whose packed block AddSpeech stores as
  // "D001.SNDS22".
  AddSpeech("D001.SND", 2000);
  int talk = AddTalk(1, "ma", "D001");
  ShowFaceP(AddFace(), 'R', 0);
  StartTalk(talk, 2, -11, GetParam().factor, -1);
  EXPECT_EQ(LipSyncRecord().length, 15);
  EXPECT_FLOAT_EQ(TalkLength(), 2.0f);  // the speech's own length, not rounded to milliseconds
  EXPECT_EQ(SndIsPlaying(2), 1);
  EXPECT_EQ(TicksUntilSilent(1000), GetParam().ticks);
  // The single played entry is the speech on channel 2 at volume 127.
  EXPECT_EQ(sound_fixture::Played(), (std::vector<std::string>{"D001.SND 2 127"}));  // volume 64
  EXPECT_EQ(SndIsPlaying(2), 0);  // the talk's end stopped its speech
  EXPECT_FALSE(TextShown());
}

// 2 / (15 × 0.014) ≈ 9.52 ticks a step, so 15 steps take ≈ 142.9, which gives 143; 2 / (15 ×
// 0.013) ≈ 10.26 a step gives ≈ 153.8, which gives 154.
INSTANTIATE_TEST_SUITE_P(Talk, TalkTiming,
                         testing::Values(TimingCase{RateFactor::kTalk, 143}, TimingCase{RateFactor::kRandom, 154}));

TEST_F(TalkTest, MouthFollowsTheRecordAndEyesBlinkInSequence) {
  AddSpeech("D002.SND", 1000);
  int talk = AddTalk(1, "ma io ma", "D002");
  ShowFaceP(AddFace(), 'R', 0);
  StartTalk(talk, 2, -11, RateFactor::kTalk, -1);
  const LipSync record = LipSyncRecord();
  // Eye pictures for the first five steps; later steps draw no eye.
  const int blink[] = {0, 1, 2, 1, 0};
  int mx = kMouthX + kPanelBorder, my = kMouthY + kPanelBorder;
  int ex = kEyeX + kPanelBorder, ey = kEyeY + kPanelBorder;
  for (int pos = 0; pos < record.length; ++pos) {
    ASSERT_TRUE(TalkState().talking) << pos;
    // Each call draws one step, so the reads below see step pos.
    LetTalkingP();
    // The record's shape, taken modulo 5, picks which mouth picture is drawn at that step.
    EXPECT_EQ(PanelPixel(1, mx, my), kMouthColour + record.shape[static_cast<size_t>(pos)] % 5) << pos;
    uint16_t eye = PanelPixel(1, ex, ey);
    if (pos < 5) EXPECT_EQ(eye, kEyeColour + blink[pos]) << pos;
    else EXPECT_EQ(eye, 0) << pos;  // no blink: the panel is clear there
  }
  EXPECT_FALSE(TalkState().talking);
  EXPECT_EQ(PanelPixel(1, 129, 129), kFaceColour);  // the face's bottom-right corner at (130, 130)
}

TEST_F(TalkTest, LeftPanelMirrorsItsPictures) {
  ShowFaceP(AddFace(), 'L', 0);
  int talk = AddTalk(1, "ma");
  StartTalk(talk, 1, -10, RateFactor::kTalk, -1);
  LetTalkingP();
  // The face sits at (2, 30); the mouth at 130 - 4 - 10 = 116.
  EXPECT_EQ(PanelPixel(0, 2, 30), kFaceColour);
  // 31 is still inside the mirrored face's span.
  EXPECT_EQ(PanelPixel(0, 1 + 30, 30), kFaceColour);
  // Only the high byte is compared, so any of the mouth pictures matches.
  EXPECT_EQ(PanelPixel(0, 116, kMouthY + kPanelBorder) & 0xFF00, kMouthColour);
}

TEST_F(TalkTest, EmptyTextStillEnds) {
  int talk = AddTalk(1, "");
  StartTalk(talk, 1, -12, RateFactor::kTalk, 0);
  // Even an empty text gets at least one step, so the talk can still run out.
  EXPECT_GE(LipSyncRecord().length, 1);
  EXPECT_LE(TicksUntilSilent(100), 2);
  EXPECT_FALSE(TextShown());
}

// ShowFaceP is never called here, so no panel holds a face.
TEST_F(TalkTest, SideWithoutAFaceEndsTheTalkAtOnce) {
  int talk = AddTalk(1, "a long text with many steps");
  StartTalk(talk, 1, -10, RateFactor::kTalk, -1);
  LetTalkingP();
  EXPECT_FALSE(TalkState().talking);
}

// The latch: HoldLeft sets the held button without a click event, while ClickLeft posts a
// MouseDown and applies it through UpdateInputDevices.
TEST_F(TalkTest, ClickSkipsTheLineWhenTheLatchIsSet) {
  ShowFaceP(AddFace(), 'R', 0);
  int talk = AddTalk(1, "a long text with many steps");
  StartTalk(talk, 2, -11, RateFactor::kTalk, -1);
  HoldLeft(true);
  LetTalkingP();
  EXPECT_TRUE(TalkState().talking);  // held without a fresh click: the talk goes on
  ClickLeft();
  LetTalkingP();
  EXPECT_FALSE(TalkState().talking);
}

// The "-" mark holds macro A at its talk (ready 0); B's talk sets A ready again, and A's LET runs
// on the next frame.
TEST_F(TalkTest, TalkSuspendsOnTheMarkAndASecondTalkWakesIt) {
  AddTalk(1, "first");
  AddTalk(2, "second");
  Load("[A] TALK POS 1 1 - LET A 5 [B] TALK POS 2 1 +");
  ActiveMacro("A");
  Frames(1);
  EXPECT_EQ(Run("A").ready, 0);
  ActiveMacro("B");
  Frames(1);
  EXPECT_EQ(Run("A").ready, 1);
  Frames(1);
  EXPECT_EQ(Var("A"), 5);
}

TEST_F(TalkTest, TalkWithoutTheMarkRunsOn) {
  AddTalk(1, "first");
  Load("[A] TALK POS 1 1 + LET A 5");
  ActiveMacro("A");
  Frames(2);
  EXPECT_EQ(Var("A"), 5);
  EXPECT_TRUE(TextShown());
}

// The talk runs to its end on the talk clock, and the following frame lets the waiting macro go
// on.
TEST_F(TalkTest, AwaitedTalkWakesItsMacroWhenItEnds) {
  AddTalk(1, "ab");
  Load("[A] TALK POS 1 1 - LET A 5");
  ActiveMacro("A");
  Frames(1);
  TicksUntilSilent(1000);
  Frames(1);
  EXPECT_EQ(Var("A"), 5);
}

// The sounds list repeats N010 in fourth place, since the remarks come round in turns of three.
// ResetGameSound empties the log, so Played()[0] is this turn's speech.
TEST_F(TalkTest, StockRemarksTakeTurnsAndHideTheHeroPanel) {
  HeroFaces()[0].face = RawPictureFile(50, 50, kFaceColour);
  const char* sounds[] = {"N010.SND", "N020.SND", "N030.SND", "N010.SND"};
  for (const char* sound : sounds) AddSpeech(sound, 1000);
  for (const char* sound : sounds) {
    ResetGameSound();
    PointerAt(500, 0);  // right half: the left panel
    SayStockRemark();
    ASSERT_FALSE(SoundLog().empty());
    EXPECT_EQ(sound_fixture::Played()[0], std::string(sound) + " 1 127");  // volume 164: 64 from either archive
    EXPECT_EQ(TalkState().panel[0].face, 0);
    TicksUntilSilent(2000);
    EXPECT_EQ(TalkState().panel[0].face, -1);  // hidden when the remark ended
  }
}

TEST_F(TalkTest, StockRemarksSpeakTheSessionsLanguage) {
  HeroFaces()[0].face = RawPictureFile(50, 50, kFaceColour);
  const char* german[kRemarks] = {"So wird das wohl nichts.", "Damit kann man sicherlich etwas gescheiteres anstellen.",
                                  "Keine gute Idee."};
  const int16_t widths[kRemarks] = {220, 275, 150};
  SetStockRemarks(german, widths);
  // Restarts the turns so that remark k is the one spoken at step k.
  ResetStockRemark();
  for (int k = 0; k < kRemarks; ++k) {
    PointerAt(500, 0);
    SayStockRemark();
    EXPECT_STREQ(TalkState().text, german[k]);
    ASSERT_GE(TalkState().text_image.size(), 2u);
    // The first word of the text box image holds its width.
    EXPECT_EQ(TalkState().text_image[0], widths[k]);  // the box of that language's width
    TicksUntilSilent(2000);
  }
  const char* english[kRemarks] = {"That won't amount to anythin'.", "A guy could do somethin' good with that.", "Bad idea."};
  const int16_t english_widths[kRemarks] = {280, 275, 80};
  SetStockRemarks(english, english_widths);
}

// HIDEFACEAT waits while the talk runs: after one frame the face is still shown, and it is hidden
// only once the talk falls silent.
TEST_F(TalkTest, HideFaceAtWaitsForTheTalkToEnd) {
  ShowFaceP(AddFace(), 'R', 0);
  int talk = AddTalk(1, "abc");
  StartTalk(talk, 2, -11, RateFactor::kTalk, -1);
  Load("[A] HIDEFACEAT R");
  ActiveMacro("A");
  Frames(1);
  EXPECT_EQ(TalkState().panel[1].face, 2);
  TicksUntilSilent(1000);
  EXPECT_EQ(TalkState().panel[1].face, -1);
}

// SpeechFileName adds ".SND" to a bare name and keeps a name that already has it; an empty name or
// "-" gives an empty name, which means no speech.
TEST_F(TalkTest, SpeechFileNames) {
  EXPECT_EQ(SpeechFileName("D001"), "D001.SND");
  EXPECT_EQ(SpeechFileName("N010.SND"), "N010.SND");
  EXPECT_EQ(SpeechFileName(""), "");
  EXPECT_EQ(SpeechFileName("-"), "");
}

}  // namespace
