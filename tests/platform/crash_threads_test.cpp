// The crash handler with the engine's threads: a stack overflow on a timer
// thread is reported from the thread's alternate signal stack, two threads
// faulting at once leave one report, and while a crash is reported the
// mixer plays silence and the timers skip their handlers. Each case runs in
// a forked child process (a crash, or the mark of one, ends it). The sanitizer
// builds keep their own handlers, so these skip there.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/config_test_folder.h"
#include "platform/crash.h"
#include "platform/sound_mixer.h"

namespace {

namespace fs = std::filesystem;

class ThreadsCrash : public ConfigTestFolder {
 protected:
  void SetUp() override {
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "the sanitizer reports crashes in this build";
    ConfigTestFolder::SetUp();
  }
  fs::path State() const { return folder_ / "state"; }
  void Install() const {
    std::string error;
    if (!InstallCrashHandler({State(), "rusk --headless\n"}, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::_Exit(3);
    }
  }
};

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

}  // namespace
