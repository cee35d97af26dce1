// The silent sound operations: nothing plays, names are remembered.
#include "game/script/script_sound.h"

#include "scene/lexer.h"

// The base class plays nothing: no effect starts, no channel is busy, and channel lookups report
// none (0 or -1).
bool ScriptSound::PlayEffect(int, int, int) { return false; }
int ScriptSound::ChannelOf(int) { return 0; }
void ScriptSound::StopCanal(int) {}
void ScriptSound::SetCanalVolume(int, int) {}
bool ScriptSound::ChkCanal(int) { return false; }
int ScriptSound::CanalEffect(int) { return -1; }
void ScriptSound::UnlockCanal(int) {}
const char* ScriptSound::CurrentMusic() { return music_; }
// The music name is the only state kept, so CurrentMusic still reports the piece that PlayMusic or
// RememberMusic named even though nothing plays.
void ScriptSound::RememberMusic(const char* name) { CopyText(music_, name); }
void ScriptSound::StartMusicFade(int) {}
int ScriptSound::MusicFadeState() { return 0; }
void ScriptSound::ClearMusicFade() {}
void ScriptSound::PlayMusic(const char*, const char* name, int, int) { RememberMusic(name); }
void ScriptSound::StopMusic(int) {}
void ScriptSound::SetMusicVolume(float) {}

namespace {
ScriptSound& Silent() {
  static ScriptSound silent;  // per process
  return silent;
}
ScriptSound* installed = nullptr;  // per process: set at start-up and by tests
}  // namespace

// Falls back to the process-wide silent instance whenever nothing is installed; an installed
// object is not owned here and must outlive its use.
ScriptSound& ScriptSoundLayer() { return installed ? *installed : Silent(); }
void InstallScriptSound(ScriptSound* sound) { installed = sound; }
