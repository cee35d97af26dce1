// rdkit scene check: what the engine would stop on (errors) and what it
// accepts without a word (warnings), per scene.
#include <cstdio>

#include "command.h"
#include "scene/scene.h"
#include "scene_tool.h"

namespace rdkit::scene_tool {

int Check(const std::string& root, const std::vector<std::string>& scenes) {
  int errors = 0, warnings = 0;
  for (const std::string& scene : scenes) {
    std::vector<Finding> found;
    try {
      BringUp(root, scene, found);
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
