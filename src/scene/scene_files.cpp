// The chosen scene file backend.
#include "scene/scene_files.h"

#include <string>

#include "platform/program_name.h"
#include "scene/scene_diagnostics.h"

namespace {

// What reads when no backend was chosen: a fault of the program that runs
// the loaders, stopped on with a message naming the missing choice.
class NoSceneFiles final : public SceneFiles {
 public:
  std::optional<Bytes> Load(Archive, std::string_view name) override { Stop(name); }
  bool Exists(Archive, std::string_view name) override { Stop(name); }

 private:
  [[noreturn]] static void Stop(std::string_view name) {
    SceneFatal(FatalKind::Stop, std::string(ProgramName()) + ": " + std::string(name) +
                                    ": no scene file backend chosen (SelectSceneFiles)");
  }
};

// Per-process: the chosen backend.
std::unique_ptr<SceneFiles> chosen;

}  // namespace

void SelectSceneFiles(std::unique_ptr<SceneFiles> files) { chosen = std::move(files); }

SceneFiles& ChosenSceneFiles() {
  static NoSceneFiles none;  // per process
  return chosen ? *chosen : none;
}
