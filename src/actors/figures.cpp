// Placeholder bodies of the figures' frame calls; the hero and persons
// module replaces them.
#include "actors/figures.h"

#include "actors/hero.h"

void CreateFigureSprites() {}
void RunFiguresFrame(int walk_speed, bool tempo) { RunHeroWalk(walk_speed, tempo); }
void HideFigures() {}
bool StartIdleAnimation() { return false; }
bool WalkHeroToClick(int x, int y) { return StartHeroWalk(x, y, -1); }
