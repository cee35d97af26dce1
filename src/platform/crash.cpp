// The crash report's host-independent state: the flags the devices read, the
// run's progress and the journal ring (see crash.h).
#include "platform/crash.h"

#include <cstdlib>
#include <fstream>

#include "platform/crash_local.h"

namespace crash_internal {

std::atomic<bool> under_way{false};
std::atomic<uint64_t> frame{0};
std::atomic<uint32_t> time_ms{0};
JournalRing journal_ring;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<uint64_t>::is_always_lock_free,
              "the crash handler reads these flags");

}  // namespace crash_internal

using namespace crash_internal;

bool CrashHandlerAvailable() { return RD_CRASH_HANDLER != 0; }

bool CrashUnderWay() { return under_way.load(std::memory_order_relaxed); }

void MarkCrashUnderWay() { under_way.store(true); }

void NoteCrashProgress(uint64_t frame_number, uint32_t now_ms) {
  frame.store(frame_number, std::memory_order_relaxed);
  time_ms.store(now_ms, std::memory_order_relaxed);
}

void NoteCrashJournalLine(std::string_view line) {
  uint64_t at = journal_ring.written.load(std::memory_order_relaxed);
  auto put = [&](char c) { journal_ring.bytes[at++ % kCrashJournalBytes] = c; };
  for (const char c : line) put(c);
  put('\n');
  // Published after the bytes: a handler sees only whole lines.
  journal_ring.written.store(at, std::memory_order_release);
}

std::filesystem::path DefaultCrashStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::filesystem::path(state) / "rusk-dorvano";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::filesystem::path(home) / ".local" / "state" / "rusk-dorvano";
}

std::filesystem::path TakeLastCrashBundle(const std::filesystem::path& state_folder) {
  if (state_folder.empty()) return {};
  const std::filesystem::path marker = state_folder / "last-crash";
  std::ifstream in(marker);
  std::string bundle;
  if (!in || !std::getline(in, bundle) || bundle.empty()) return {};
  in.close();
  std::error_code ignored;
  std::filesystem::remove(marker, ignored);
  return bundle;
}
