// PNG files with text chunks through libpng's full interface (the simplified
// one has none): the thumbnails beside saved games and their labels.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "graphics/screenshot.h"
#include "platform/file_replace.h"

namespace {

// Widened 8-bit RGB rows of a 16-bit picture.
std::vector<uint8_t> RgbRows(const PngPixels& picture) {
  std::vector<uint8_t> rows(static_cast<size_t>(picture.width) * picture.height * 3);
  uint8_t* out = rows.data();
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x, out += 3) {
      uint16_t c = picture.pixels[static_cast<size_t>(y) * picture.pitch + x];
      if (picture.is555) c = static_cast<uint16_t>(((c << 1) & 0xFFC0) | (c & 0x001F));
      WidenColour(c, out);
    }
  return rows;
}

// libpng reports errors by a long jump back into these functions: no object
// with a destructor lives between the setjmp and the calls that may jump.
bool WriteRows(std::FILE* out, int width, int height, const uint8_t* rows, png_text* text, int count) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_text(png, info, text, count);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<size_t>(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A file that is no PNG is an answer, not a message: libpng stays quiet.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

bool ReadText(std::FILE* in, PngText& result) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &QuietError, &QuietWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, in);
  png_read_info(png, info);
  png_textp text = nullptr;
  int count = 0;
  png_get_text(png, info, &text, &count);
  for (int i = 0; i < count; ++i) result.emplace_back(text[i].key, text[i].text ? text[i].text : "");
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool WritePngWithText(const std::string& path, const PngPixels& picture, const PngText& text, std::string& error) {
  if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0 || picture.pitch < picture.width) {
    error = path + ": no picture to write";
    return false;
  }
  const std::vector<uint8_t> rows = RgbRows(picture);
  std::vector<png_text> chunks(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(text[i].first.c_str());
    chunks[i].text = const_cast<char*>(text[i].second.c_str());
    chunks[i].text_length = text[i].second.size();
  }
  const auto fill = [&](std::FILE* out) {
    if (WriteRows(out, picture.width, picture.height, rows.data(), chunks.data(), static_cast<int>(chunks.size())))
      return true;
    error = path + ": cannot write PNG";
    return false;
  };
  return WriteFileReplacing(path, fill, error);
}

std::optional<PngText> ReadPngText(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  PngText text;
  if (!ReadText(in.get(), text)) return std::nullopt;
  return text;
}
