// The linker map's reader for the crash report (see crash_map.h).
#include "platform/crash_map.h"

#include <algorithm>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Whitespace-separated tokens over the map's text, as views: nothing is
// copied, so no token can overrun a buffer.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}
  // The next token; empty at the end.
  std::string_view Next() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  bool Skip(int count) {
    for (int i = 0; i < count; ++i)
      if (Next().empty()) return false;
    return true;
  }
  size_t Position() const { return pos_; }
  void Seek(size_t pos) { pos_ = pos; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

bool IsHex(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// "ssss:oooooooo": the segment and the offset.
bool ParseSegmentOffset(std::string_view token, uint32_t& segment, uint64_t& offset) {
  if (token.size() < 6 || token.size() > 13 || token[4] != ':') return false;
  if (!IsHex(token.substr(0, 4)) || !IsHex(token.substr(5))) return false;
  segment = static_cast<uint32_t>(HexToNumber(token.substr(0, 4)));
  offset = HexToNumber(token.substr(5));
  return true;
}

// A line number of at most 9 digits (the line is 0 for anything else).
int LineNumber(std::string_view token) {
  if (token.empty() || token.size() > 9) return 0;
  int line = 0;
  for (const char c : token) {
    if (c < '0' || c > '9') return 0;
    line = line * 10 + (c - '0');
  }
  return line;
}

// The symbol's name as the old reader kept it: a leading "?" becomes a blank
// and the name ends at its first "@" (or a stray NUL byte); cut to what `out`
// holds.
void CopyName(std::string_view token, char* out, size_t capacity) {
  token = token.substr(0, std::min(token.find('@'), token.find('\0')));
  const size_t n = std::min(token.size(), capacity - 1);
  for (size_t i = 0; i < n; ++i) out[i] = (i == 0 && token[i] == '?') ? ' ' : token[i];
  out[n] = '\0';
}

void CopyText(std::string_view token, char* out, size_t capacity) {
  const size_t n = std::min(token.size(), capacity - 1);
  std::copy_n(token.data(), n, out);
  out[n] = '\0';
}

struct Symbol {
  uint32_t segment = 0;
  uint64_t offset = 0, load = 0;
  char name[65] = {};
};

// One public symbol's line; false when the table has ended ("entry") or the
// line is malformed (`ended` tells which).
bool ReadSymbol(Tokens& tokens, Symbol& symbol, bool& ended) {
  const std::string_view place = tokens.Next();
  ended = place == "entry";
  if (ended || !ParseSegmentOffset(place, symbol.segment, symbol.offset)) return false;
  const std::string_view name = tokens.Next(), load = tokens.Next(), object = tokens.Next();
  if (object.empty() || !IsHex(load) || load.size() > 16) return false;
  CopyName(name, symbol.name, sizeof symbol.name);
  if (symbol.name[0] == '\0') return false;  // no name left: a malformed line, not a nameless place
  symbol.load = HexToNumber(load);
  if (object.size() == 1) tokens.Next();  // the flag column came first
  return true;
}

// Segment bases, one per segment number met (the first kMapSegments).
struct Segments {
  uint32_t number[kMapSegments] = {};
  uint64_t base[kMapSegments] = {};
  int count = 0;
  void Set(uint32_t segment, uint64_t value) {
    for (int i = 0; i < count; ++i)
      if (number[i] == segment) {
        base[i] = value;
        return;
      }
    if (count == kMapSegments) return;
    number[count] = segment;
    base[count++] = value;
  }
  bool Find(uint32_t segment, uint64_t& value) const {
    for (int i = 0; i < count; ++i)
      if (number[i] == segment) {
        value = base[i];
        return true;
      }
    return false;
  }
};

// Up to the first symbol: the heading ends with "Class", the segment table
// (four tokens a row) with "Address", its column heading has five more.
bool SkipHeadings(Tokens& tokens) {
  int read = 0;
  for (std::string_view t = tokens.Next(); t != "Class"; t = tokens.Next())
    if (t.empty() || ++read >= kMapHeadingTokens) return false;
  read = 0;
  for (std::string_view t = tokens.Next(); t != "Address"; t = tokens.Next()) {
    if (t.empty() || ++read >= kMapHeadingTokens || !tokens.Skip(3)) return false;
  }
  return tokens.Skip(5);
}

// The first pass over the symbols: the segment bases and the anchor's
// relocation. False when the table is malformed, too long, or has no anchor.
bool ReadSymbolTable(Tokens& tokens, std::string_view anchor, uint64_t anchor_address,
                     Segments& segments, uint64_t& delta) {
  bool anchored = false, ended = false;
  Symbol symbol;
  for (int count = 0;; ++count) {
    if (count > kMapSymbols) return false;
    if (!ReadSymbol(tokens, symbol, ended)) break;
    segments.Set(symbol.segment, symbol.load - symbol.offset);
    if (anchor == symbol.name) {
      delta = anchor_address - symbol.load;
      anchored = true;
    }
  }
  return ended && anchored;
}

// The second pass: the symbol with the greatest relocated load address not
// above `address` (the earlier of equal ones).
bool FindFunction(Tokens& tokens, uint64_t address, uint64_t delta, MapLocation& out) {
  bool found = false, ended = false;
  uint64_t best = 0;
  Symbol symbol;
  while (ReadSymbol(tokens, symbol, ended)) {
    const uint64_t at = symbol.load + delta;
    if (at > address || (found && at <= best)) continue;
    best = at;
    found = true;
    CopyText(symbol.name, out.function, sizeof out.function);
  }
  return found;
}

// The line-number sections up to the end of the map: the line with the
// greatest address not above `address`. A malformed pair ends the reading
// with what was found.
void FindLine(Tokens& tokens, uint64_t address, uint64_t delta, const Segments& segments,
              MapLocation& out) {
  uint64_t best = 0;
  bool found = false;
  for (int section = 0; section < kMapLineSections; ++section) {
    if (!tokens.Skip(2)) return;
    const std::string_view source = tokens.Next();
    if (source.empty() || !tokens.Skip(2)) return;
    for (std::string_view number = tokens.Next(); number != "Line"; number = tokens.Next()) {
      uint32_t segment = 0;
      uint64_t offset = 0, base = 0;
      if (number.empty() || !ParseSegmentOffset(tokens.Next(), segment, offset)) return;
      if (!segments.Find(segment, base)) continue;
      const uint64_t at = base + offset + delta;
      if (at > address || (found && at <= best)) continue;
      best = at;
      found = true;
      CopyText(source, out.source, sizeof out.source);
      out.line = LineNumber(number);
    }
  }
}

}  // namespace

uint64_t HexToNumber(std::string_view text) {
  if (text.empty() || text.size() > 16) return 0;
  uint64_t value = 0;
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return 0;
    }
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return value;
}

bool LocateInMap(std::string_view map, uint64_t address, std::string_view anchor,
                 uint64_t anchor_address, MapLocation& out) {
  out = MapLocation{};
  Tokens tokens(map);
  if (!SkipHeadings(tokens)) return false;
  const size_t symbols = tokens.Position();
  Segments segments;
  uint64_t delta = 0;
  if (!ReadSymbolTable(tokens, anchor, anchor_address, segments, delta)) return false;
  const size_t after_table = tokens.Position();
  tokens.Seek(symbols);
  // Below every symbol the old reader named the first one; nothing is named here.
  if (!FindFunction(tokens, address, delta, out)) return false;
  tokens.Seek(after_table);
  if (tokens.Skip(4)) FindLine(tokens, address, delta, segments, out);
  return true;
}
