// rusk: the engine's executable. It alone chooses the SDL backends.
#include "build_dirs.h"
#include "platform/sdl/sdl_backends.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  SetRealSoundDevice(MakeSdlSoundDevice);
  CommandLine line;
  if (const int code = ParseCommandLine(argc, argv, line); code >= 0) return code;
  PlatformBackends backends;
  backends.display = MakeSdlDisplay;
  backends.events = MakeSdlWindowEvents;
  backends.message_boxes = MakeSdlMessageBoxes;
  backends.font_dir = BuiltFontDir();
  return RunRusk(line, SampleGameDir(), backends);
}
