#include "platform/clock_local.h"

#include "platform/limits.h"

bool IsValidSlotRequest(int slot, int period_ms, SlotHandler handler) {
  return slot >= 0 && slot < kTickSlot && period_ms >= 1 && handler != nullptr;
}
