#pragma once
// The name the platform's own messages start with ("rusk: ...", "rdkit: ...").

// Sets the name; each executable calls it once at start-up. "rusk" until then.
void SetProgramName(const char* name);
const char* ProgramName();
