// Sound played by scripts through the real frame loop: effects, their waits,
// music and its fade, a talk's speech and the cues of films, on the headless
// sound device pulled by the virtual clock, judged by the sound log of the
// state dump (times in milliseconds of the run).
#include <cmath>
#include <optional>

#include "frames_fixture.h"
#include "game/sound/sound_game.h"
#include "platform/options.h"
#include "platform/sound.h"
#include "platform/sound_device.h"
#include "toolkit/packsound_encode.h"

namespace {

using frames_test::Played;
using frames_test::Scrambled;
using frames_test::ScriptFrames;

// `ms` milliseconds of a tone at 22050 Hz (mono) or interleaved stereo.
std::vector<int16_t> Tone(int ms, int channels = 1) {
  std::vector<int16_t> s(static_cast<size_t>(ms) * kSampleRate / 1000 * channels);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i / channels) * 0.05));
  return s;
}

// One entry of the dump's sound log.
struct Logged {
  uint64_t time_ms;
  int channel;
  std::string name;
  int volume;
};

std::vector<Logged> SoundLogOf(const Played& run) {
  std::vector<Logged> out;
  for (const nlohmann::json& e : run.dump["sound_log"])
    out.push_back({e["time_ms"].get<uint64_t>(), e["channel"].get<int>(), e["name"].get<std::string>(), e["volume"].get<int>()});
  return out;
}

std::vector<std::string> Names(const std::vector<Logged>& log) {
  std::vector<std::string> out;
  for (const Logged& e : log) out.push_back(e.name + " " + std::to_string(e.channel) + " " + std::to_string(e.volume));
  return out;
}

// The scene's sounds: KNOCK.SND lasts 200 ms, BELL.SND loops; the talk 10
// speaks LINE. ("LINE.S22"); film F cues KNOCK.SND with its first frame and
// BELL.SND with its second. Every volume of the options at 64: a channel
// sounds at four times the volume a script asks for (at most 127).
class SoundFrames : public ScriptFrames {
 protected:
  void SetUp() override {
    ScriptFrames::SetUp();
    ASSERT_EQ(SndInit(MakeHeadlessSoundDevice(), kDeviceRate), 0);  // pulled by the virtual clock
    music_ = true;  // as the program sets it with a sound device on
    Options().effects_volume = Options().talk_volume = Options().music_volume = kMaxEffectVolume;
    ApplySoundOptions();
    const Bytes frame = RawPictureFile(20, 10, 0x5555);
    scene_files_ = {{"BELL.PSD", PackSound(kPackAdpcmMono, Tone(100), 0)},
                    {"KNOCK.PSD", PackSound(kPackAdpcmMono, Tone(200), std::nullopt)},
                    {"SC009.SSD", Scrambled("KNOCK.SND BELL.SND\n")},
                    {"SC009.DCN", Scrambled("10 Hello,_friend. 1 LINE.\n")},
                    {"SC009.FCM", Scrambled("[F] 2 EFFECT KNOCK.SND 0 0 20 A.BM EFFECT BELL.SND 3 0 10 B.BM\n")},
                    {"A.BM", frame},
                    {"B.BM", frame}};
  }
  void TearDown() override {
    SndStop();
    Options() = DefaultOptions();
    ScriptFrames::TearDown();
  }
  // A music track of `ms` milliseconds in the installation's music folder.
  void AddMusic(const char* name, int ms) {
    session_test::WriteAll(root_ / "MUSIC" / name, PackSound(kPackAdpcmStereo, Tone(ms, 2), 0));
  }
  // Speech of `ms` milliseconds for the talk.
  void AddSpeech(int ms) { scene_files_.push_back({"LINE.S22", PackSound(kPackAdpcmMono, Tone(ms), std::nullopt)}); }
};

// EFFECT plays on its canal, channel 0 on canals 1 and 2, each taking the
// first free canal of its side; WAITWHILEEFFECT holds its macro until the
// effect's samples have played, then the next line runs.
TEST_F(SoundFrames, EffectsPlayAndTheWaitEndsWithTheirSound) {
  const Played run = Play(
      "[INIT]\nEFFECT BELL.SND 0 0 20\nEFFECT KNOCK.SND 1 0 10\nWAITWHILEEFFECT KNOCK.SND\nEFFECT KNOCK.SND 2 0 5\n", 120);
  const std::vector<Logged> log = SoundLogOf(run);
  ASSERT_EQ(Names(log), (std::vector<std::string>{"BELL.SND 1 80", "BELL.SND 2 80", "KNOCK.SND 3 40", "KNOCK.SND 4 20"}));
  const uint64_t waited = log[3].time_ms - log[2].time_ms;
  EXPECT_GE(waited, 200u);
  EXPECT_LE(waited, 260u);  // the frame after it ended
}

// A new game starts with no sound of the last one in its log, and with no
// music remembered from it.
TEST_F(SoundFrames, ANewSessionForgetsTheLastOnesSounds) {
  AddMusic("TR05-22.PMS", 3000);
  ASSERT_EQ(SoundLogOf(Play("[INIT]\nEFFECT KNOCK.SND 1 0 10\nMUSIC TR05-11.PMS 0 4\n", 10)).size(), 2u);
  std::string error;
  StopWindowLoop(error);
  EndSession();
  const Played run = Play("[INIT]\nLET AFTER 1\n", 10);
  EXPECT_TRUE(run.dump["sound_log"].empty());
  EXPECT_EQ(MusicName(), "");
}

// EFFECTVOLUME 0 from another macro stops a looping effect on both canals
// it plays on, and the wait for it ends.
TEST_F(SoundFrames, StoppingALoopingEffectEndsTheWaitForIt) {
  const Played run = Play(
      "[INIT]\nEFFECT BELL.SND 0 0 20\nACTIVEMACROAT STOP 20\nWAITWHILEEFFECT BELL.SND\nLET AFTER 1\n"
      "[STOP]\nEFFECTVOLUME BELL.SND 0 0\n",
      60);
  EXPECT_EQ(run.dump["variables"]["AFTER"], 1);
  for (int channel : {1, 2}) EXPECT_EQ(SndIsPlaying(channel), 0) << channel;
}

// MUSIC starts a piece silent and fades it in; a different piece with a fade
// waits while the music fades out (one ramp step every 14 ms), then starts;
// the same piece again does nothing and goes on at once.
TEST_F(SoundFrames, MusicFadesOutThenPlaysAndIgnoresTheSamePiece) {
  AddMusic("TR05-22.PMS", 3000);
  AddMusic("TR07-22.PMS", 3000);
  const Played run = Play(
      "[INIT]\nMUSIC TR05-11.PMS 0 4\nDONOTHING 10\nMUSIC TR07-11.PMS 8 4\nMUSIC TR07-11.PMS 8 4\nLET AFTER 1\n", 120);
  const std::vector<Logged> log = SoundLogOf(run);
  ASSERT_EQ(Names(log), (std::vector<std::string>{"TR05-22.PMS 5 0", "TR07-22.PMS 5 0"}));
  EXPECT_GE(log[1].time_ms - log[0].time_ms, 8u * 14u);
  EXPECT_EQ(run.dump["variables"]["AFTER"], 1);
  EXPECT_EQ(MusicName(), "TR07-22.PMS");
  EXPECT_EQ(SndIsPlaying(kMusicChannel), 1);
  EXPECT_GT(SndChannelVolume(kMusicChannel), 0);  // faded in again
}

// MUSICVOLUME scales the music by its factor, through the ramp; a talk's
// end leaves that factor as the script set it.
TEST_F(SoundFrames, MusicVolumeHoldsOverATalk) {
  AddMusic("TR05-22.PMS", 5000);
  AddSpeech(300);
  const Played run = Play("[INIT]\nMUSIC TR05-11.PMS 0 4\nMUSICVOLUME 0.5\nTALK POS 10 1 -\nLET AFTER 1\n", 200);
  EXPECT_EQ(run.dump["variables"]["AFTER"], 1);
  EXPECT_EQ(SndChannelVolume(kMusicChannel), 64);  // the options' 64 x 0.5, doubled on the channel
}

// A talk speaks its speech on its channel, and a waiting macro goes on when
// the talk's steps, spread over the speech's own length, have run.
struct SpeechCase {
  const char* name;
  int ms;
};

class TalkSpeech : public SoundFrames, public testing::WithParamInterface<SpeechCase> {};

TEST_P(TalkSpeech, TheTalkLastsAsLongAsItsSpeech) {
  AddSpeech(GetParam().ms);
  const Played run = Play("[INIT]\nTALK POS 10 1 -\nEFFECT KNOCK.SND 2 0 5\n", 400);
  const std::vector<Logged> log = SoundLogOf(run);
  ASSERT_EQ(Names(log), (std::vector<std::string>{"LINE. 1 127", "KNOCK.SND 2 20"}));
  const double talked = static_cast<double>(log[1].time_ms - log[0].time_ms);
  EXPECT_NEAR(talked, GetParam().ms, GetParam().ms * 0.1);
}

INSTANTIATE_TEST_SUITE_P(Speech, TalkSpeech, testing::Values(SpeechCase{"OneSecond", 1000}, SpeechCase{"TwoSeconds", 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A film's cues play with their frames: channel 0 on canals 1 and 2; a
// global film's cues name their sounds, and channel 0 is both canals there
// too.
TEST_F(SoundFrames, FilmCuesPlayWithTheirFrames) {
  std::vector<session_test::Entry> global = session_test::EntriesOf(root_ / "GLOBAL.PAK");
  global.push_back({"G1.BM", RawPictureFile(20, 10, 0x5555)});
  global.push_back({"GLOBAL.FCM", Scrambled("[G] 2 EFFECT KNOCK.SND 0 0 15 G1.BM\n")});
  std::sort(global.begin(), global.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
  session_test::WriteAll(root_ / "GLOBAL.PAK", BuildPakArchive(global));
  const Played run = Play("[INIT]\nRUNFILM F 320 240 0\nRUNGLOBALFILMP G 320 240 0\n", 10);
  // The global cue's two halves: canal 4 is the only free one, then with all
  // four busy the right half takes the canal it asks for.
  EXPECT_EQ(Names(SoundLogOf(run)), (std::vector<std::string>{"KNOCK.SND 1 80", "KNOCK.SND 2 80", "BELL.SND 3 40",
                                                               "KNOCK.SND 4 60", "KNOCK.SND 2 60"}));
}

}  // namespace
