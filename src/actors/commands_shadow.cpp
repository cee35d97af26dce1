// Commands: shadows cast by pictures of the scene.
#include "actors/commands.h"
#include "actors/script_hooks.h"

void CmdShadowBy(LineContext& c) {
  Hooks().shadow_by(c.line.name1, c.line.par[1], c.line.par[2], c.line.par[3]);
}

void CmdShadowOne(LineContext& c) {
  Play().shadow_one = 1;
  Play().shadow_one_value = c.line.par[1];
}
