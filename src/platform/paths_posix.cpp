// The path resolver's calls of a POSIX host.
#include <dirent.h>
#include <sys/stat.h>

#include "platform/paths_local.h"

namespace paths_internal {

bool HostExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void HostForEachName(const std::string& dir, const std::function<void(std::string_view)>& visit) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) visit(e->d_name);
  closedir(d);
}

}  // namespace paths_internal
