#pragma once
// Host paths for the data's Windows-style names.
//
// The game names its files the way its data does: "RESOURCE\RESOURCE.PAK",
// "SAVEGAME\tempjs", or one of its directory roots followed by such a name
// (installation directory + "GLOBAL.PAK"). ResolveDataPath maps a name onto
// the host file system:
//  - a name that starts with a registered data root (followed by a separator)
//    is resolved under that root;
//  - any other relative name is resolved under the installation root, the
//    first registered root (the current directory while none is registered);
//  - an absolute name ("/x", "\x", "C:...") outside every root is refused.
// Below the root, '\' and '/' both separate components. Each component is
// taken as written when it exists, else as the directory entry that matches
// it case-insensitively (ASCII letters; the first in byte order when several
// do), else as written (so new files can be created). Empty, "." and ".."
// components are refused, so a name can never leave its root. Symbolic links
// placed inside a root are followed: the root's owner put them there.
//
// Tools and tests that open an archive at an arbitrary host path register its
// folder as a root (or use the byte-level reader of pak_directory.h).
#include <string>
#include <string_view>
#include <vector>

// The outcome of resolving a name: the host path, or why it was refused.
struct ResolvedPath {
  std::string host;
  std::string error;  // empty when the name was resolved
  bool ok() const { return error.empty(); }
};

// Replaces the registered roots; roots[0] is the installation root. Roots are
// host directory paths, kept as given (a trailing separator is optional).
void SetDataRoots(std::vector<std::string> roots);
const std::vector<std::string>& DataRoots();

ResolvedPath ResolveDataPath(std::string_view name);

// Checks a data name relative to a root without touching the disk: returns
// why it is refused, or an empty string. Tools use it before writing a name.
std::string CheckRelativeDataName(std::string_view name);

// Splits a relative data name at '\' and '/' (no checks).
std::vector<std::string_view> SplitDataName(std::string_view name);
