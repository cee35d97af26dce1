#pragma once
// What a played run installs for the game once, before the session starts.

// Installs the window loop as the game's host (game/host.h).
void InstallEngineSceneLoop();
