#pragma once
// The session's own helpers, shared by its files.
#include <string>

namespace session_internal {

// Chooses the language of Labels().
void SetLanguage(char language);

// The two fonts of the resource archive `ph` ("FONT0.FNT" large, "FONT1.FNT"
// small) become the text fonts; a missing one leaves the loaded font. An
// empty string, or the error naming the font that cannot be read or that the
// text layer refused.
std::string InstallSessionFonts(int ph);

}  // namespace session_internal
