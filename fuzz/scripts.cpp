// Fuzz target: compiles arbitrary script text, gives every line hostile
// operands taken from the input's tail, and runs every macro (and the anima
// player) for a bounded number of frames.
#include <algorithm>
#include <cstring>

#include "game/anima/anima_player.h"
#include "game/host.h"
#include "game/script/interpreter.h"
#include "game/script/play_state.h"
#include "game/script/script_trace.h"
#include "scene_fuzz.h"

namespace {

constexpr int kFrames = 48;

void Quiet(const char*) {}

// No window: films and the scene's redraw pump and present nothing.
struct QuietHost final : GameHost {
  bool Pump() override { return false; }
  void Present() override {}
};
QuietHost host;

void AnimaTables() {
  Anima& a = Scene().anima[0];
  a.frame_count = 3;
  a.frames.assign(3, Bytes{});
  a.sequence[0][0] = 2, a.sequence[0][1] = -1, a.sequence[0][2] = 3;
  a.sequence_length[0] = 3, a.sequence_count = 1;
  a.frame_buffer.assign(kFrameBufferUnit + 2, 0);
}

// Every line whose index the tail names gets its numbers from the tail.
void Hostile(std::span<const uint8_t> tail) {
  SceneTables& s = Scene();
  for (size_t i = 0; i + 3 <= tail.size() && s.line_count > 0; i += 3) {
    MacroLine& line = s.line[tail[i] % static_cast<size_t>(s.line_count)];
    int slot = 1 + tail[i + 1] % 7;
    line.par[slot] = static_cast<int16_t>((tail[i + 2] & 0x80 ? -1 : 1) * (tail[i + 2] * 257 % 40000 - 2000));
    if (tail[i + 1] & 0x80) line.mark = '-';
    if (tail[i + 1] & 0x40) line.code = static_cast<int16_t>(tail[i + 2]);
  }
}

void RunAll() {
  ResetInterpreter();
  ResetPlayState();
  RunPreMacro();
  const SceneTables& s = Scene();
  for (int i = 0; i < s.macro_count; ++i) ActiveMacro(s.macro[static_cast<size_t>(i)].name);
  for (int f = 0; f < kFrames; ++f) {
    RunScriptsFrame();
    CountDownAnimas(1);
    RunAnimaPlayer();
    if (f % 16 == 15) DeActiveOutMacros(-1);
    for (int i = 0; i < s.macro_count; ++i) WakeOwner(static_cast<int16_t>(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (scene_fuzz::Setup(), scene_fuzz::NamedTables(), AnimaTables(), SetScriptTraceSink(&Quiet), InstallHost(&host), true);
  (void)ready;
  // The text ends at the first zero byte; what follows is the hostile tail.
  size_t text = static_cast<size_t>(std::find(data, data + size, uint8_t{0}) - data);
  scene_fuzz::Guarded([&] {
    scene_internal::CompileMacros(Scene(), {data, text}, "FUZZ.MCC");
    Hostile({data + std::min(size, text + 1), size - std::min(size, text + 1)});
    RunAll();
  });
  ResetScriptSession(1);
  return 0;
}
