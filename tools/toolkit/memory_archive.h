#pragma once
// Archives held in memory: what tests, tools and benchmarks read scenes from
// (the session reads the real PAK archives). Names are stored and looked up
// upper-cased, as in a PAK archive.
#include <string_view>

#include "scene/services.h"

// Empties all three archives.
void MemoryArchiveClear();
// Adds or replaces an entry.
void MemoryArchivePut(Archive archive, std::string_view name, Bytes data);
// The same, scrambled as scene text files are stored.
void MemoryArchivePutText(Archive archive, std::string_view name, std::string_view text);
// Points the load and exists calls of `services` at the memory archives.
void UseMemoryArchives(SceneServices& services);
