#pragma once
// What the two clock implementations share; only platform/clock*.cpp include it.
#include "platform/clock.h"

// True for a slot the clocks hand out (0..kTickSlot-1), a period of at least
// 1 ms and a handler.
bool IsValidSlotRequest(int slot, int period_ms, SlotHandler handler);
