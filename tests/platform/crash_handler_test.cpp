// The crash handler in a process of its own: with the engine's threads (a
// stack overflow on a timer thread is reported from the thread's alternate
// signal stack, two threads faulting at once leave one report, and while a
// crash is reported the mixer plays silence and the timers skip their
// handlers), and with its bundles (the newest are kept; a journal ring that
// went round still gives a journal that reads). Each case runs in
// a forked child process (a crash, or the mark of one, ends it). The sanitizer
// builds keep their own handlers, so these skip there.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/config_test_folder.h"
#include "platform/crash.h"
#include "platform/journal.h"
#include "platform/sound_mixer.h"

namespace {

namespace fs = std::filesystem;

class CrashHandler : public ConfigTestFolder {
 protected:
  void SetUp() override {
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "the sanitizer reports crashes in this build";
    ConfigTestFolder::SetUp();
  }
  fs::path State() const { return folder_ / "state"; }
  // In the child: installs the handler over the test's state folder (and
  // leaves no core file behind).
  void Install() const {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    std::string error;
    if (!InstallCrashHandler({State(), "rusk --headless\n"}, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::_Exit(3);
    }
  }
};

using ThreadsCrash = CrashHandler;
using CrashBundle = CrashHandler;

volatile bool deeper = true;
volatile int* volatile null_pointer = nullptr;

[[gnu::noinline]] int RecurseOnTimer(int depth) {
  volatile char frame[256];
  frame[depth % sizeof frame] = 1;
  if (!deeper) return 0;
  return RecurseOnTimer(depth + 1) + frame[depth % sizeof frame];
}

TEST_F(ThreadsCrash, AStackOverflowOnATimerThreadIsReportedFromItsAlternateStack) {
  EXPECT_EXIT(
      {
        Install();
        std::unique_ptr<Clock> clock = MakeRealClock();
        clock->Start();
        clock->AddSlot(1, 10, [] { RecurseOnTimer(0); }, SlotMode::Thread);
        for (;;) std::this_thread::yield();  // the crash ends the process
      },
      testing::KilledBySignal(SIGSEGV), "STACK OVERFLOW.*RecurseOnTimer");
}

std::atomic<int> ready{0};

void FaultWithTheOther() {
  PrepareThreadForCrashes();
  ready.fetch_add(1);
  while (ready.load() < 2) {
  }
  *null_pointer = 1;
}

TEST_F(ThreadsCrash, TwoThreadsFaultingAtOnceLeaveOneReport) {
  EXPECT_EXIT(
      {
        Install();
        std::thread first(FaultWithTheOther);
        std::thread second(FaultWithTheOther);
        first.join();
        second.join();
      },
      testing::KilledBySignal(SIGSEGV), "ACCESS VIOLATION");
  int bundles = 0;
  for (const auto& entry : fs::directory_iterator(State() / "crashes")) bundles += entry.is_directory();
  EXPECT_EQ(bundles, 1);
  EXPECT_TRUE(fs::exists(State() / "ruskerror.log"));
}

std::atomic<int> slot_calls{0};

// In the child: 0 when the devices played and ran, then went quiet once the
// crash was marked.
int DevicesAroundTheMark() {
  Mixer mixer;
  MixStart start;
  auto data = std::make_shared<MixData>();
  data->samples.assign(4096, 10000);
  start.data = data;
  start.loop_length = 4096;
  mixer.Start(1, start);
  std::unique_ptr<Clock> clock = MakeRealClock();
  clock->Start();
  clock->AddSlot(1, 5, [] { slot_calls.fetch_add(1); }, SlotMode::Periodic);
  auto wait_ticks = [&clock](int n) {
    for (int i = 0; i < n; ++i) clock->WaitForTick(clock->Ticks());
  };
  std::vector<int16_t> out(512);
  mixer.Render(out.data(), 256);
  const bool played = out[0] != 0;
  wait_ticks(5);
  const bool ran = slot_calls.load() > 0;

  MarkCrashUnderWay();
  wait_ticks(1);  // a call under way when the mark came ends
  const int calls = slot_calls.load();
  wait_ticks(5);
  mixer.Render(out.data(), 256);
  bool silent = true;
  for (const int16_t sample : out) silent = silent && sample == 0;
  std::fprintf(stderr, "played %d ran %d silent %d calls %d -> %d\n", played, ran, silent, calls,
               slot_calls.load());
  return played && ran && silent && slot_calls.load() == calls ? 0 : 1;
}

TEST_F(ThreadsCrash, WhileACrashIsReportedTheMixerIsSilentAndTheTimersSkip) {
  EXPECT_EXIT(std::_Exit(DevicesAroundTheMark()), testing::ExitedWithCode(0), "");
}

TEST_F(CrashBundle, TheNewestBundlesAreKeptWithRoomForTheNextCrash) {
  for (int i = 0; i < kCrashBundlesKept + 3; ++i) {
    fs::create_directories(State() / "crashes" / ("2026010" + std::to_string(i / 10) + "-0000" +
                                                   std::to_string(i % 10) + "0-1"));
  }
  EXPECT_EXIT((Install(), std::_Exit(0)), testing::ExitedWithCode(0), "");
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(State() / "crashes")) kept.push_back(entry.path().filename());
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), static_cast<size_t>(kCrashBundlesKept - 1));
  EXPECT_EQ(kept.front(), "20260100-000040-1");
  EXPECT_EQ(kept.back(), "20260101-000020-1");
}

// In the child: fills the ring past its size, then faults.
void OverfillTheRingAndFault() {
  for (uint32_t ms = 0; ms < kCrashJournalBytes / 10; ++ms) {
    NoteCrashJournalLine(std::to_string(ms) + " mouse " + std::to_string(ms % 640) + " 1");
  }
  NoteCrashProgress(7, kCrashJournalBytes / 10);
  *null_pointer = 1;
}

TEST_F(CrashBundle, AJournalRingThatWentRoundGivesAJournalWithItsNewestEvents) {
  EXPECT_EXIT((Install(), OverfillTheRingAndFault()), testing::KilledBySignal(SIGSEGV), "frame 7");
  fs::path bundle;
  for (const auto& entry : fs::directory_iterator(State() / "crashes")) bundle = entry.path();
  const std::string text = ReadText(bundle / "journal.txt");
  EXPECT_NE(text.find("\n# the run's first events did not fit the ring"), std::string::npos);
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(ParseJournal(text, events, error)) << error;
  ASSERT_GT(events.size(), 2u);
  EXPECT_GT(events.front().time_ms, 0u) << "the oldest events are gone";
  const uint32_t last = kCrashJournalBytes / 10 - 1;
  EXPECT_EQ(events[events.size() - 2].time_ms, last);
  EXPECT_EQ(events.back().kind, InputEventKind::FocusGained);
  EXPECT_EQ(events.back().time_ms, kCrashJournalBytes / 10 + 1000) << "keeps a replay going past the crash";
}

}  // namespace
