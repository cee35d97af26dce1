#pragma once
// What the scene loaders tell whoever runs them: problems of a file they
// accept (reports) and the ones they stop on (fatal errors). The engine
// prints reports and ends the process on a fatal error; a caller that runs
// the loaders for its own ends (`rdkit scene check`, tests) sets a sink of
// its own.
#include <string>
#include <string_view>

// Why a scene file made the scene loaders stop. The engine's sink ends the
// process through its one stop (platform/shutdown.h); the kinds differ in
// the message's form.
enum class FatalKind {
  Stop,   // the critical-stop path: the message gets a line end
  Close,  // the critical-close path: the message is printed as it is
};

// What a report is about. Quiet: something the engine accepts without a word
// (an unknown name, an unknown word); `rdkit scene check` warns about it.
// Loud: an entry refused or cut to its capacity, a missing picture or sound;
// the engine prints these.
enum class Severity { Quiet, Loud };

// Where diagnostics go. A null member takes the engine's behaviour: Loud
// reports to standard error ("rusk: FILE: message"), Quiet ones dropped; a
// fatal error printed to standard output and the process ended with its code.
struct SceneDiagnostics {
  void (*report)(Severity severity, std::string_view file, const std::string& message) = nullptr;
  // Must not return (throwing is fine); a fatal sink that returns aborts.
  void (*fatal)(FatalKind kind, const std::string& message, int exit_code) = nullptr;
};
// Sets the sink (per process; `SceneDiagnostics{}` restores the engine's).
void SetSceneDiagnostics(const SceneDiagnostics& sink);

// A report about `file`, to the sink.
void SceneReport(Severity severity, std::string_view file, const std::string& message);
// A fatal scene error, to the sink; never returns.
[[noreturn]] void SceneFatal(FatalKind kind, const std::string& message, int exit_code = 1);
