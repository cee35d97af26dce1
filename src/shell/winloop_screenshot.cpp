// F12: the visible picture saved for the player.
#include <cstdlib>
#include <ctime>

#include "graphics/screenshot.h"
#include "shell/winloop.h"

namespace fs = std::filesystem;

// XDG_DATA_HOME is used only when it is an absolute path (starts with '/'); otherwise the base is
// $HOME/.local/share, or ./.local/share when HOME is unset.
fs::path DefaultScreenshotFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (data != nullptr && *data == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home ? home : ".") / ".local" / "share";
  }
  return base / "rusk-dorvano" / "screenshots";
}

fs::path SavePlayerScreenshot(const fs::path& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = folder.string() + ": cannot make the screenshot folder (" + ec.message() + ")";
    return {};
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path file;
  // The name is the local time to the second; when that file already exists, -1, -2 and so on are
  // appended, so two presses within one second get distinct files.
  for (int n = 0; n < 1000; ++n) {
    const std::string name = "rusk-" + std::string(stamp) + (n ? "-" + std::to_string(n) : "") + ".png";
    file = folder / name;
    if (!fs::exists(file, ec)) break;
  }
  if (!WriteScreenshot(file.string(), error)) return {};
  return file;
}
