#pragma once
// Connects the frame loop to the interpreter, the scene redraw, the message
// loop and the pointer, as a played run needs them.

// Installs the engine's scene loop hooks (tests install their own).
void InstallEngineSceneLoop();

// Fills the other layers' seams (dialogue, films, scripts, pointing, the
// sound layer's sources, the redraw, the state dump) with the engine's own
// calls; once per run, before the session starts.
void InstallGameLayers();
