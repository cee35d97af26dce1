// The autosave's write off the main thread: the bytes are made on the main
// thread (a snapshot of the game at the scene's first frame) and a helper
// thread writes and flushes them, so the scene's first frame does not wait
// on the disk. One write at a time; the next save, a load and the scene's
// end wait for it.
#include <cstdio>
#include <mutex>
#include <thread>

#include "game/save/save_game.h"

namespace {

// Per-process: the write in flight and what it came to.
struct BackgroundWrite {
  std::jthread thread;
  std::mutex lock;
  std::string error;      // guarded by lock
  std::string what;       // the save's name, for the result line
  bool pending = false;   // main thread only
};
BackgroundWrite background;

}  // namespace

void WriteSaveInBackground(const std::filesystem::path& target, std::vector<uint8_t> bytes) {
  FinishBackgroundSave();
  background.what = target.filename().string();
  background.pending = true;
  background.thread = std::jthread([target, bytes = std::move(bytes)] {
    std::string error = WriteSaveFile(target, bytes);
    const std::lock_guard<std::mutex> hold(background.lock);
    background.error = std::move(error);
  });
}

void FinishBackgroundSave() {
  if (!background.pending) return;
  background.thread.join();
  background.pending = false;
  std::string error;
  {
    const std::lock_guard<std::mutex> hold(background.lock);
    error = std::move(background.error);
  }
  if (error.empty()) return;
  // Reported late, but reported: a failed autosave never passes for a save.
  std::fprintf(stderr, "rusk: %s\n", error.c_str());
  Saves().last_result = "autosave failed: " + error;
}
