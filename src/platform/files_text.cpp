// Text reading and writing of the file layer: the archive token reader
// RPakTxt, the mask readers ReadPakText and ReadText, and WriteText.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ascii.h"

#include "platform/files.h"
#include "platform/files_local.h"

using namespace files_internal;

namespace {

// One conversion of a mask: an optional width, an optional 'l', a letter.
struct Conversion {
  int width = 0;  // 0: none given
  bool is_long = false;
  char letter = 0;  // upper-cased
};

// Parses the conversion after a '%' at mask[i]; i ends on its last character.
Conversion ParseConversion(const char* mask, size_t& i) {
  Conversion conv;
  while (mask[i + 1] >= '0' && mask[i + 1] <= '9') {
    conv.width = std::min(conv.width * 10 + (mask[++i] - '0'), kMaxTextLine);
  }
  if (mask[i + 1] == 'l' || mask[i + 1] == 'L') conv.is_long = true, ++i;
  if (mask[i + 1] != 0) {
    conv.letter = AsciiUpper(mask[++i]);
  }
  return conv;
}

size_t TextLimit(const Conversion& conv) { return conv.width > 0 ? conv.width : kMaxTextLine; }

// A scanf format for a number conversion ("%d", "%lx", ...), or nullptr.
const char* NumberFormat(const Conversion& conv) {
  switch (conv.letter) {
    case 'D': return conv.is_long ? "%ld" : "%d";
    case 'X': return conv.is_long ? "%lx" : "%x";
    case 'F': return conv.is_long ? nullptr : "%f";
    default: return nullptr;
  }
}

// Stores one number read by `format` from `word` into the next argument.
// Returns the scanf result (1 assigned, 0 nothing, EOF empty input).
int ScanNumber(const char* word, const char* format, va_list& ap) {
  if (std::strcmp(format, "%d") == 0) return std::sscanf(word, format, va_arg(ap, int*));
  if (std::strcmp(format, "%x") == 0) return std::sscanf(word, format, va_arg(ap, unsigned*));
  if (std::strcmp(format, "%f") == 0) return std::sscanf(word, format, va_arg(ap, float*));
  if (std::strcmp(format, "%ld") == 0) return std::sscanf(word, format, va_arg(ap, long*));
  return std::sscanf(word, format, va_arg(ap, unsigned long*));
}

int FormatError(FileErrorHandler handler, const char* name) {
  AskRetry(handler, kErrFormat, name);
  return kErrFormat;
}

// One mask conversion of ReadPakText. Returns 0 or a negative code.
int ReadPakConversion(int PF, const Conversion& conv, const char* entry, va_list& ap) {
  static char scratch[kMaxTextLine + 1];  // one token at a time; the main thread only
  if (conv.letter == 'C' && !conv.is_long) return ReadPakFile(PF, va_arg(ap, char*), 1);
  if (const char* format = NumberFormat(conv)) {
    char word[kMaxNumberWord + 1];
    if (int r = RPakTxt(PF, word, kMaxNumberWord, 0, 32); r < 0) return r;
    return ScanNumber(word, format, ap) == 0 ? FormatError(PakErrorHandler(), entry) : 0;
  }
  if (conv.letter == 'S') {
    const int8_t first = conv.is_long ? 10 : 0, last = conv.is_long ? 13 : 32;
    if (int r = RPakTxt(PF, scratch, kMaxTextLine, first, last); r < 0) return r;
    char* out = va_arg(ap, char*);
    const size_t n = std::min(std::strlen(scratch), TextLimit(conv));
    std::memcpy(out, scratch, n);
    out[n] = 0;
  }
  return 0;
}

// One mask conversion of ReadText. Returns 0 or a negative code.
int ReadStreamConversion(const FileSlot& file, const Conversion& conv, va_list& ap) {
  if (conv.letter == 'S' && conv.is_long) {
    char* out = va_arg(ap, char*);
    // At the end of the input the destination stays as it was.
    (void)std::fgets(out, static_cast<int>(TextLimit(conv)) + 1, file.stream);
    return 0;
  }
  int assigned = EOF;
  if (conv.letter == 'C' && !conv.is_long) {
    assigned = std::fscanf(file.stream, "%c", va_arg(ap, char*));
  } else if (conv.letter == 'S') {
    char format[16];
    std::snprintf(format, sizeof format, "%%%zus", TextLimit(conv));
    assigned = std::fscanf(file.stream, format, va_arg(ap, char*));
  } else if (const char* format = NumberFormat(conv)) {
    if (std::strcmp(format, "%d") == 0) assigned = std::fscanf(file.stream, format, va_arg(ap, int*));
    if (std::strcmp(format, "%x") == 0) assigned = std::fscanf(file.stream, format, va_arg(ap, unsigned*));
    if (std::strcmp(format, "%f") == 0) assigned = std::fscanf(file.stream, format, va_arg(ap, float*));
    if (std::strcmp(format, "%ld") == 0) assigned = std::fscanf(file.stream, format, va_arg(ap, long*));
    if (std::strcmp(format, "%lx") == 0)
      assigned = std::fscanf(file.stream, format, va_arg(ap, unsigned long*));
  }
  return assigned == 0 ? FormatError(PlainErrorHandler(), file.name.c_str()) : 0;
}

}  // namespace

int RPakTxt(int PF, char* adr, uint32_t count, int8_t first, int8_t last) {
  PakFileSlot* slot = CheckedSlot(PF, "ReadPakText");
  if (!slot) return kErrHandle;
  if (adr) slot->destination = reinterpret_cast<uint8_t*>(adr);
  if (count == 0) return 0;
  if (slot->position >= slot->length) {
    AskRetry(ArchiveOf(*slot).handler, kErrEof, slot->name);
    return kErrEof;
  }
  if (!slot->destination) {
    AskRetry(PakErrorHandler(), kErrHandle, "ReadPakText");
    return kErrHandle;
  }
  count = std::min(count, slot->length - slot->position);
  uint8_t* const start = slot->destination;
  const uint32_t position = slot->position;
  if (int r = ReadEntryBytes(*slot, count); r < 0) return r;
  auto is_delimiter = [&](uint8_t b) {
    const int8_t c = static_cast<int8_t>(b);
    return c >= first && c <= last;
  };
  const uint32_t i = static_cast<uint32_t>(std::find_if(start, start + count, is_delimiter) - start);
  const uint32_t j = static_cast<uint32_t>(std::find_if_not(start + i, start + count, is_delimiter) - start);
  start[i] = 0;
  slot->destination = start + i + 1;
  slot->position = position + j;
  return 0;
}

int ReadPakText(int PF, const char* mask, ...) {
  PakFileSlot* slot = CheckedSlot(PF, "ReadPakText");
  if (!slot) return kErrHandle;
  // The conversions read through scratch buffers; the caller's destination
  // for later reads without an address is kept.
  uint8_t* const kept_destination = slot->destination;
  const std::string entry = slot->name;
  char line[kMaxTextLine + 1];
  int result = 0;
  va_list ap;
  va_start(ap, mask);
  for (size_t i = 0; mask && mask[i] && result == 0; ++i) {
    if (mask[i] == '\n') {
      result = RPakTxt(PF, line, kMaxTextLine, 10, 13);
    } else if (mask[i] == '%') {
      result = ReadPakConversion(PF, ParseConversion(mask, i), entry.c_str(), ap);
    }
  }
  va_end(ap);
  if (slot->in_use) slot->destination = kept_destination;
  return result;
}

int ReadText(int FH, const char* mask, ...) {
  FileSlot* file = CheckedFile(FH, "ReadText");
  if (!file) return kErrHandle;
  const int next = std::fgetc(file->stream);
  if (next == EOF) {
    AskRetry(PlainErrorHandler(), kErrEof, file->name.c_str());
    return kErrEof;
  }
  std::ungetc(next, file->stream);
  char line[kMaxTextLine + 1];
  int result = 0;
  va_list ap;
  va_start(ap, mask);
  for (size_t i = 0; mask && mask[i] && result == 0; ++i) {
    if (mask[i] == '\n') {
      if (!std::fgets(line, sizeof line, file->stream)) result = FormatError(PlainErrorHandler(), file->name.c_str());
    } else if (mask[i] == '%') {
      result = ReadStreamConversion(*file, ParseConversion(mask, i), ap);
    }
  }
  va_end(ap);
  return result;
}

int WriteText(int FH, const char* mask, ...) {
  FileSlot* file = CheckedFile(FH, "WriteText");
  if (!file) return kErrHandle;
  for (;;) {
    va_list ap;
    va_start(ap, mask);
    const int written = std::vfprintf(file->stream, mask ? mask : "", ap);
    va_end(ap);
    if (written >= 0) return 0;
    if (!AskRetry(PlainErrorHandler(), kErrWrite, file->name.c_str())) return kErrWrite;
    std::clearerr(file->stream);
  }
}
