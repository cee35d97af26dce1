// A session run from the command line.
#include "shell/session_run.h"

#include <cstdio>
#include <cstdlib>

#include "game/save/save_game.h"

#include "platform/files.h"
#include "platform/limits.h"
#include "platform/timer.h"
#include "game/session/game_clock.h"
#include "game/session/session_loop.h"
#include "shell/state_dump.h"

namespace {

// Only the first two characters are checked: an ASCII letter followed by a colon, so "C:\" matches
// and so does a longer path such as "D:\DATA".
bool IsDriveRoot(const std::string& text) {
  return text.size() >= 2 && text[1] == ':' &&
         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

}  // namespace

std::filesystem::path SecondaryRootFromOption(const char* option) {
  const std::string text = option ? option : "";
  // Null, empty and drive-letter text all give an empty path, which callers treat as "use the
  // installation folder".
  if (text.empty() || IsDriveRoot(text)) return {};
  return text;
}

std::filesystem::path DefaultSaveFallbackFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // XDG_DATA_HOME is used only when it is absolute (starts with '/'); a relative or empty value
  // falls back to $HOME/.local/share, and with no HOME to ./.local/share.
  if (data != nullptr && *data == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home ? home : ".") / ".local" / "share";
  }
  return base / "rusk-dorvano" / "SAVEGAME";
}

int RunSession(const SessionRun& given) {
  // Works on a copy so the save's scene can replace setup.first_scene without touching the
  // caller's struct.
  SessionRun run = given;
  SavedGame loaded;
  if (run.load) {
    // The whole file is read and checked before the session starts from it.
    const char variant = run.setup.easy ? kSaveVariantEasy : kSaveVariantNormal;
    if (std::string reason = ReadSaveFile(*run.load, variant, loaded); !reason.empty()) {
      std::fprintf(stderr, "rusk: %s: %s\n", run.load->string().c_str(), reason.c_str());
      return 1;
    }
    // The saved scene overrides any --scene, so the session starts where the save was made.
    run.setup.first_scene = loaded.scene;
  }
  if (std::string error = StartSession(run.setup); !error.empty()) {
    if (run.load) error = run.load->string() + ": " + error;
    std::fprintf(stderr, "rusk: %s\n", error.c_str());
    // EndSession and CloseAllPak run even after a failed start, so whatever StartSession had
    // opened is released before returning 1.
    EndSession();
    CloseAllPak();
    return 1;
  }
  if (run.load) {
    // Applied only after StartSession succeeded, so the save's state is laid over a freshly
    // started session.
    ApplySavedGame(loaded);
    Saves().last_result = "loaded " + run.load->filename().string();
  }
  const uint32_t start = TimerTicks();
  ResetSceneLoop();
  SceneLoop().frame_limit = run.frames.value_or(0);
  int code = 0;
  // Set on the first call, so the dump is written once whichever of the loop's stop hook or the
  // call after PlayScenes comes first.
  bool dumped = false;
  // The dump shows the last frame, before the scene is torn down.
  auto dump = [&] {
    if (!run.dump_state || dumped) return;
    dumped = true;
    std::string error;
    const uint64_t time_ms = static_cast<uint64_t>(TimerTicks() - start) * kTickMs;
    if (!WriteStateDump(*run.dump_state, SceneLoop().frame_counter, time_ms, error)) {
      std::fprintf(stderr, "rusk: %s\n", error.c_str());
      // A failed dump only turns the exit code to 1; the session still ends and the paks are still
      // closed.
      code = 1;
    }
  };
  SceneLoop().on_stop = dump;
  PlayScenes();
  dump();  // a session that ended in the ending film
  EndSession();
  CloseAllPak();
  return code;
}
