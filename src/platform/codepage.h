#pragma once
// The game's code page (Mazovia): every text byte of the data, the fonts'
// glyph order and the characters the keyboard gives. Code page 437 with the
// Polish letters at their Mazovia places.
#include <cstdint>
#include <string_view>

// The Unicode character of a byte (0 for byte 0).
char32_t MazoviaToUnicode(uint8_t byte);
// The byte of a Unicode character; 0 when the code page has none.
uint8_t UnicodeToMazovia(char32_t c);

// Decodes the first UTF-8 character of `text`: the character, or U+FFFD for
// a malformed or cut sequence; `length` gets the bytes it took (0 for empty).
char32_t DecodeUtf8(std::string_view text, int& length);
// Appends the UTF-8 form of `c` to `out` (4 bytes at most, no terminator);
// returns the number of bytes written.
int EncodeUtf8(char32_t c, char out[4]);
