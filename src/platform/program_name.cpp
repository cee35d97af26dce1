#include "platform/program_name.h"

namespace {

// Per-process: set once at start-up.
const char* program_name = "rusk";

}  // namespace

void SetProgramName(const char* name) { program_name = name ? name : "rusk"; }

const char* ProgramName() { return program_name; }
