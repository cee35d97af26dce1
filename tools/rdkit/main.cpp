// rdkit: the toolkit that builds and inspects the game's data files.
#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include "command.h"
#include "platform/program_name.h"
#include "version.h"

namespace rdkit {
namespace {

std::vector<CommandAdder>& Commands() {
  // Per-process: filled by the RDKIT_COMMAND registrations before main.
  static std::vector<CommandAdder> commands;
  return commands;
}

}  // namespace

bool RegisterCommand(CommandAdder adder) {
  Commands().push_back(adder);
  return true;
}

}  // namespace rdkit

int main(int argc, char** argv) {
  SetProgramName("rdkit");
  CLI::App app{"rdkit: builds and inspects the data files of \"Rusk Dorvano\""};
  app.set_version_flag("--version", "rdkit " RD_VERSION);
  app.require_subcommand(1);
  for (rdkit::CommandAdder adder : rdkit::Commands()) adder(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  } catch (const rdkit::ToolError& e) {
    std::fprintf(stderr, "rdkit: %s\n", e.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "rdkit: out of memory\n");
    return 1;
  } catch (const std::exception& e) {  // a library's failure the commands did not name
    std::fprintf(stderr, "rdkit: %s\n", e.what());
    return 1;
  }
  return 0;
}
