#pragma once
// The folders the build makes for rusk, from a file CMake writes
// (build_dirs.cpp.in), so that no compile line names an absolute path and a
// clone in another folder shares the compiler cache.

// The sample adventure (build/<preset>/game): played when "Directory" is unset.
const char* SampleGameDir();
// The bitmap fonts the build renders (build/<preset>/fonts): the start picture's text.
const char* BuiltFontDir();
