#pragma once
// A linker map ("rmap.map" beside the program) read for the crash report:
// the function and the source line of a code address, when the program has
// no debug information of its own. The map is the one of the old toolchain:
// a segment table under a heading that ends with "Class", the public symbols
// under "Address ... Rva+Base ..." (segment:offset, name, load address,
// object) up to the "entry point" line, then "Line numbers for" sections of
// line-number and segment:offset pairs.
//
// The reader runs inside the crash handler: it allocates nothing, keeps what
// it copies within fixed buffers, and treats the map as untrusted. Where the
// old reader read tokens without bounds and trusted a map that lacked its
// anchor symbol (it then placed every address by a relocation of nonsense),
// this one cuts long tokens and answers nothing without the anchor.
#include <cstdint>
#include <string_view>

inline constexpr int kMapHeadingTokens = 200;  // tokens before the symbol table, at most
inline constexpr int kMapSymbols = 5000;       // public symbols, at most
inline constexpr int kMapLineSections = 5000;  // line-number sections, at most
inline constexpr int kMapSegments = 64;        // distinct segments whose base is kept

// A location found in the map.
struct MapLocation {
  char function[65] = {};  // up to 64 characters
  char source[128] = {};   // up to 127 characters
  int line = 0;            // 0 when no line lies at or below the address
};

// The function (and source line) of `address` in `map`. The map's load
// addresses are moved by where the anchor symbol (" AppWin" in the old maps:
// the main window's handle) really lies, `anchor_address`. False when the map
// is malformed, exceeds a limit, lacks the anchor, or no symbol lies at or
// below the address.
bool LocateInMap(std::string_view map, uint64_t address, std::string_view anchor,
                 uint64_t anchor_address, MapLocation& out);

// 1 to 16 hexadecimal digits, either case; anything else is 0.
uint64_t HexToNumber(std::string_view text);
