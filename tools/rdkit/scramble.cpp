// rdkit scramble / descramble: the scrambling of the game's scene text files
// (each byte b is stored as ~b + 7; Decode undoes it).
#include <filesystem>
#include <string>

#include "file_io.h"
#include "command.h"
#include "platform/names.h"

namespace rdkit {
namespace {

struct ScrambleArgs {
  std::string input;
  std::string output;  // empty: in place
};

void Run(const ScrambleArgs& args, bool scramble) {
  std::vector<uint8_t> bytes = ReadWholeFile(args.input);
  if (scramble) {
    Encode(bytes.data(), bytes.size());
  } else {
    Decode(bytes.data(), bytes.size());
  }
  WriteFileReplacing(args.output.empty() ? args.input : args.output, bytes);
}

void AddOne(CLI::App& app, const char* name, const char* help, bool scramble) {
  auto args = std::make_shared<ScrambleArgs>();
  CLI::App* cmd = app.add_subcommand(name, help);
  cmd->add_option("FILE", args->input, "file to convert")->required()->check(CLI::ExistingFile);
  cmd->add_option("-o,--output", args->output, "write here instead of replacing FILE");
  cmd->callback([args, scramble] { Run(*args, scramble); });
}

void AddScrambleCommands(CLI::App& app) {
  AddOne(app, "scramble", "scramble a text file the way the scene archives store it", true);
  AddOne(app, "descramble", "descramble a scene text file taken from an archive", false);
}

}  // namespace

RDKIT_COMMAND(AddScrambleCommands);

}  // namespace rdkit
