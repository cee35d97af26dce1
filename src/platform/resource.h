#pragma once
// The session's resource archive and the small load and save helpers over it.
#include <cstddef>

// The archive loadR and loaddR read from (a PH from OpenPak; -1 for none).
void SetResourceArchive(int PH);
int ResourceArchive();

// loadR: loads the whole entry `n` of the resource archive into `w`, which
// must be large enough (LenPakFile tells). 0, -1 or -4.
int loadR(const char* n, void* w);

// loaddR: loads the entry `n` of the resource archive into a new block of
// (length | 1) + 1 bytes (the bytes after the data are zero, so a text entry
// ends with a zero), stores it in *ptr and returns the length. On failure
// *ptr is nullptr and the negative code is returned. Release with std::free.
int loaddR(const char* n, void** ptr);

