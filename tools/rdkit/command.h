#pragma once
// Subcommand registration for rdkit. Each command file defines a function that
// adds its subcommand(s) to the application and registers it:
//
//   static void AddPakCommands(CLI::App& app) { ... }
//   RDKIT_COMMAND(AddPakCommands);
//
// Errors are reported with ToolError: the message names the file and what is
// wrong; main prints "rdkit: <message>" and exits with status 1.
#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>

namespace rdkit {

using CommandAdder = void (*)(CLI::App&);

struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Adds `adder` to the list main() runs before parsing.
bool RegisterCommand(CommandAdder adder);

}  // namespace rdkit

#define RDKIT_CONCAT_INNER(a, b) a##b
#define RDKIT_CONCAT(a, b) RDKIT_CONCAT_INNER(a, b)
#define RDKIT_COMMAND(fn) \
  static const bool RDKIT_CONCAT(rdkit_registered_, __LINE__) = ::rdkit::RegisterCommand(fn)
