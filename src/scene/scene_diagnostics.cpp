// The sink of the scene loaders' diagnostics, the engine's by default.
#include "scene/scene_diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "platform/program_name.h"
#include "platform/shutdown.h"

namespace {

// The message, then the process's one stop.
void EngineFatal(FatalKind kind, const std::string& message, int exit_code) {
  std::fputs(message.c_str(), stdout);
  if (kind == FatalKind::Stop) std::fputc('\n', stdout);
  EndProcess(exit_code);
}

void EngineReport(Severity severity, std::string_view file, const std::string& message) {
  if (severity == Severity::Loud)
    std::fprintf(stderr, "%s: %.*s: %s\n", ProgramName(), static_cast<int>(file.size()), file.data(),
                 message.c_str());
}

// Per-process: set by whoever runs the loaders.
SceneDiagnostics sink;

}  // namespace

void SetSceneDiagnostics(const SceneDiagnostics& s) { sink = s; }

void SceneReport(Severity severity, std::string_view file, const std::string& message) {
  (sink.report ? sink.report : &EngineReport)(severity, file, message);
}

void SceneFatal(FatalKind kind, const std::string& message, int exit_code) {
  (sink.fatal ? sink.fatal : &EngineFatal)(kind, message, exit_code);
  std::abort();  // a fatal sink must not return
}
