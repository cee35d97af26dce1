// rusk: the engine's executable. It alone chooses the SDL backends.
#include "build_dirs.h"
#include "platform/sdl/sdl_backends.h"
#include "platform/shutdown.h"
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
  // However the run ended, what it started stops here, in one order and
  // within the stop's deadline.
  EndProcess(RunRusk(line, SampleGameDir(), backends));
}
