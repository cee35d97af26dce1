// The crash bundle of a POSIX host (see crash.h): the files written with raw
// system calls from the crash handler, and the pruning of old bundles at
// start-up.
#include "platform/crash_local.h"
#include "platform/crash_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

using namespace crash_internal;

// Per-process: the handler's buffers, used once.
char path_buffer[kPathBytes], temp_buffer[kPathBytes], bundle_buffer[kPathBytes];
char copy_buffer[16u << 10];

// A file written whole: into "<path>.tmp", synced, renamed over `path`.
void WriteFileRaw(const char* path, std::string_view first, std::string_view second) {
  SafeText temp(temp_buffer, sizeof temp_buffer);
  temp.Add(path).Add(".tmp");
  if (temp.Cut()) return;
  const int fd = open(temp_buffer, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  WriteAll(fd, first);
  WriteAll(fd, second);
  fsync(fd);
  close(fd);
  rename(temp_buffer, path);
}

// `folder` + "/" + `name` in path_buffer.
const char* PathIn(const char* folder, const char* name) {
  SafeText path(path_buffer, sizeof path_buffer);
  path.Add(folder).Add('/').Add(name);
  return path.Cut() ? "" : path_buffer;
}

// Makes the folder `path` and those above it (`path` is changed meanwhile).
void MakeFolders(char* path) {
  for (char* p = path + 1; *p != '\0'; ++p) {
    if (*p != '/') continue;
    *p = '\0';
    mkdir(path, 0755);
    *p = '/';
  }
  mkdir(path, 0755);
}

// Appends the file `from` to `fd`.
void CopyFileRaw(const char* from, int fd) {
  const int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  for (;;) {
    const ssize_t n = read(in, copy_buffer, sizeof copy_buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    WriteAll(fd, {copy_buffer, static_cast<size_t>(n)});
  }
  close(in);
}

// The ring's lines, oldest first; a ring that went round loses its oldest
// (partial) line and says the journal no longer replays the run.
void WriteRing(int fd) {
  const uint64_t written = journal_ring.written.load(std::memory_order_acquire);
  WriteAll(fd, "# rusk input journal 1\n");
  const char* bytes = journal_ring.bytes;
  if (written <= kCrashJournalBytes) {
    WriteAll(fd, {bytes, static_cast<size_t>(written)});
    return;
  }
  WriteAll(fd, "# the run's first events did not fit the ring: this journal does not replay it exactly\n");
  size_t start = static_cast<size_t>(written % kCrashJournalBytes);
  std::string_view older(bytes + start, kCrashJournalBytes - start), newer(bytes, start);
  const size_t line_end = older.find('\n');
  older.remove_prefix(line_end == std::string_view::npos ? older.size() : line_end + 1);
  WriteAll(fd, older);
  WriteAll(fd, newer);
}

// journal.txt: the recording or the ring, then a line that keeps a replay
// going past the crash (a replay ends shortly after its last event): a
// window that has the focus gains it without effect.
void WriteJournal(const char* bundle) {
  const char* path = PathIn(bundle, "journal.txt");
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (prepared.recording[0] != '\0') {
    CopyFileRaw(prepared.recording, fd);
  } else {
    WriteRing(fd);
  }
  char line[160];
  SafeText tail(line, sizeof line);
  const uint32_t at = time_ms.load();
  tail.Add("# the run crashed at ").AddDecimal(at).Add(" ms, frame ").AddDecimal(static_cast<int64_t>(frame.load()));
  tail.Add("\n").AddDecimal(static_cast<int64_t>(at) + 1000).Add(" focus gained\n");
  WriteAll(fd, tail.View());
  fsync(fd);
  close(fd);
}

void WriteBundle(const char* bundle, std::string_view report) {
  if (bundle[0] == '\0') return;
  WriteFileRaw(PathIn(bundle, "report.txt"), report, {});
  WriteJournal(bundle);
  WriteFileRaw(PathIn(bundle, "run.txt"), prepared.run_text, {});
  char line[kPathBytes + 2];
  SafeText marker(line, sizeof line);
  marker.Add(bundle).Add('\n');
  WriteFileRaw(PathIn(prepared.state, "last-crash"), marker.View(), {});
}

}  // namespace

namespace crash_internal {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

const char* MakeBundleFolder() {
  SafeText path(bundle_buffer, sizeof bundle_buffer);
  path.Add(prepared.state).Add("/crashes");
  MakeFolders(bundle_buffer);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  path.Add('/');
  AddUtcStamp(path, now.tv_sec);
  path.Add('-').AddDecimal(getpid());
  if (path.Cut() || (mkdir(bundle_buffer, 0755) != 0 && errno != EEXIST)) bundle_buffer[0] = '\0';
  return bundle_buffer;
}

void WriteReportFiles(const char* bundle, std::string_view report) {
  WriteFileRaw(PathIn(prepared.state, "ruskerror.log"), report, {});
  WriteBundle(bundle, report);
}

void PruneBundles(const std::filesystem::path& crashes) {
  std::error_code ec;
  std::vector<std::filesystem::path> bundles;
  for (const auto& entry : std::filesystem::directory_iterator(crashes, ec)) {
    if (entry.is_directory(ec)) bundles.push_back(entry.path());
  }
  std::sort(bundles.begin(), bundles.end());
  const size_t keep = kCrashBundlesKept - 1;
  for (size_t i = 0; i + keep < bundles.size(); ++i) std::filesystem::remove_all(bundles[i], ec);
}

}  // namespace crash_internal
