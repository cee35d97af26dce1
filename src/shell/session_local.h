#pragma once
// The session's own helpers, shared by its files.
#include <string>

namespace session_internal {

// Chooses the language of Labels().
void SetLanguage(char language);

// Shows the work surface through the present hook (nothing without one).
void Present();

}  // namespace session_internal
