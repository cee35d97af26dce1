// rdkit scene: packs a scene folder into its action archive, and shows or
// checks what the engine makes of a scene of an installation.
#include <cstdlib>
#include <memory>

#include "command.h"
#include "scene_tool.h"

namespace rdkit {
namespace {

struct SceneArgs {
  std::string src, out, root, scene;
  std::vector<std::string> scenes;
};

void AddSceneCommands(CLI::App& app) {
  auto args = std::make_shared<SceneArgs>();
  CLI::App* scene = app.add_subcommand("scene", "Pack, dump and check scenes");
  scene->require_subcommand(1);

  CLI::App* pack = scene->add_subcommand("pack", "Pack a scene folder, scrambling its text files");
  pack->add_option("SRC_DIR", args->src, "folder of the scene's files")->required();
  pack->add_option("OUT", args->out, "archive to write (SC001.PHK)")->required();
  pack->callback([args] { scene_tool::Pack(args->src, args->out); });

  CLI::App* dump = scene->add_subcommand("dump", "Print the scene's tables as JSON");
  dump->add_option("--data", args->root, "installation folder")->required();
  dump->add_option("SCENE", args->scene, "scene file name (SC001.CCG)")->required();
  dump->callback([args] { scene_tool::Dump(args->root, args->scene); });

  CLI::App* check = scene->add_subcommand("check", "Report errors (exit 1) and warnings (exit 2)");
  check->add_option("--data", args->root, "installation folder")->required();
  check->add_option("SCENES", args->scenes, "scene file names")->required();
  check->callback([args] {
    int status = scene_tool::Check(args->root, args->scenes);
    if (status != 0) std::exit(status);
  });
}

}  // namespace

RDKIT_COMMAND(AddSceneCommands);

}  // namespace rdkit
