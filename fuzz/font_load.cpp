// Fuzzes font loading: any bytes are either refused or give a font whose
// every glyph can be measured and drawn inside a small picture.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (LoadFont(0, std::span<const uint8_t>(data, size)) != 0) return 0;
  static char text[257];
  for (int i = 0; i < 256; ++i) text[i] = static_cast<char>(i == 0 ? 'A' : i);
  std::vector<uint16_t> picture(64 * 32, 0x1234);
  PrintText(-5, 3, 1, 2, 64, 32, 0, picture.data(), "%s", text);
  PrintTextShaded(40, -7, 8, 24, 64, 32, 0, picture.data(), "/3%s", text + 128);
  TextWidth(0, "%s", text + 1);
  UnloadFonts();
  return 0;
}
