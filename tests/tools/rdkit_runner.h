#pragma once
// Runs the rdkit executable (named by RD_RDKIT, which CTest sets) as a
// separate process, the way a game maker runs it.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct RdkitRun {
  int status;          // exit status, or -1 when rdkit did not run or exit
  std::string output;  // what it printed
};

enum class RdkitOutput { kStdoutAndStderr, kStdoutOnly };

inline RdkitRun RunRdkit(const std::string& args,
                         RdkitOutput which = RdkitOutput::kStdoutAndStderr) {
  const char* tool = std::getenv("RD_RDKIT");
  if (!tool) return {-1, "RD_RDKIT is not set"};
  const std::string redirect = which == RdkitOutput::kStdoutOnly ? " 2>/dev/null" : " 2>&1";
  std::FILE* p = popen(("'" + std::string(tool) + "' " + args + redirect).c_str(), "r");
  if (!p) return {-1, "popen failed"};
  RdkitRun run{-1, {}};
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, got);
  const int status = pclose(p);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
