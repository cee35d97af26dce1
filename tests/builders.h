#pragma once
// Builders of the small inputs many tests make: raw pictures, as the words the
// drawing code takes or as a picture file's bytes, and scene texts, as the
// bytes their loaders read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

// A w x h raw picture of one colour: width, height, then the pixels.
inline std::vector<uint16_t> RawPictureWords(int w, int h, uint16_t colour) {
  std::vector<uint16_t> words(2 + static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  words[0] = static_cast<uint16_t>(w);
  words[1] = static_cast<uint16_t>(h);
  return words;
}

// Raw picture words as a file holds them: each one little-endian.
inline std::vector<uint8_t> PictureFileBytes(std::span<const uint16_t> words) {
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * words.size());
  for (uint16_t v : words) PutLe16(bytes, v);
  return bytes;
}

// A raw picture file (.BM) of w x h pixels of one colour.
inline std::vector<uint8_t> RawPictureFile(int w, int h, uint16_t colour) {
  return PictureFileBytes(RawPictureWords(w, h, colour));
}

// A scene file's text as the bytes its parser reads (already descrambled).
inline std::span<const uint8_t> SceneText(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// `text` written `n` times over.
inline std::string Repeat(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}
