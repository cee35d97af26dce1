// The rusk binary ends whatever its display does: it plays in a real window
// on a virtual X server that the test starts itself, and is sent SIGTERM
// (as a desktop does at logout) with the server alive, and after the server
// has gone away. The bound is generous and only catches a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "game/session_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// How long anything here may take before it counts as hung.
constexpr std::chrono::seconds kPatience{20};

// Polls `done` until it is true or the patience runs out.
bool PollUntil(const std::function<bool()>& done) {
  const auto deadline = SteadyClock::now() + kPatience;
  while (!done()) {
    if (SteadyClock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Between fork and exec only async-signal-safe calls: the arguments and the
// environment are made before.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

void SendOutputTo(const char* file) {
  const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) _exit(127);
  dup2(fd, STDOUT_FILENO);
  dup2(fd, STDERR_FILENO);
  close(fd);
}

// A virtual X server on a display number it chooses itself (-displayfd), so
// that tests running in parallel never share one.
class VirtualX {
 public:
  ~VirtualX() { Stop(); }

  // False with `why` when the server does not start.
  bool Start(const fs::path& log, std::string& why) {
    int ready[2];
    if (pipe(ready) != 0) return Fail("no pipe", why);
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                     "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv = Pointers(args);
    const std::string log_file = log.string();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      SendOutputTo(log_file.c_str());
      execvp("Xvfb", argv.data());
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    const bool told = ReadDisplayNumber(ready[0], number);
    close(ready[0]);
    if (!told) return Fail("Xvfb did not start (see " + log_file + ")", why);
    display_ = ":" + number;
    return true;
  }

  // Ends the server and waits until it is gone.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!PollUntil([this] { return waitpid(pid_, nullptr, WNOHANG) == pid_; })) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  const std::string& display() const { return display_; }

 private:
  bool Fail(const std::string& text, std::string& why) {
    why = text;
    Stop();
    return false;
  }

  // The server writes its number and a line end once it takes connections.
  static bool ReadDisplayNumber(int fd, std::string& number) {
    const auto deadline = SteadyClock::now() + kPatience;
    while (SteadyClock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c = 0;
      if (read(fd, &c, 1) != 1) return false;  // the server died
      if (c == '\n') return !number.empty();
      number += c;
    }
    return false;
  }

  pid_t pid_ = -1;
  std::string display_;
};

struct EndCase {
  const char* what;
  const char* mode;
  bool x_server_gone;  // the server is ended before the signal
};

const EndCase kEndCases[] = {
    {"SIGTERM with the display alive", "--fullscreen", false},
    {"SIGTERM after the X server went away, full screen", "--fullscreen", true},
    {"SIGTERM after the X server went away, in a window", "--windowed", true},
};

class RuskUnderX : public session_test::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    const char* rusk = std::getenv("RD_RUSK");
    if (rusk == nullptr) GTEST_SKIP() << "RD_RUSK names the rusk binary";
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    rusk_ = rusk;
  }
  void TearDown() override {
    KillRusk();
    x_.Stop();
    Installation::TearDown();
  }

  fs::path File(const std::string& name) const { return root_ / (name + std::to_string(run_)); }

  // rusk's environment: this one with the test's display, the runtime folder
  // (its lock) in the installation, SDL's silent audio device, and no leak
  // check under AddressSanitizer (the graphics driver keeps memory it cannot
  // name, as in the real-window tests).
  std::vector<std::string> RuskEnvironment() const {
    std::vector<std::string> env;
    std::string asan = "detect_leaks=0";
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name == "ASAN_OPTIONS") asan = entry.substr(name.size() + 1) + ":" + asan;
      if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "SDL_VIDEODRIVER" ||
          name == "SDL_AUDIODRIVER" || name == "XDG_RUNTIME_DIR" || name == "ASAN_OPTIONS")
        continue;
      env.push_back(entry);
    }
    env.push_back("DISPLAY=" + x_.display());
    env.push_back("SDL_VIDEODRIVER=x11");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("XDG_RUNTIME_DIR=" + root_.string());
    env.push_back("ASAN_OPTIONS=" + asan);
    return env;
  }

  // Starts rusk playing SC003 until it is closed, with a journal and a state
  // dump, in its own process group; true once its window is open (the
  // journal is begun right after).
  bool StartRusk(const char* mode) {
    ++run_;
    std::vector<std::string> args = {rusk_, mode, "--data", root_.string(), "--config",
                                     (root_ / "cfg" / "rusk.ini").string(), "--scene", "SC003",
                                     "--seed", "1", "--record", File("run.journal").string(),
                                     "--dump-state", File("dump.json").string()};
    std::vector<std::string> env = RuskEnvironment();
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    const std::string output = File("output").string();
    rusk_pid_ = fork();
    if (rusk_pid_ == 0) {
      setpgid(0, 0);
      SendOutputTo(output.c_str());
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    setpgid(rusk_pid_, rusk_pid_);
    const fs::path begun = File("run.journal").string() + ".tmp";
    return PollUntil([&] { return fs::exists(begun) || waitpid(rusk_pid_, &status_, WNOHANG) == rusk_pid_; }) &&
           fs::exists(begun);
  }

  // Waits for rusk to end; false when it still runs after the patience.
  bool AwaitExit() {
    if (PollUntil([this] { return waitpid(rusk_pid_, &status_, WNOHANG) == rusk_pid_; })) {
      group_ = rusk_pid_;
      rusk_pid_ = -1;
      return true;
    }
    return false;
  }

  // True when no process of rusk's group is left.
  bool NothingLeft() const { return kill(-group_, 0) == -1 && errno == ESRCH; }

  void KillRusk() {
    if (rusk_pid_ <= 0) return;
    kill(-rusk_pid_, SIGKILL);
    waitpid(rusk_pid_, nullptr, 0);
    rusk_pid_ = -1;
  }

  std::string Output() const {
    std::ifstream in(File("output"));
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string rusk_;
  VirtualX x_;
  pid_t rusk_pid_ = -1, group_ = -1;
  int status_ = 0;
  int run_ = 0;
};

TEST_F(RuskUnderX, SigtermEndsTheRunWhateverTheXServerDoes) {
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(c.what);
    std::string why;
    ASSERT_TRUE(x_.Start(root_ / "xvfb.log", why)) << why;
    ASSERT_TRUE(StartRusk(c.mode)) << "rusk did not open its window:\n" << Output();
    if (c.x_server_gone) x_.Stop();
    kill(rusk_pid_, SIGTERM);
    ASSERT_TRUE(AwaitExit()) << "rusk still runs " << kPatience.count() << " s after SIGTERM:\n"
                             << Output();
    EXPECT_TRUE(NothingLeft()) << "a process of rusk's group is left";
    const std::string output = Output();
    ASSERT_TRUE(WIFEXITED(status_)) << "ended by signal " << WTERMSIG(status_) << ":\n" << output;
    EXPECT_EQ(output.find("did not finish in time"), std::string::npos) << output;
    if (c.x_server_gone) {
      // A lost display is a failure of the run, said as such.
      EXPECT_EQ(WEXITSTATUS(status_), 1) << output;
      EXPECT_NE(output.find("rusk: the connection to the display is lost"), std::string::npos) << output;
    } else {
      // A quit: the state dump and the journal are written as on any close.
      EXPECT_EQ(WEXITSTATUS(status_), 0) << output;
      std::ifstream dump(File("dump.json"));
      ASSERT_TRUE(dump.good()) << output;
      EXPECT_EQ(nlohmann::json::parse(dump)["scene"], "SC003");
      EXPECT_TRUE(fs::exists(File("run.journal")));
      EXPECT_FALSE(fs::exists(File("run.journal").string() + ".tmp"));
    }
    x_.Stop();
  }
}

}  // namespace
