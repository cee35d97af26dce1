// Crashes made on purpose in headless runs of the real rusk binary
// (--crash-test KIND@FRAME): each leaves a report naming the exception, the
// function and the source line, and a bundle whose command replays the run
// to the same crash at the same frame; the process ends by the signal. The
// sanitizer builds keep the sanitizers' handlers, so these tests skip there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/config_test_folder.h"
#include "platform/crash.h"

namespace {

namespace fs = std::filesystem;

const fs::path kInstallation = fs::path(RD_BINARY_DIR) / "run_game";
const fs::path kCrashSource = fs::path(RD_RUN_TESTS) / ".." / ".." / "src" / "shell" / "crash_test.cpp";
// The run replays a journal whose click comes before the crash's frame, so
// the bundle's journal holds events.
const fs::path kJournal = fs::path(RD_RUN_TESTS) / "run_key_and_door.journal";
constexpr int kCrashFrame = 80;

class CrashReport : public ConfigTestFolder {
 protected:
  // Runs `command` (its words after the program) in `where` with the state
  // folder `state`; the wait status. Output goes to `out`.
  int Run(const std::string& args, const fs::path& where, const fs::path& state,
          const fs::path& out) const {
    const std::string command = "ulimit -c 0; cd '" + where.string() + "' && exec env XDG_STATE_HOME='" +
                                state.string() + "' XDG_CONFIG_HOME='" + (folder_ / "conf").string() +
                                "' XDG_RUNTIME_DIR='" + folder_.string() + "' '" + std::getenv("RD_RUSK") +
                                "' " + args + " >'" + out.string() + "' 2>&1";
    return std::system(command.c_str());
  }

  // The one bundle folder under `state`.
  static fs::path OnlyBundle(const fs::path& state) {
    fs::path found;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(state / "rusk-dorvano" / "crashes")) {
      found = entry.path();
      ++count;
    }
    EXPECT_EQ(count, 1);
    return found;
  }

  // The line of `marker` ("// crash: null read") in the crash tests' source.
  static int MarkedLine(const std::string& marker) {
    std::ifstream in(kCrashSource);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (line.find("// crash: " + marker) != std::string::npos) return number;
    return 0;
  }
};

// What a report says, without the addresses (which move from run to run).
struct ReportFacts {
  std::string name, location, frame;
};

ReportFacts FactsOf(const std::string& report) {
  std::smatch m;
  ReportFacts facts;
  if (std::regex_search(report, m, std::regex(R"(^Exception at EIP=\$[0-9A-F]{16}: \* ([A-Z ]+) \*\n)")))
    facts.name = m[1];
  if (std::regex_search(report, m, std::regex(R"(\nAt: (.*)\nIn Function:  (.*),  Line: (\d+))")))
    facts.location = m[1].str() + " " + m[2].str() + ":" + m[3].str();
  if (std::regex_search(report, m, std::regex(R"(, frame (\d+), )"))) facts.frame = m[1];
  return facts;
}

TEST_F(CrashReport, EachKindOfCrashIsReportedWithItsPlaceAndABundleThatReplaysIt) {
  if (!CrashHandlerAvailable()) GTEST_SKIP() << "the sanitizer reports crashes in this build";
  ASSERT_NE(std::getenv("RD_RUSK"), nullptr) << "RD_RUSK names the rusk binary";
  const struct {
    const char* kind;
    int signal;
    const char* name;
    const char* function;
    const char* marker;  // the line the report names; null: only the function is checked
    const char* extra;   // a further line of the report
    bool record = false; // --record: the bundle takes the recording, not the ring
  } cases[] = {
      {"null-read", SIGSEGV, "ACCESS VIOLATION", "CrashByNullRead", "null read",
       "while attempting to read memory at $0000000000000000"},
      {"null-write", SIGSEGV, "ACCESS VIOLATION", "CrashByNullWrite", "null write",
       "while attempting to write memory at $0000000000000000"},
      {"divide-by-zero", SIGFPE, "INTEGER DIVIDE BY ZERO", "CrashByDivision", "divide by zero", "SIGFPE"},
      // The overflow faults at a store of the frame or at the call, by where the stack happens to end.
      {"stack-overflow", SIGSEGV, "STACK OVERFLOW", "CrashByRecursion", nullptr, "CrashByRecursion at"},
      {"abort", SIGABRT, "NONCONTINUABLE EXCEPTION", "CrashByAbort", "abort", "SIGABRT"},
      {"exception", SIGABRT, "UNKNOWN EXCEPTION", "CrashByException", "exception",
       "Uncaught exception: std::runtime_error: the crash test's exception", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const fs::path state = folder_ / (std::string(c.kind) + "-state");
    const std::string crash = std::string(c.kind) + "@" + std::to_string(kCrashFrame);
    const fs::path recording = folder_ / (std::string(c.kind) + ".journal");
    const int status = Run("--data '" + kInstallation.string() + "' --headless --seed 3 --scene SC001 --replay '" +
                               kJournal.string() + "' --crash-test " + crash +
                               (c.record ? " --record '" + recording.string() + "'" : std::string()),
                           folder_, state, folder_ / "first.out");
    const std::string output = ReadText(folder_ / "first.out");
    ASSERT_TRUE(WIFSIGNALED(status)) << output;
    EXPECT_EQ(WTERMSIG(status), c.signal);

    const fs::path bundle = OnlyBundle(state);
    const std::string report = ReadText(bundle / "report.txt");
    EXPECT_EQ(ReadText(state / "rusk-dorvano" / "ruskerror.log"), report);
    EXPECT_NE(output.find(report), std::string::npos) << "the same text on standard error";
    const ReportFacts facts = FactsOf(report);
    EXPECT_EQ(facts.name, c.name) << report;
    EXPECT_NE(facts.location.find(std::string(c.function) + ":"), std::string::npos) << report;
    EXPECT_NE(facts.location.find("src/shell/crash_test.cpp"), std::string::npos) << report;
    if (c.marker) {
      EXPECT_NE(facts.location.find(":" + std::to_string(MarkedLine(c.marker))), std::string::npos) << report;
    }
    EXPECT_NE(report.find(c.extra), std::string::npos) << report;
    EXPECT_NE(report.find(std::string(c.function) + " at "), std::string::npos) << "the stack names it\n" << report;
    EXPECT_EQ(facts.frame, std::to_string(kCrashFrame)) << report;
    const std::string journal = ReadText(bundle / "journal.txt");
    EXPECT_EQ(journal.rfind("# rusk input journal 1\n", 0), 0u) << journal;
    EXPECT_NE(journal.find("\n4100 down left\n"), std::string::npos) << journal;
    if (c.record) {
      const std::string recorded = ReadText(recording.string() + ".tmp");  // not finished: the run crashed
      EXPECT_EQ(journal.substr(0, recorded.size()), recorded);
      EXPECT_NE(recorded.find("\n4100 down left\n"), std::string::npos) << recorded;
    }

    // The bundle's command, run in the bundle, crashes the same way at the same
    // frame; the start says where the last report was.
    std::smatch m;
    const std::string run = ReadText(bundle / "run.txt");
    ASSERT_TRUE(std::regex_search(run, m, std::regex(R"(\nrusk ([^\n]*)\n)"))) << run;
    EXPECT_NE(m[1].str().find("--headless --seed 3 --replay journal.txt"), std::string::npos) << run;
    const int replayed = Run(m[1], bundle, state, folder_ / "again.out");
    const std::string again = ReadText(folder_ / "again.out");
    ASSERT_TRUE(WIFSIGNALED(replayed)) << again;
    EXPECT_EQ(WTERMSIG(replayed), c.signal);
    EXPECT_EQ(again.rfind("rusk: the last run crashed; its report is in " + bundle.string() + "/report.txt\n", 0), 0u)
        << again;
    const ReportFacts replayed_facts = FactsOf(ReadText(state / "rusk-dorvano" / "ruskerror.log"));
    EXPECT_EQ(replayed_facts.name, facts.name);
    auto function_of = [](const std::string& location) { return location.substr(0, location.rfind(':')); };
    EXPECT_EQ(c.marker ? replayed_facts.location : function_of(replayed_facts.location),
              c.marker ? facts.location : function_of(facts.location));
    EXPECT_EQ(replayed_facts.frame, facts.frame);
  }
}

}  // namespace
