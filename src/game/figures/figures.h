#pragma once
// The figures of a scene (the hero and the persons) as the frame loop sees
// them: their sprites, one frame of animation, walking, shadows, depth
// order, footsteps and insertions, and the hero's idle animations.
#include <atomic>
#include <cstdint>

// Per-scene: the hero, the persons, their insertions, shadows and steps
// start afresh (scene start, before the sprites are made).
void ResetFigures();
// Creates the hero's sprite, his two shadow sprites and each person's sprite
// and shadow sprite (scene start, after ResetFigures, before "PRE" runs).
void CreateFigureSprites();
// One frame of every figure: the hero's insertion or animation phase, depth
// order, shadow, footsteps, walking and standing; then each person's.
// walk_speed: the player's walk speed option 0..6; tempo: RUSKTEMPO is on.
void RunFiguresFrame(int walk_speed, bool tempo);
// Hides and removes the sprites of the hero, the persons and their shadows
// (scene end).
void HideFigures();
// Starts the idle animation that suits the hero's wardrobe and facing; true
// when one started (the caller then sets the idle counter back).
bool StartIdleAnimation();
// The player's left click in the scene at (x, y): the hero walks there, to
// the nearest allowed walk area first when the point lies outside them.
// True when a walk started.
bool WalkHeroToClick(int x, int y);
// True while the hero is placed in the scene and not hidden (HIDE).
bool HeroShown();
