#pragma once
// The insertion player: a figure's short frame-by-frame animation (taking,
// giving, shooting, a gesture), one line of the scene's insertion table per
// frame step, from FindIns until its current line passes its end line.
#include <cstdint>

// The hero's insertion in play (per scene: ResetInsertions at scene start).
struct InsertionRun {
  uint8_t active = 0;
  uint8_t global = 0;        // merged from "GLOBAL.ICS": pictures from the global archive
  int16_t owner = -1;        // macro woken when it ends
  uint8_t counted = 0;       // the owner's pending count was raised for it
  int16_t countdown = 0;     // frames until the next line
  float factor = 1.0f;       // scale factor of a global insertion
  uint8_t follow_up = 0;     // a shot whose second stage follows
};
InsertionRun& HeroInsertionRun();
void ResetInsertions();

// True while the hero's insertion runs.
bool HeroInsertionRunning();
// Starts scene insertion `name` for the hero (FindIns), owned by macro
// `owner` (-1: none); false when the scene has no such insertion.
bool StartHeroInsertion(const char* name, int16_t owner);
// Merges insertion `name` of "GLOBAL.ICS" and plays it for the hero with
// facing `side` (+1 or -1) at his scale times `factor`; false when it is empty.
bool RunGlobalInsertion(const char* name, int side, float factor);
// One frame of the hero's insertion: shows the next line when its countdown
// runs out; at the end wakes the owner and sets the insertion-state byte.
void RunHeroInsertionFrame();
// The follow-up of a first-stage shot for the hero's view, or nullptr.
const char* ShotFollowUp(int view, bool military);

// A global insertion of the hero (a gesture): its name (nullptr: none) and scale factor.
struct HeroGesture {
  const char* name = nullptr;
  float factor = 1.0f;
};
// The idle gesture of the civil wardrobe for view `view`, random number `r`
// and whether the armed pointer set is loaded.
HeroGesture IdleGesture(int view, int r, bool armed_set);
// The gesture of EXTRA 7 (coin false) and EXTRA 9 (coin true) for view
// `view`, random number `r`, the wardrobe and the colt variable being nonzero.
HeroGesture ExtraGesture(int view, int r, bool military, bool colt, bool coin);
