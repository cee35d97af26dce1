// Fuzzes the path search and its correction over arbitrary walk areas and
// sections. Input: one byte of triangle count, one of section count, then
// little-endian 16-bit values: the two points, each triangle's six
// coordinates, each section's position, eight corner values and a flag. The
// search must end within its step bound, its path must run from the start to
// the target through walkable points, and the correction must stay within
// the path's room.
//
// What one input may cost is bounded: a walk table whose candidate points
// offer the fallback more than kMaxLegs legs (each triangle's points times
// the points a leg from it may reach) is passed over. Scenes, and the
// hundred-triangle floors the benchmarks search, offer at most tens of
// thousands; only triangles piled over each other by the dozen offer
// millions, and the fallback then weighs each leg for every point it ends
// at, so one such input costs what thousands of others do. Tables of more
// than kMaxTableNodes points (searched per query) still fit within the
// bound, so both ways of the fallback are tried.
#include <cstdint>
#include <cstdlib>

#include "game/walk/walk.h"
#include "game/walk/walk_local.h"
#include "platform/bytes.h"
#include "scene/scene.h"

namespace {

struct Reader {
  const uint8_t* p;
  size_t n;
  int16_t Next() {
    if (n < 2) return 0;
    int16_t v = static_cast<int16_t>(LoadLe16(p));
    p += 2, n -= 2;
    return v;
  }
  POS Point() {
    int16_t x = Next();
    return {x, Next()};
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr int64_t kMaxLegs = 1'000'000;

// The legs the fallback may weigh on the scene's prepared walk table.
int64_t FallbackLegs() {
  const walk_internal::Mesh& m = walk_internal::PreparedMesh();
  int64_t legs = 0;
  for (size_t t = 0; t < m.tri.size(); ++t)
    legs += static_cast<int64_t>(m.tri_nodes[t].size()) * static_cast<int64_t>(m.tri_moves[t].size());
  return legs;
}

void LoadGeometry(Reader& r, int triangles, int sections) {
  SceneTables& s = Scene();
  s.walk_count = static_cast<int16_t>(triangles);
  for (int i = 0; i < triangles; ++i)
    for (Point16& v : s.walk[static_cast<size_t>(i)].p) v = r.Point();
  s.element_count = static_cast<int16_t>(sections);
  for (int i = 0; i < sections; ++i) {
    Element& e = s.element[static_cast<size_t>(i)];
    e = Element{};
    POS at = r.Point();
    e.x = at.x, e.y = at.y;
    int cx = 0, cy = 0;
    for (Point16& c : e.corner) c = r.Point(), cx += c.x, cy += c.y;
    e.centre = {static_cast<int16_t>(cx / 4), static_cast<int16_t>(cy / 4)};
    e.convex = static_cast<uint8_t>(r.Next() & 1);
  }
  s.perspective = Perspective{0, r.Next(), r.Next(), 1.0f};
}

// Searches p -> q on the loaded geometry and checks the path and its correction.
void SearchAndCheck(POS p, POS q) {
  bool found = FindWay(p, q);
  Check(LastSearch().steps <= kSearchStepCap + kSearchStepsAfterPath);
  const WalkTrace& t = Trace();
  Check(found == (t.count > 0) && t.count <= kSearchStackSize);
  if (found) {
    Check(t.point[0].x == p.x && t.point[0].y == p.y);
    Check(t.point[static_cast<size_t>(t.count - 1)].x == q.x && t.point[static_cast<size_t>(t.count - 1)].y == q.y);
    for (int i = 0; i < t.count; ++i) Check(InWalkArea(t.point[static_cast<size_t>(i)].x, t.point[static_cast<size_t>(i)].y) != 0);
    CorrectTrace(0);
    Check(t.count >= 0 && t.count <= kMaxPathPoints);
  }
}

}  // namespace

// The walk state is emptied before and after each input, so that what one
// input builds goes with it: libFuzzer takes memory kept from one input to
// the next for a possible leak and runs the input again to look for it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Reader r{data + 2, size - 2};
  int triangles = data[0] % (kMaxWalkTriangles + 1), sections = data[1] % 9;
  POS p = r.Point(), q = r.Point();
  LoadGeometry(r, triangles, sections);
  ResetWalk();
  if (FallbackLegs() <= kMaxLegs) SearchAndCheck(p, q);
  ResetWalk();
  return 0;
}
