// The ending request's movie and the restart at the first scene.
#include "game/session/session_movie.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/host.h"
#include "game/screens/menubar.h"
#include "game/session/session.h"
#include "game/sound/sound_game.h"
#include "movie/movie_player.h"
#include "platform/ascii.h"
#include "platform/paths.h"
#include "platform/timer.h"

namespace {

constexpr char kFinalMovie[] = "OUTRO.AVX";      // the story's ending, with its credits
constexpr char kRestartScene[] = "SC001.CCG";
constexpr char kDefaultMusic[] = "TR02-22.PMS";  // played when the session starts again
constexpr int kAfterMovieMs = 50;

bool HostPump() { return Host().Pump(); }
void HostPresent() { Host().Present(); }

bool IsFinalMovie(const char* movie) {
  std::string name = movie;
  AsciiUpperInPlace(name);
  return name == kFinalMovie;
}

}  // namespace

int PlayMovieThroughHost(const std::string& path, int mode) {
  return PlayMovie(path, mode, MovieHost{HostPump, HostPresent});
}

std::string EndingMoviePath(const char* movie) {
  std::string base = movie;
  if (const size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
  const std::string name = "MOVIES\\" + base + "16.AVX";
  const SessionSetup& setup = CurrentSetup();
  const ResolvedPath intro = ResolveDataPath("MOVIES\\INTRO.AVX");
  const bool full_install = intro.ok() && std::filesystem::exists(intro.host);
  const ResolvedPath path = full_install || setup.secondary_root.empty()
                                ? ResolveDataPath(name)
                                : ResolveDataPath(setup.secondary_root.string() + "\\" + name);
  return path.ok() ? path.host : name;
}

bool PlayEndingMovie(const char* movie) {
  const bool final_movie = IsFinalMovie(movie);
  std::printf("rusk: the ending \"%s\" is reached\n", movie);
  StopEffectChannels();
  StopMusic(0);
  PlayMovieThroughHost(EndingMoviePath(movie), final_movie ? kMovieEnding : kMoviePlain);
  TimerDelay(kAfterMovieMs);
  if (final_movie) return false;
  // Everything the next session would reset is the new start's: the plain
  // pointer set, an empty bar, the first scene and its default music.
  LoadPlainPointers();
  ClearMenubar();
  NoHaveF();
  SetSceneName(kRestartScene);
  SetLoadedGameMusic(kDefaultMusic);  // the next scene start plays it, once
  return true;
}
