#pragma once
// Connects the frame loop to the interpreter, the scene redraw, the message
// loop and the pointer, as a played run needs them.

// Installs the engine's scene loop hooks (tests install their own).
void InstallEngineSceneLoop();
