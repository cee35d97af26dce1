#pragma once
// What the game asks of the program that runs it: pumping the window's (or a
// replayed journal's) events and presenting the picture. The shell installs
// its window loop once at start-up; the game's own loops (the frame loop, the
// screens, films, the scene's transition) call it through Host(). A game run
// with no host installed is a programming error: Host() says so and aborts
// instead of silently doing nothing.
class GameHost {
 public:
  virtual ~GameHost() = default;
  // Pumps every waiting event; true once the program has been asked to close.
  // Never blocks.
  virtual bool Pump() = 0;
  // Shows the picture as it stands, when the display's refresh period has
  // passed.
  virtual void Present() = 0;
};

// Installs `host` for the process (nullptr takes it away again).
void InstallHost(GameHost* host);
bool HostInstalled();
// The installed host; aborts naming the missing service when there is none.
GameHost& Host();
