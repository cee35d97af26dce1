// rdkit scene: bringing a scene up from an installation folder, as the
// session does, with fatal stops turned into exceptions.
#include <cstring>
#include <memory>

#include "command.h"
#include "platform/files.h"
#include "platform/ascii.h"
#include "platform/paths.h"
#include "shell/scene_bringup.h"
#include "scene/scene.h"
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

int OpenRequired(const std::string& root, const std::string& name) {
  int ph = OpenPak(name.c_str(), &GiveUp);
  if (ph < 0) throw ToolError(root + ": " + LastArchiveError());
  return ph;
}

std::string WithExtension(const std::string& scene, const char* ext) {
  return scene.substr(0, scene.size() >= 3 ? scene.size() - 3 : 0) + ext;
}

}  // namespace

void CloseInstallation() {
  CloseAllPak();
  SetSceneArchives({});
}

void BringUp(const std::string& root, const std::string& scene, std::vector<Finding>& found) {
  CloseInstallation();
  SetDataRoots({root});
  SetPakErrFn(&GiveUp);
  SetArchiveErrorEcho(false);  // OpenRequired reports the reason once
  const std::string upper = AsciiUpperCopy(scene);
  SceneArchiveHandles handles;
  handles.resource = OpenRequired(root, "RESOURCE\\RESOURCE.PAK");
  handles.global = OpenRequired(root, "GLOBAL.PAK");
  handles.scene = OpenRequired(root, "ACTION\\" + WithExtension(upper, "PHK"));
  std::string data = "DATA\\" + WithExtension(upper, "PH2");
  if (ExistFile(data.c_str())) handles.data = OpenRequired(root, data);
  SetSceneArchives(handles);

  SceneServices services = EngineSceneServices();
  services.fatal = &ThrowStop;
  services.report = &Collect;
  InstallSceneServices(services);
  sink = &found;
  ResetSession();
  LoadVariables();
  std::vector<char> name(upper.begin(), upper.end());
  name.push_back(0);
  try {
    InitScene(name.data());
  } catch (...) {
    sink = nullptr;
    throw;
  }
  sink = nullptr;
}

std::vector<std::string> MissingCompanions() {
  std::vector<std::string> missing;
  for (const auto& name : Scene().companion)
    if (!Services().exists(Archive::Scene, name)) missing.push_back(name);
  return missing;
}

}  // namespace rdkit::scene_tool
