// A scene's start, InitScene: the scene's files loaded in the order each
// needs the names of the ones before, with the game's own steps between
// them (the hero, the pointer, the effect channels, a loaded game's music).
#include <cstring>
#include <optional>
#include <string>

#include "game/figures/hero.h"
#include "game/limits.h"
#include "game/session/game_clock.h"
#include "game/session/scene_bringup.h"
#include "game/session/session.h"
#include "game/sound/sound_game.h"
#include "platform/sound.h"
#include "scene/lexer.h"
#include "scene/scene.h"

namespace {

const char* CompanionFile(Companion c) { return Scene().companion[c]; }

// The pointer sprite off the screen while the files load, the busy pointer off.
void HidePointerWhileLoading() {
  HidePointerSprite();
  GameClock().busy = false;
}

// The music a saved game was playing, when one was just loaded and its music
// is not the piece playing now (and music plays at all).
void RestoreLoadedGameMusic() {
  const std::optional<std::string> music = TakeLoadedGameMusic();
  if (!music || music->empty() || *music == MusicName()) return;
  if (!SoundPresent() || !CurrentSetup().music) return;
  char path[kPathSize];
  PlayMusic(MakeMusicPath(path, music->c_str()), music->c_str(), 0, 1);
}

}  // namespace

void InitScene(char* sname) {
  UpperCase(sname);
  Hero().x = kHeroStartX;
  Hero().y = kHeroStartY;
  // The description is always read from the file with "C" as its
  // extension's second letter ("SC005B.CXG" reads "SC005B.CCG").
  const size_t n = std::strlen(sname);
  if (n >= 2) sname[n - 2] = 'C';
  CopyText(Scene().scene_name, sname);
  LoadElements(sname);
  ComputeElementGeometry();
  HidePointerWhileLoading();
  NewMainSprites();
  BuildCompanionNames(sname);
  LoadTalks(CompanionFile(kCompanionTalks));
  LoadFaces(CompanionFile(kCompanionFaces));
  LoadPersons(CompanionFile(kCompanionPersons));
  LoadAreas(CompanionFile(kCompanionAreas));
  GameClock().busy = true;  // the longest load: the busy pointer turns meanwhile
  LoadAnima(CompanionFile(kCompanionAnima));
  HidePointerWhileLoading();
  StopEffectChannels();  // what the previous scene played ends with it
  LoadSounds(CompanionFile(kCompanionSounds));
  LoadInsertions(CompanionFile(kCompanionInsertions));
  LoadFilms(CompanionFile(kCompanionFilms));
  LoadMacros(CompanionFile(kCompanionMacros));  // last: its lines name everything above
  ChkGlobal(sname);
  RestoreLoadedGameMusic();
  Scene().scroll_x = 0;
}
