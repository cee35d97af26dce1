#pragma once
// What the ring's files share.
#include <cstdint>
#include <vector>

// The action of ring button (or list row) `index`: pointing, looking,
// taking, hitting, shooting.
int16_t RingModeOf(int index);
// Closes the ring and forgets its list picture (scene start).
void ResetRing();
// The text list's picture (a raw image): one row per action, row
// `highlighted` lit (-1 none).
std::vector<uint16_t> DrawRightMenu(bool armed, char language, int highlighted);
