#pragma once
// What a played run installs for the game once, before the session starts.

// Installs the window loop as the game's host (game/host.h) and the game's
// sound adapters.
void InstallEngineSceneLoop();

// Installs the scripts' and the dialogue's sound adapters over the game's
// sound layer; once per run.
void InstallGameLayers();
