#pragma once
// The token readers shared by every scene text file. A byte 0..32 is
// whitespace; a token is a maximal run of bytes 33..255. There is no line
// structure. After every read the position rests on the next token's first
// byte or on the end of the data.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// A descrambled text and the read position, the lexer's only state.
struct TextBuffer {
  const uint8_t* arr = nullptr;
  int32_t len = 0;
  int32_t pos = 0;
  int32_t cut_tokens = 0;  // tokens that did not fit their slot (cut)

  TextBuffer() = default;
  explicit TextBuffer(std::span<const uint8_t> data);
  bool More() const { return pos < len; }
};

// The next token as a view into the buffer (empty at the end of the data).
std::string_view NextToken(TextBuffer& arr);

// sscan: copies the next token into p (at most size - 1 bytes, cut beyond,
// zero-terminated). At the end of the data nothing is written; returns false.
bool sscan(TextBuffer& arr, char* p, size_t size);
template <size_t N>
bool sscan(TextBuffer& arr, char (&p)[N]) {
  return sscan(arr, p, N);
}
// Number readers; at the end of the data they write nothing.
bool dscan(TextBuffer& arr, int16_t& d);
bool wscan(TextBuffer& arr, uint16_t& d);
bool fscan(TextBuffer& arr, float& d);

// Conversions the readers use (decimal, 16-bit truncation; float grammar).
int16_t DecimalValue(std::string_view t);
float FloatValue(std::string_view t);

// Section search: upper-cases t, reads from the start until a token equal to
// it (compared upper-cased); true when found with data following it.
bool FindS(TextBuffer& arr, char* t);

// Bounded copy of a text into a slot; returns false when it was cut.
bool CopyText(char* dst, size_t size, std::string_view src);
template <size_t N>
bool CopyText(char (&dst)[N], std::string_view src) {
  return CopyText(dst, N, src);
}
void UpperCase(char* t);

// The name in a "[NAME]" token: what follows the first '[' (the whole token
// when there is none) up to the first ']' (or the end).
std::string_view BracketName(std::string_view token);
