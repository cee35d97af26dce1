// The loop that plays one movie: steps, skip presses, pumping and waiting.
#include <cstdio>

#include "movie/movie_player.h"
#include "platform/input.h"
#include "platform/timer.h"

namespace {

// The keys that skip a movie (scan codes): Escape, Enter, Space, keypad Enter.
constexpr int kSkipKeys[] = {1, 28, 57, 156};

// A skip pressed since the last look. Presses, not held keys: an Escape
// still held from the scene before does not end the movie at its start.
bool SkipPressed() {
  bool pressed = DwGetMouseKey(kMouseLeft) != 0;
  for (int key : kSkipKeys) pressed = (DwScanKey(key) != 0) || pressed;
  return pressed;
}

}  // namespace

int PlayMovie(const std::string& path, int mode, const MovieHost& host) {
  if (!TimersRunning()) {
    std::fprintf(stderr, "rusk: movie %s: no clock runs to pace it\n", path.c_str());
    return -1;
  }
  SkipPressed();  // forget presses made before the movie
  int r = AvxOpen(path, mode);
  while (r == 1) {
    r = AvxStep();
    if (AvxFrameDrawn() && host.present) host.present();
    if (r != 1) break;
    if (host.pump && host.pump()) {
      LastMovieReport().result = "closed";
      LastMovieReport().closing = true;
      r = 0;
      break;
    }
    if (SkipPressed()) {
      LastMovieReport().result = "skipped";
      r = 0;
      break;
    }
    // Until the next frame is due: a tick at a time, pumping between
    // (under the virtual clock the wait is what moves time on).
    if (AvxTicksToWait() > 0) WaitNextTick();
  }
  if (r < 0) std::fprintf(stderr, "rusk: movie %s: %s\n", path.c_str(), LastMovieReport().result.c_str());
  AvxClose();
  return r;
}
