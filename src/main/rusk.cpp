// rusk: the engine's executable.
#include "shell/startup.h"

int main(int argc, char** argv) {
  SetRealSoundDevice(MakeSdlSoundDevice);
  CommandLine line;
  if (const int code = ParseCommandLine(argc, argv, line); code >= 0) return code;
  return RunRusk(line, RD_SAMPLE_GAME_DIR);
}
