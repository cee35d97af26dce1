#pragma once
// rdkit scene: what the pack, dump and check commands share.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/scene_diagnostics.h"

namespace rdkit::scene_tool {

// A fatal stop of the scene loaders, caught by the tool instead of ending it.
struct SceneStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One diagnostic the loaders reported while a scene came up.
struct Finding {
  Severity severity;
  std::string file;
  std::string message;
};

// Opens the installation at `root` ("RESOURCE\RESOURCE.PAK", "GLOBAL.PAK",
// "ACTION\" + the scene's PHK archive, the optional "DATA\" PH2 archive) and
// brings `scene` up as the engine does. Throws SceneStop on a fatal stop and
// ToolError when an archive is missing; the findings are appended to `found`.
void BringUp(const std::string& root, const std::string& scene, std::vector<Finding>& found);

// Closes the archives BringUp opened.
void CloseInstallation();

// The companion files of the scene that its archive does not hold.
std::vector<std::string> MissingCompanions();

// True for the scene's text files (description and companion files), which
// archives hold scrambled.
bool IsSceneText(const std::string& name);

// An archive holding `entries` (name -> data) in name order, so the same
// entries always give the same bytes; `out` names the archive in errors.
std::vector<uint8_t> ArchiveBytes(const std::map<std::string, std::vector<uint8_t>>& entries, const std::string& out);

void Pack(const std::string& src_dir, const std::string& out);
void Dump(const std::string& root, const std::string& scene);
int Check(const std::string& root, const std::vector<std::string>& scenes);

}  // namespace rdkit::scene_tool
