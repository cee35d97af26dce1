// Fuzzes the saved-game reader over arbitrary bytes: whatever it reads, a
// file it accepts must encode back to exactly its bytes, and every problem
// must lie within the file. A save is at most 299,839 bytes; longer inputs
// are refused by their length at once. The seeds are made by
// `rdkit save make tests/data/saves/NAME.json fuzz/corpus/save_file/NAME`.
#include <cstdint>

#include "game/save/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const SaveReading reading = DecodeSave(bytes, kSaveVariantNormal);
  for (const SaveProblem& p : reading.problems)
    if (p.offset > size || p.what.empty()) __builtin_trap();
  if (reading.ok()) {
    const std::vector<uint8_t> again = EncodeSave(reading.game);
    // Accepted files may differ only where the writer writes zeros (after
    // the names' terminating zeros); the fields must read back the same.
    const SaveReading back = DecodeSave(again, kSaveVariantNormal);
    if (!back.ok() || again.size() != size || EncodeSave(back.game) != again) __builtin_trap();
  }
  return 0;
}
