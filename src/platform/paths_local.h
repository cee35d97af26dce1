#pragma once
// The host's folder calls under the path resolver (paths_posix.cpp: the only
// file of the resolver that includes the operating system's headers).
#include <functional>
#include <string>
#include <string_view>

namespace paths_internal {

// True when something (a link included, even a broken one) has that name.
bool HostExists(const std::string& path);

// Calls `visit` with each name in the folder `dir` ("" is the working
// folder); nothing when it cannot be read.
void HostForEachName(const std::string& dir, const std::function<void(std::string_view)>& visit);

}  // namespace paths_internal
