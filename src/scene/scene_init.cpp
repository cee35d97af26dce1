// What a scene start needs besides the loaders: element geometry, the
// companion file names, the scene number and global group, the music path.
// The order of a scene start is the game's (InitScene, game/session).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "scene/scene_local.h"

using namespace scene_internal;

namespace {

// Per-process: the global group whose archive is open.
int16_t current_group = 0;

// Extensions of the companion files, in the order of SceneTables::companion.
constexpr const char* kCompanionExt[9] = {"ACI", "ACE", "MCC", "DCN", "ICS", "FCM", "PCS", "FCC", "SSD"};

int16_t Truncate16(float v) {
  if (!std::isfinite(v)) return 0;
  if (v > 32767.0f) return 32767;
  if (v < -32768.0f) return -32768;
  return static_cast<int16_t>(v);
}

struct Line {
  float slope, offset;
};

Line Through(Point16 a, Point16 b) {
  float bx = b.x == a.x ? static_cast<float>(a.x) + 1.0f : static_cast<float>(b.x);
  float slope = static_cast<float>(b.y - a.y) / (bx - static_cast<float>(a.x));
  return {slope, static_cast<float>(b.y) - bx * slope};
}

Point16 Centre(const Point16 (&c)[4]) {
  Line a = Through(c[0], c[2]);
  Line b = Through(c[1], c[3]);
  float x = (a.offset - b.offset) / (b.slope - a.slope);
  float y = b.slope * x + b.offset;
  if (b.slope == a.slope || !std::isfinite(x) || !std::isfinite(y)) {
    // Parallel diagonals: the midpoint of the two diagonals' midpoints.
    x = static_cast<float>(c[0].x + c[2].x + c[1].x + c[3].x) / 4.0f;
    y = static_cast<float>(c[0].y + c[2].y + c[1].y + c[3].y) / 4.0f;
  }
  return {Truncate16(x), Truncate16(y)};
}

bool Turns(Point16 a, Point16 b, Point16 c) {
  auto d = [](int16_t p, int16_t q) { return static_cast<int32_t>(static_cast<int16_t>(p - q)); };
  return d(b.x, a.x) * d(c.y, b.y) - d(b.y, a.y) * d(c.x, b.x) > 0;
}

void SeparateNeighbours(Point16 (&c)[4]) {
  for (int16_t Point16::*axis : {&Point16::x, &Point16::y})
    for (int i = 0; i < 4; ++i)
      if (c[i].*axis == c[(i + 1) % 4].*axis) ++(c[(i + 1) % 4].*axis);
}

}  // namespace

namespace scene_internal {

void ComputeGeometry(Element& e) {
  e.centre = Centre(e.corner);
  e.convex = 0;
  if (e.placeholder) return;
  const Point16(&c)[4] = e.corner;
  e.convex = Turns(c[0], c[1], c[2]) && Turns(c[1], c[2], c[3]) && Turns(c[2], c[3], c[0]) ? 1 : 0;
  if (e.convex) SeparateNeighbours(e.corner);
}

}  // namespace scene_internal

void ComputeElementGeometry() {
  SceneTables& s = Scene();
  for (int i = 0; i < s.element_count; ++i) ComputeGeometry(s.element[static_cast<size_t>(i)]);
}

void BuildCompanionNames(const char* sname) {
  SceneTables& s = Scene();
  size_t n = std::strlen(sname);
  size_t stem = n >= 3 ? n - 3 : 0;
  for (size_t i = 0; i < s.companion.size(); ++i) {
    std::snprintf(s.companion[i], kSceneNameSize, "%.*s%s", static_cast<int>(stem), sname, kCompanionExt[i]);
  }
}

void EndScene() {
  DelMainSprites();
  ResetSceneTables();
}

int16_t SceneNumber(const char* scene) {
  std::string_view name(scene);
  std::string_view digits = name.size() > 2 ? name.substr(2) : std::string_view{};
  digits = digits.substr(0, digits.find('.'));
  if (!digits.empty() && (digits.back() < '0' || digits.back() > '9')) digits.remove_suffix(1);
  return DecimalValue(digits);
}

int16_t GlobalGroup(int16_t number) {
  if (number < 31) return 1;
  if (number < 75) return 2;
  if (number < 100) return 3;
  if (number < 200) return 4;
  return 2;
}

int16_t CurrentGlobalGroup() { return current_group; }

void OpenRightGlobal(const char* scene) { current_group = GlobalGroup(SceneNumber(scene)); }

int16_t ChkGlobal(const char* scene) {
  SceneTables& s = Scene();
  int16_t number = SceneNumber(scene);
  int16_t group = GlobalGroup(number);
  if (current_group != group) OpenRightGlobal(scene);
  s.global_group = group;
  static constexpr int16_t kFlagScenes[] = {2, 4, 6, 8, 10, 12, 15, 19, 21};
  s.group_flag = group == 2 || group == 3;
  for (int16_t n : kFlagScenes) s.group_flag |= number == n;
  s.scene_number = number;
  return number;
}

char* MakeMusicPath(char* MusicPath, const char* MusicNew) {
  // A data name: the file layer looks for it under the installation's data roots.
  std::snprintf(MusicPath, kPathSize, "MUSIC\\%s", MusicNew);
  return MusicPath;
}
