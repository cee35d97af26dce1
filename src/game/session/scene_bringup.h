#pragma once
// Bringing a scene up, as the session and the toolkit both do: the game's
// scene start (InitScene), the archives of an installation a scene is read
// from, and the sequence that opens them and runs InitScene.
#include <string>

#include "scene/scene_files.h"

// A scene's start (the session at its start and at every scene change; the
// toolkit): upper-cases `sname`, puts the hero at the centre, reads the
// scene's description from the file whose extension has "C" as its second
// letter, and its nine companion files, the macros last; the pointer stays
// off the screen meanwhile (the busy pointer while the animas load) and the
// effect channels of the previous scene stop. Then the scene number and
// global group (ChkGlobal), the music of a game just loaded, and the view at
// its left end. Reads through the chosen scene files.
void InitScene(char* sname);

// Opens the archives of `scene` ("SC001.CCG") under the data roots, after
// closing every open one: "RESOURCE\RESOURCE.PAK", "GLOBAL.PAK", "ACTION\" +
// its PHK archive and, when there is one, "DATA\" + its PH2 archive; sets
// them as the scene archives (and in `*opened` when given) and chooses the
// archive backend for scene files. False with `error` (LastArchiveError)
// when a required one does not open.
bool OpenSceneInstallation(const std::string& scene, std::string& error,
                           SceneArchiveHandles* opened = nullptr);
// Closes every archive and forgets the scene archives.
void CloseSceneInstallation();

// Starts from a fresh session's tables (ResetSceneSession), loads the
// variables and runs InitScene on `scene`, through the chosen scene files.
void BringUpScene(const std::string& scene);
