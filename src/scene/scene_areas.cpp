// The area file: named special areas and the arrow list.
#include <array>
#include <cstring>

#include "scene/scene_local.h"

using namespace scene_internal;

namespace {

// The arrow names; the four empty slots match an empty name.
constexpr char kArrowNames[kArrowNameSlots][kArrowNameSize] = {"LEWO", "PRAWO", "DOL", "TO_IN", "UP", "TO_OUT"};

}  // namespace

namespace scene_internal {

// Fills the area table from the area text: a count, then for each area a bracketed name, a
// triangle count and three x y pairs per triangle. Arrow areas are also listed by index in
// s.arrow.
void ParseAreas(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  s.last_area = -1;
  s.arrow_count = 0;
  TextBuffer t(text);
  int16_t n = 0;
  dscan(t, n);
  if (n > kMaxAreas) Report(Severity::Loud, file, "%d areas: only %d are kept", n, kMaxAreas), n = kMaxAreas;
  if (n < 0) n = 0;
  // The count is clamped to 0..kMaxAreas first, so a file with no areas gives -1.
  s.last_area = static_cast<int16_t>(n - 1);
  for (int i = 0; i < n; ++i) {
    Area& area = s.area[static_cast<size_t>(i)];
    area = Area{};
    Store(area.name, BracketName(NextToken(t)), file);
    if (IsArrowName(area.name)) s.arrow[static_cast<size_t>(s.arrow_count++)] = static_cast<int16_t>(i);
    // Counts the earlier areas with the same name: the third "DOOR" gets occurrence 2.
    for (int j = 0; j < i; ++j) area.occurrence += Same(s.area[static_cast<size_t>(j)].name, area.name);
    int16_t count = 0;
    dscan(t, count);
    if (count > kMaxAreaTriangles)
      Report(Severity::Loud, file, "area %s: %d triangles, only %d are kept", area.name, count, kMaxAreaTriangles);
    // Triangles past the cap are still read, so the next area's name is found at the right place.
    // The loop also stops at the end of the text.
    for (int k = 0; k < count && t.More(); ++k) {
      std::array<Point16, 3> tri;
      for (Point16& p : tri) dscan(t, p.x), dscan(t, p.y);
      if (k < kMaxAreaTriangles) area.triangle[static_cast<size_t>(area.triangle_count++)] = tri;
    }
  }
}

}  // namespace scene_internal

void LoadAreas(const char* name) {
  SceneTables& s = Scene();
  // Resetting first means a missing or empty file leaves no areas and no arrows.
  s.last_area = -1;
  s.arrow_count = 0;
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  if (text && !text->empty()) ParseAreas(s, *text, name);
}

bool IsArrowName(const char* name) {
  for (const char* arrow : kArrowNames)
    if (std::strcmp(arrow, name) == 0) return true;
  return false;
}
