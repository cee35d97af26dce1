#pragma once
// Archives held in memory: what tests, fuzz targets and benchmarks read
// scenes from (the session and rdkit read the real PAK archives). Names are
// stored and looked up upper-cased, as in a PAK archive.
#include <memory>
#include <string_view>

#include "scene/scene_files.h"

// Empties all three archives.
void MemoryArchiveClear();
// Adds or replaces an entry.
void MemoryArchivePut(Archive archive, std::string_view name, Bytes data);
// The same, scrambled as scene text files are stored.
void MemoryArchivePutText(Archive archive, std::string_view name, std::string_view text);
// The scene file backend over the memory archives.
std::unique_ptr<SceneFiles> MakeMemorySceneFiles();
// Chooses it for every scene read (SelectSceneFiles).
void UseMemoryArchives();
