// rdkit scene: bringing a scene up from an installation folder through the
// game's own scene start (game/session/scene_bringup.h), with fatal stops
// turned into exceptions and the loaders' reports collected.
#include <cstdio>

#include "command.h"
#include "platform/files.h"
#include "platform/ascii.h"
#include "platform/paths.h"
#include "game/session/scene_bringup.h"
#include "scene/scene.h"
#include "scene/scene_diagnostics.h"
#include "scene/scene_files.h"
#include "scene_tool.h"

namespace rdkit::scene_tool {
namespace {

// Where the loaders' reports go while a scene comes up.
std::vector<Finding>* sink = nullptr;

void Collect(Severity severity, std::string_view file, const std::string& message) {
  if (sink) sink->push_back({severity, std::string(file), message});
}

void ThrowStop(FatalKind, const std::string& message, int) {
  std::string text = message;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ' ';
  throw SceneStop(text);
}

// The tool never shows a box: a failed step gives up with its code.
uint8_t GiveUp(int8_t, const char*) { return 0; }

// The session names the hero's two faces (one per wardrobe) before any scene
// comes up, and scripts show them by these names ("SHOWFACE RUSK L").
void NameHeroFaces() {
  static constexpr const char* kNames[kHeroFaces] = {"RUSK", "RUSKWOJ"};
  for (int i = 0; i < kHeroFaces; ++i) {
    Face& face = HeroFaces()[static_cast<size_t>(i)];
    std::snprintf(face.name, sizeof face.name, "%s", kNames[i]);
  }
}

}  // namespace

void CloseInstallation() { CloseSceneInstallation(); }

void BringUp(const std::string& root, const std::string& scene, std::vector<Finding>& found) {
  CloseInstallation();
  SetDataRoots({root});
  SetPakErrFn(&GiveUp);
  SetArchiveErrorEcho(false);  // the error below says it once
  std::string error;
  if (!OpenSceneInstallation(scene, error)) throw ToolError(root + ": " + error);
  SetSceneDiagnostics({&Collect, &ThrowStop});
  sink = &found;
  try {
    // The session's bring-up (BringUpScene), with the hero's faces named
    // after the session reset as the session itself names them.
    ResetSceneSession();
    LoadVariables();
    NameHeroFaces();
    std::string name = AsciiUpperCopy(scene);
    InitScene(name.data());
  } catch (...) {
    sink = nullptr;
    throw;
  }
  sink = nullptr;  // later reports are dropped; a later fatal error still throws
}

std::vector<std::string> MissingCompanions() {
  std::vector<std::string> missing;
  for (const auto& name : Scene().companion)
    if (!ChosenSceneFiles().Exists(Archive::Scene, name)) missing.push_back(name);
  return missing;
}

}  // namespace rdkit::scene_tool
