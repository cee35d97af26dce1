// A movie played from the command line.
#include "shell/movie_run.h"

#include <cstdio>
#include <string>

#include "game/session/session_movie.h"
#include "graphics/surface.h"
#include "platform/limits.h"
#include "platform/timer.h"
#include "shell/state_dump.h"

// Sets the surface's view offset to zero before playback, so a scroll position left from earlier
// does not apply to the movie.
int RunMovie(const std::filesystem::path& file, int mode, const std::optional<std::filesystem::path>& dump_state) {
  const uint32_t start = TimerTicks();
  Surface().view_x = Surface().view_y = 0;
  // A negative result from the host's playback becomes exit code 1; any other result, a stopped
  // movie included, gives 0.
  int code = PlayMovieThroughHost(file.string(), mode) < 0 ? 1 : 0;
  if (dump_state) {
    std::string error;
    // The tick difference is widened to 64 bits before multiplying by kTickMs, so the product
    // cannot wrap.
    const uint64_t time_ms = static_cast<uint64_t>(TimerTicks() - start) * kTickMs;
    if (!WriteStateDump(*dump_state, 0, time_ms, error)) {
      std::fprintf(stderr, "rusk: %s\n", error.c_str());
      code = 1;
    }
  }
  return code;
}
