// Fuzz target: the input journal reader. Any text either parses into events
// that write back and read again the same, or is refused with a line number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<InputEvent> events;
  std::string error;
  if (!ParseJournal(text, events, error)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  std::string again = std::string(kJournalHeader) + "\n";
  for (const InputEvent& e : events) again += FormatJournalEvent(e) + "\n";
  std::vector<InputEvent> reread;
  if (!ParseJournal(again, reread, error) || reread != events) std::abort();
  return 0;
}
