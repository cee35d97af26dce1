// Lip-sync records: mouth shapes 0..4 for a talk text.
#include <array>
#include <cstring>

#include "scene/scene_local.h"

namespace {

// By default a character gives shape 0 once; every character not set below keeps this default.
struct Shape {
  uint8_t shape = 0;
  uint8_t count = 1;
};

// Mouth shape and repeat count of every character code.
const std::array<Shape, 256>& ShapeTable() {
  static const auto table = [] {
    std::array<Shape, 256> t{};
    auto set = [&](const char* chars, uint8_t shape, uint8_t count) {
      for (const char* c = chars; *c; ++c) t[static_cast<uint8_t>(*c)] = {shape, count};
    };
    auto codes = [&](std::initializer_list<int> list, uint8_t shape, uint8_t count) {
      for (int c : list) t[static_cast<size_t>(c)] = {shape, count};
    };
    set(" ,.=", 0, 2);
    set("AEOaeo", 4, 2);
    set("IYiy", 2, 2);
    set("Uu", 3, 2);
    set("DLdl", 2, 1);
    set("CFGHJKNQRSTXZcfghjknqrstxz", 1, 1);
    set("BMPVWbmpvw", 0, 1);
    codes({134, 141, 146, 151, 152, 156, 158, 160, 161, 166, 167, 171, 189, 190, 227, 228}, 1, 1);
    codes({136, 157}, 2, 1);
    codes({143, 144, 145, 163}, 4, 1);
    codes({162, 164, 165, 224}, 4, 2);
    codes({168, 169}, 0, 2);
    // A count of 0 means these codes add nothing to a record.
    codes({250, 251, 252, 253, 254, 255}, 0, 0);
    return t;
  }();
  return table;
}

// Per-scene: the record and the talk length (what the talking face reads);
// ResetLipSync empties them.
LipSync lip_sync;
float talk_length = 0;

}  // namespace

LipSync& LipSyncRecord() { return lip_sync; }

void scene_internal::ResetLipSync() {
  lip_sync = LipSync{};
  talk_length = 0;
}
float& TalkLength() { return talk_length; }

// Builds a record without looking at the letters: one shape per character from a fixed ten-step
// cycle, clipped to the record size, with the last shape forced closed. For "hello" this gives
// 0,2,4,3,0 and a talk_length of 0.5. The length is taken from the whole text even when the record
// is clipped.
void GenRecWithoutTalk(const char* tekst) {
  static constexpr uint8_t kPattern[10] = {0, 2, 4, 3, 1, 2, 4, 3, 1, 3};
  size_t length = std::strlen(tekst);
  if (length > lip_sync.shape.size()) length = lip_sync.shape.size();
  for (size_t i = 0; i < length; ++i) lip_sync.shape[i] = kPattern[i % 10];
  if (length > 0) lip_sync.shape[length - 1] = 0;
  lip_sync.length = static_cast<int16_t>(length);
  talk_length = static_cast<float>(std::strlen(tekst)) / 10.0f;
}

// Writes two closed shapes, then each character's shape repeated by its count while room lasts,
// then ten closed shapes. For "Ba" this gives 0,0, then 0 for B, then 4,4 for a, then ten zeros,
// for a length of 15.
void GenRecTalk(const char* tekst) {
  const auto& table = ShapeTable();
  constexpr size_t kTail = 10;
  size_t room = lip_sync.shape.size() - kTail;  // the text part never eats the closing zeros
  size_t n = 0;
  lip_sync.shape[n++] = 0;
  lip_sync.shape[n++] = 0;
  for (const char* c = tekst; *c; ++c) {
    Shape s = table[static_cast<uint8_t>(*c)];
    for (int k = 0; k < s.count && n < room; ++k) lip_sync.shape[n++] = s.shape;
  }
  for (size_t k = 0; k < kTail; ++k) lip_sync.shape[n++] = 0;
  lip_sync.length = static_cast<int16_t>(n);
}
