/*
 * Opens the archives a scene is read from and starts the scene. OpenSceneInstallation closes every
 * archive, opens the resource, global and PHK archives plus an optional PH2 archive, and hands
 * their handles to the scene file backend. BringUpScene then resets the session tables, loads the
 * variables and runs InitScene.
 */
#include "game/session/scene_bringup.h"

#include <vector>

#include "platform/ascii.h"
#include "platform/files.h"
#include "scene/scene.h"

namespace {

std::string WithExtension(const std::string& scene, const char* ext) {
  // Replaces the last three characters with `ext`: "SC001.CCG" with "PHK" gives "SC001.PHK". A
  // name shorter than three characters gives `ext` alone.
  return scene.substr(0, scene.size() >= 3 ? scene.size() - 3 : 0) + ext;
}

bool OpenRequired(const std::string& name, int& ph, std::string& error) {
  ph = OpenPak(name.c_str(), nullptr);
  if (ph < 0) error = LastArchiveError();
  return ph >= 0;
}

}  // namespace

bool OpenSceneInstallation(const std::string& scene, std::string& error, SceneArchiveHandles* opened) {
  CloseSceneInstallation();
  const std::string upper = AsciiUpperCopy(scene);
  SceneArchiveHandles h;
  if (!OpenRequired("RESOURCE\\RESOURCE.PAK", h.resource, error) || !OpenRequired("GLOBAL.PAK", h.global, error) ||
      !OpenRequired("ACTION\\" + WithExtension(upper, "PHK"), h.scene, error)) {
    CloseSceneInstallation();
    return false;
  }
  const std::string data = "DATA\\" + WithExtension(upper, "PH2");
  // The PH2 archive is optional: only one that exists but will not open fails the whole open.
  if (ExistFile(data.c_str()) && !OpenRequired(data, h.data, error)) {
    CloseSceneInstallation();
    return false;
  }
  SetSceneArchives(h);
  SelectSceneFiles(MakeArchiveSceneFiles());
  if (opened) *opened = h;
  return true;
}

void CloseSceneInstallation() {
  CloseAllPak();
  SetSceneArchives({});
}

void BringUpScene(const std::string& scene) {
  ResetSceneSession();
  LoadVariables();
  // InitScene writes into its argument (upper-casing, the extension letter), so it gets a writable
  // NUL-terminated copy.
  std::vector<char> name(scene.begin(), scene.end());
  name.push_back(0);
  InitScene(name.data());
}
