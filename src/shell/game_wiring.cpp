// The other layers' seams filled with the engine's own calls, once per run:
// the scripts' and the dialogue's sound, the dialogue's, the films' and the
// scripts' questions to the session, pointing's macro calls, where the sound
// layer finds effects and speech, the redraw's services and the state dump.
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/figures.h"
#include "actors/film.h"
#include "actors/hero.h"
#include "actors/interpreter.h"
#include "actors/inventory_hooks.h"
#include "actors/pointing.h"
#include "actors/refresh.h"
#include "actors/script_hooks.h"
#include "actors/script_sound.h"
#include "actors/talk.h"
#include "graphics/display_layer.h"
#include "graphics/sprite.h"
#include "platform/input.h"
#include "platform/options.h"
#include "platform/sound.h"
#include "platform/sound_game.h"
#include "platform/timer.h"
#include "scene/scene.h"
#include "scene/services.h"
#include "shell/game_clock.h"
#include "shell/menubar.h"
#include "shell/scene_loop_wiring.h"
#include "shell/screens.h"
#include "shell/session.h"
#include "shell/session_loop.h"
#include "shell/session_loop_local.h"
#include "shell/state_dump.h"
#include "shell/winloop.h"

namespace {

constexpr int kHiddenY = 500;

// The scripts' sound operations over the game's sound layer.
class GameScriptSound : public ScriptSound {
 public:
  bool SoundOn() override { return SoundPresent(); }
  bool MusicOn() override { return SoundPresent() && CurrentSetup().music; }
  bool PlayEffect(int effect, int channel, int volume) override {
    if (!SoundPresent() || effect < 0 || effect >= Scene().sound_count) return false;
    ::PlayEffect(channel, effect, volume, 0);
    return true;
  }
  int ChannelOf(int effect) override {
    for (int c = 1; c <= 4; ++c)
      if (EffectOnCanal(c) == effect) return c;
    return 0;
  }
  void StopCanal(int channel) override { SndFree(RevC(channel)); }
  void SetCanalVolume(int channel, int volume) override { SndSetVolume(RevC(channel), volume); }
  bool ChkCanal(int channel) override { return SndIsPlaying(RevC(channel)) != 0; }
  int CanalEffect(int channel) override { return EffectOnCanal(channel); }
  void UnlockCanal(int channel) override { ::UnlockCanal(channel); }
  const char* CurrentMusic() override {
    return MusicName().empty() ? ScriptSound::CurrentMusic() : MusicName().c_str();
  }
  // The fade before a new piece: the sound layer's fade-out, stepped by the
  // frame loop; the line only reads where it is.
  void StartMusicFade(int steps) override { StartMusicFadeOut(steps); }
  int MusicFadeState() override { return static_cast<int>(MusicFadeOutState()); }
  void ClearMusicFade() override { ClearMusicFadeOut(); }
  void PlayMusic(const char* path, const char* name, int fade, int option) override {
    RememberMusic(name);
    ::PlayMusic(path, name, fade, option);
  }
  void StopMusic(int fade) override { ::StopMusic(fade); }
  void SetMusicVolume(float volume) override { SetMusicFactor(volume); }
};

// Speech for the dialogue.
class GameTalkSound : public TalkSound {
 public:
  bool PlaySpeech(const char* file, int channel, int volume, uint32_t& bytes) override {
    if (::PlayEffect(channel, file, volume, 0) != 1) return false;
    bytes = SpeechDurationMs() * kSpeechBytesPerMs;
    return true;
  }
  void FreeSpeech(int channel) override {
    SndFree(RevC(channel));
    FreeTalkCanal(channel);
  }
  void PlayNamed(const char* name, int channel, int volume) override {
    const int16_t effect = FindEffect(name);
    if (effect >= 0) ::PlayEffect(channel == 0 ? 1 : channel, effect, volume, 0);
  }

 private:
  static constexpr uint32_t kSpeechBytesPerMs = 2 * 22050 / 1000;  // 16-bit mono, 22050 Hz
};

GameScriptSound script_sound;  // per process
GameTalkSound talk_sound;      // per process

int PointerX() { return SceneLoop().pointer_x; }
int PointerY() { return SceneLoop().pointer_y; }

void HidePointerSprite() {
  if (Session().pointer_sprite >= 0) MoveSprite(Session().pointer_sprite, 0, kHiddenY);
}

bool SpriteUnderPointer(int id) {
  const int index = FindSprite(id);
  if (index < 0) return false;
  const SpriteRecord* r = SpriteAt(index);
  const int x = PointerX(), y = PointerY();
  return r->visible && x >= r->x && y >= r->y && x < r->x + r->width && y < r->y + r->height;
}

bool FigureRect(int who, int& x, int& y, int& width, int& height) {
  const FigureSprites& f = Figures();
  int id = -1;
  if (who == 102) id = f.hero;
  else if (who >= 0 && static_cast<size_t>(who) < f.person.size()) id = f.person[static_cast<size_t>(who)];
  const int index = id >= 0 ? FindSprite(id) : -1;
  if (index < 0) return false;
  const SpriteRecord* r = SpriteAt(index);
  x = r->x, y = r->y, width = r->width, height = r->height;
  return true;
}

void InstallTalk() {
  TalkHooks h;
  h.subtitles_on = [] { return Options().dialogue_subtitles != 0; };
  h.talk_interruption = [] { return Options().talk_interruption != 0; };
  h.left_button = [] { return (MouseButtons() & kMouseLeft) != 0; };
  h.take_click_latch = [] { return DwGetMouseKey(kMouseLeft) != 0; };
  h.mouse_x = &PointerX;
  h.mouse_y = &PointerY;
  h.sprite_under_pointer = &SpriteUnderPointer;
  h.military_wardrobe = [] { return GetVariable("RUSKISWOJ") != 0; };
  h.hide_pointer = &HidePointerSprite;
  h.raise_music = [] { SetMusicFactor(1.0); };
  h.wait_ms = [](int ms) { TimerDelay(ms); };
  h.figure_rect = &FigureRect;
  h.hero_position = [](int& x, int& y) {
    x = static_cast<int>(Hero().x);
    y = static_cast<int>(Hero().y);
  };
  InstallTalkHooks(h);
  InstallTalkSound(&talk_sound);
}

std::vector<uint8_t> LoadFilmPicture(const char* name, bool global) {
  std::optional<Bytes> bytes = Services().load(global ? Archive::Global : Archive::Scene, name);
  return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

void InstallFilms() {
  FilmHooks h;
  h.pump = [] { WinLoop(); };
  h.wait_ticks = [](int ticks) { TimerDelay(ticks * 5); };
  h.paused = [] { return Session().paused; };
  h.hide_pointer = &HidePointerSprite;
  h.load_picture = &LoadFilmPicture;
  h.play_effect = [](int effect, int channel, int volume) { PlayCue(effect, channel, volume); };
  h.play_named = [](const char* name, int channel, int volume) { talk_sound.PlayNamed(name, channel, volume); };
  InstallFilmHooks(h);
}

void InstallScripts() {
  ScriptHooks h;
  h.mouse_x = &PointerX;
  h.key_or_button = [] { return DwInKey() != 0 || MouseButtons() != 0; };
  h.read_key = [] { return DwInKey(); };
  h.cursor_mode = [] { return static_cast<int>(Pointing().cursor_mode); };
  h.reset_cursor = [] {
    PointingState& p = Pointing();
    p.cursor_mode = kModePoint;
    p.tool_held = false;
    SetCursorName(kModePoint);
  };
  h.last_answer = &LastAnswer;
  h.text_shown = &TextShown;
  h.hide_text = &HideText;
  h.hide_projectile = &UkryjPocisk;
  InstallScriptHooks(h);
  InstallScriptSound(&script_sound);
}

void InstallPointing() {
  PointingHooks h;
  h.find_macro = [](const char* name) { return static_cast<int>(MacroIndex(name)); };
  h.ready_macro = [](int macro) { ActiveMacro(Scene().macro[static_cast<size_t>(macro)].name); };
  h.deactivate_out_macros = &DeActiveOutMacros;
  InstallPointingHooks(h);
}

void InstallInventory() {
  InventoryHooks h;
  h.have_tool = &HaveToolF;
  h.mouse_to_tool = &MouseToToolF;
  h.no_have = &NoHaveF;
  h.is_on_menubar = &IsOnMenubar;
  h.remove_tool = &RemoveTool;
  h.hold_sprite = &HoldSprite;
  h.tool_held = [] { return Menubar().held.held; };
  h.close_ring = &ResetScreens;
  h.armed_pointers = [](bool armed) {
    const std::string error = armed ? LoadPocisk2() : LoadPocisk1();
    if (!error.empty()) std::fprintf(stderr, "rusk: %s\n", error.c_str());
  };
  h.pack_bar = &PackMenubar;
  InstallInventoryHooks(h);
}

void InstallSoundSources() {
  GameSoundSources s;
  s.effect = [](int idx) -> std::span<const uint8_t> {
    if (idx < 0 || idx >= Scene().sound_count) return {};
    return Scene().sound[static_cast<size_t>(idx)].sample;
  };
  s.effect_name = [](int idx) -> const char* {
    return idx >= 0 && idx < Scene().sound_count ? Scene().sound[static_cast<size_t>(idx)].name : "";
  };
  s.load = [](SoundArchive archive, std::string_view name) -> std::optional<std::vector<uint8_t>> {
    return Services().load(archive == SoundArchive::Global ? Archive::Global : Archive::Scene, name);
  };
  InstallGameSoundSources(s);
}

void InstallRefresh() {
  RefreshServices r;
  r.present = [] { UpdateFrame(); };
  r.pump = [] { return WinLoop() != 0; };
  r.wait_ms = [](int ms) { TimerDelay(ms); };
  InstallRefreshServices(r);
}

HeroDump HeroOfDump() {
  const HeroState& h = Hero();
  return {static_cast<int>(h.x), static_cast<int>(h.y), h.view, h.facing, h.scale, h.walking != 0,
          GetVariable("RUSKISWOJ")};
}

std::vector<MacroDump> MacrosOfDump() {
  std::vector<MacroDump> out;
  const SceneTables& s = Scene();
  for (int i = 0; i < s.macro_count; ++i) {
    const MacroRun& r = Interp().run[static_cast<size_t>(i)];
    out.push_back({s.macro[static_cast<size_t>(i)].name, r.active != 0, r.ready != 0, r.CurPos, r.pending,
                   r.blocked != 0});
  }
  return out;
}

std::vector<SoundDump> SoundsOfDump() {
  std::vector<SoundDump> out;
  for (const SoundLogEntry& e : SoundLog())
    out.push_back({static_cast<uint64_t>(e.ticks) * 5, e.channel, e.name, e.volume, e.pan});
  return out;
}

// The figures read their pictures from the session's resources and count
// the hero's frame delay on the game clock; the screens ask the dialogue
// and the scripts whether the player has the interface.
void InstallFiguresAndScreens() {
  InstallFigureFiles(&SessionResourceBytes);
  InstallFigureClock(&GameClock().hero_countdown);
  InstallArmedPointerQuery([] { return PointerSet() == 1; });
  ScreensHooks h;
  h.text_shown = [] { return TextShown() || TalkState().menu_open; };
  h.scripts_block = &ScriptsBlockInterface;
  InstallScreensHooks(h);
}

// The device's pointer goes where the session and the scene loop put it
// (a scene's start); the next motion of the mouse moves it from there.
void PlacePointer(int view_x, int view_y) {
  SetMouseData(static_cast<float>(view_x), static_cast<float>(view_y), static_cast<float>(MouseZPos()),
               MouseButtons());
}

void InstallPointerPlacement() {
  SessionHooks session;
  session.place_pointer = &PlacePointer;
  InstallSessionHooks(session);
  SceneLoopHooks loop = session_loop_internal::LoopHooks();
  loop.place_pointer = &PlacePointer;
  InstallSceneLoopHooks(loop);
}

}  // namespace

void InstallGameLayers() {
  InstallPointerPlacement();
  InstallFiguresAndScreens();
  InstallTalk();
  InstallFilms();
  InstallScripts();
  InstallPointing();
  InstallInventory();
  InstallSoundSources();
  InstallRefresh();
  InstallStateDumpHooks({&HeroOfDump, &MacrosOfDump, &SoundsOfDump});
}
