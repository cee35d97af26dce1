#pragma once
// Whole-file input and output for rdkit commands. Outputs go through the
// platform's temporary files (platform/file_replace.h), so a failed command
// never leaves a half-written file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "command.h"
#include "platform/file_replace.h"

namespace rdkit {

// Reads a whole host file; ToolError names the file and the reason.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

// Creates `path` through a temporary file: `fill` writes the contents to the
// stream it is given, or throws to abandon the output.
void WriteFileReplacing(const std::filesystem::path& path, const std::function<void(std::FILE*)>& fill);
void WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace rdkit
