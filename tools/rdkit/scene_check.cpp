// rdkit scene check: what the engine would stop on (errors) and what it
// accepts without a word (warnings), per scene.
#include <cstdio>
#include <string>

#include "command.h"
#include "scene/scene.h"
#include "scene_tool.h"

namespace rdkit::scene_tool {

namespace {

// Walk triangles are expected with vertex 0 leftmost and vertex 2 rightmost;
// the engine reorders the others, a game maker should know.
void CheckTriangleOrder(const std::string& scene, std::vector<Finding>& found) {
  const SceneTables& s = Scene();
  for (int i = 0; i < s.walk_count && i < kMaxWalkTriangles; ++i) {
    const WalkTriangle& t = s.walk[static_cast<size_t>(i)];
    if (t.p[0].x <= t.p[1].x && t.p[1].x <= t.p[2].x) continue;
    found.push_back({Severity::Quiet, scene,
                     "walk triangle " + std::to_string(i) + " (" + std::to_string(t.p[0].x) + ", " +
                         std::to_string(t.p[0].y) + ") (" + std::to_string(t.p[1].x) + ", " +
                         std::to_string(t.p[1].y) + ") (" + std::to_string(t.p[2].x) + ", " +
                         std::to_string(t.p[2].y) +
                         ") is not ordered left to right by X; the engine reorders it"});
  }
}

}  // namespace

int Check(const std::string& root, const std::vector<std::string>& scenes) {
  int errors = 0, warnings = 0;
  for (const std::string& scene : scenes) {
    std::vector<Finding> found;
    try {
      BringUp(root, scene, found);
      CheckTriangleOrder(scene, found);
      for (const std::string& name : MissingCompanions())
        found.push_back({Severity::Quiet, name, "companion file is missing (its table stays empty)"});
    } catch (const SceneStop& stop) {
      std::printf("%s: error: %s\n", scene.c_str(), stop.what());
      ++errors;
    } catch (const ToolError& e) {
      std::printf("%s: error: %s\n", scene.c_str(), e.what());
      ++errors;
    }
    for (const Finding& f : found) {
      std::printf("%s: warning: %s: %s\n", scene.c_str(), f.file.c_str(), f.message.c_str());
      ++warnings;
    }
    CloseInstallation();
  }
  std::printf("%d error(s), %d warning(s)\n", errors, warnings);
  return errors ? 1 : (warnings ? 2 : 0);
}

}  // namespace rdkit::scene_tool
